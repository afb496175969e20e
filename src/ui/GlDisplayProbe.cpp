/*
 * Decides, once per process, whether the display window draws with OpenGL. An override read from
 * the environment can forbid it outright. The offscreen and minimal platforms skip the test unless
 * an override is set. Otherwise a throwaway context is made current on an offscreen surface, the
 * display's shader program is built in it, and the renderer name (or nothing, on any failure, each
 * logged once to stderr) goes to UseGlDisplay for the final choice.
 */
#include "ui/GlDisplayProbe.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <cstdio>
#include <optional>

#include "display/GlDisplayChoice.h"
#include "ui/GlDisplayArea.h"

namespace {

void LogNoGl(const QString& why) {
  std::fprintf(stderr, "brinmora: the display draws without OpenGL: %s\n", qPrintable(why));
}

// The renderer of a test context in which the display's program builds.
std::optional<QString> ProbeRenderer() {
  QOpenGLContext context;
  if (!context.create()) {
    LogNoGl(QStringLiteral("no OpenGL context could be made"));
    return std::nullopt;
  }
  QOffscreenSurface surface;
  surface.setFormat(context.format());
  surface.create();
  if (!surface.isValid() || !context.makeCurrent(&surface)) {
    LogNoGl(QStringLiteral("the OpenGL context could not be used"));
    return std::nullopt;
  }
  // A missing renderer string gives an empty name, not a failure; only the program build decides
  // success here.
  const auto* name = context.functions()->glGetString(GL_RENDERER);
  const QString renderer = name ? QString::fromLatin1(reinterpret_cast<const char*>(name)) : QString();
  QString log;
  bool built = false;
  {
    QOpenGLShaderProgram program;
    built = BuildGlDisplayProgram(program, log);
  }
  context.doneCurrent();
  if (!built) {
    LogNoGl(log);
    return std::nullopt;
  }
  return renderer;
}

}  // namespace

bool DisplayDrawsWithGl() {
  // A function-local static is initialised once, so the probe and its stderr messages happen on
  // the first call only and later calls return the cached answer.
  static const bool gl = [] {
    const GlOverride override = ReadGlOverride(qgetenv("BRINMORA_GL"));
    if (override == GlOverride::Forbid) return false;
    const QString platform = QGuiApplication::platformName();
    if (override == GlOverride::None && (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")))
      return false;
    return UseGlDisplay(override, ProbeRenderer());
  }();
  return gl;
}
