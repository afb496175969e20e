/*
 * Shows frames in an OpenGL widget and falls back to a QPainter when the shader program cannot be
 * built. Present converts a frame to an XRGB image and marks it for upload; paintGL uploads it
 * once and draws it at its own pixel size. Slide motion goes through BeginMotion, which uploads
 * the source and an optional backdrop, then any number of PresentMotionFrame calls that change
 * only the framing rectangle, then EndMotion, which frees those textures at once or at the next
 * Present. All GL objects are freed when the context is destroyed.
 */
#include "ui/GlDisplayArea.h"

#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QPaintEvent>
#include <QPainter>
#include <QSurfaceFormat>
#include <QVector2D>
#include <QVector4D>
#include <cstdio>

#include "display/BgrToXrgb.h"

namespace {

// The quad's corners (0..1) become the place in device pixels and the
// texture rectangle; the texture holds blue, green, red in its first three
// channels (24-bit rows uploaded as RGB, XRGB words as RGBA), so the colour
// is read swizzled.
constexpr const char* kVertexShader = R"(
attribute highp vec2 corner;
uniform highp vec4 place;
uniform highp vec2 viewport;
uniform highp vec4 texels;
varying highp vec2 texCoord;
void main() {
  highp vec2 p = place.xy + corner * place.zw;
  gl_Position = vec4(p.x / viewport.x * 2.0 - 1.0, 1.0 - p.y / viewport.y * 2.0, 0.0, 1.0);
  texCoord = texels.xy + corner * texels.zw;
}
)";

constexpr const char* kFragmentShader = R"(
uniform sampler2D picture;
varying highp vec2 texCoord;
void main() {
  gl_FragColor = vec4(texture2D(picture, texCoord).bgr, 1.0);
}
)";

// Triangle-strip corners that the shader scales by place: place (10, 20, 100, 50) in a 200 x 100
// viewport puts corner (1,1) at pixel (110, 70), clip coordinates (0.1, -0.4).
constexpr GLfloat kCorners[] = {0, 0, 1, 0, 0, 1, 1, 1};

void LogGlFailure(const QString& what) {
  std::fprintf(stderr, "brinmora: the display draws without OpenGL: %s\n", qPrintable(what));
}

}  // namespace

// Attribute 0 is bound before linking so that glVertexAttribPointer(0, ...) in paintGL feeds
// corner; on failure log receives the shader log.
bool BuildGlDisplayProgram(QOpenGLShaderProgram& program, QString& log) {
  if (!program.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader) ||
      !program.addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader)) {
    log = program.log();
    return false;
  }
  program.bindAttributeLocation("corner", 0);
  if (!program.link()) {
    log = program.log();
    return false;
  }
  return true;
}

GlDisplayArea::GlDisplayArea(QWidget* parent) : QOpenGLWidget(parent) {
  QSurfaceFormat format = this->format();
  format.setSwapInterval(1);  // frames change on the display's refresh, never tear
  setFormat(format);
}

GlDisplayArea::~GlDisplayArea() {
  FreeGl();
  // The base class destroys the context after this object is gone: the
  // context's last signal must not reach it.
  disconnect(contextGone_);
}

void GlDisplayArea::initializeGL() {
  initializeOpenGLFunctions();
  program_ = std::make_unique<QOpenGLShaderProgram>();
  QString log;
  // A failed build leaves ready_ false, so paintGL paints with QPainter and BeginMotion refuses.
  if (!BuildGlDisplayProgram(*program_, log)) {
    LogGlFailure(log);
    program_.reset();
    return;
  }
  // Read once per context; BeginMotion checks both pictures against it before uploading.
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
  ready_ = true;
  frameUploaded_ = false;
  // The context goes with the window (a move to another screen may make a
  // new one): the textures go with it and the next slide uploads anew.
  disconnect(contextGone_);
  // A direct connection, so FreeGl runs while the dying context can still be made current.
  contextGone_ =
      connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { FreeGl(); }, Qt::DirectConnection);
}

// Deletes the textures and the program with the context current; a running motion drops back to
// frame mode because its textures are gone.
void GlDisplayArea::FreeGl() {
  if (!ready_) return;
  makeCurrent();
  FreeTexture(frameTexture_);
  FreeTexture(sourceTexture_);
  FreeTexture(backdropTexture_);
  program_.reset();
  doneCurrent();
  ready_ = false;
  motionReady_ = false;
  if (mode_ == Mode::Motion) mode_ = Mode::Frame;
}

void GlDisplayArea::FreeTexture(unsigned& texture) {
  if (texture == 0) return;
  glDeleteTextures(1, &texture);
  texture = 0;
}

// The flags are cleared even without GL, so PresentMotionFrame draws nothing until BeginMotion
// succeeds again.
void GlDisplayArea::FreeMotion() {
  motionReady_ = false;
  motionEnded_ = false;
  if (!ready_) return;
  makeCurrent();
  FreeTexture(sourceTexture_);
  FreeTexture(backdropTexture_);
  doneCurrent();
}

void GlDisplayArea::Present(const FrameBitmap& frame) {
  if (frame_.width() != frame.Width || frame_.height() != frame.Height) {
    frame_ = frame.Empty() ? QImage() : QImage(frame.Width, frame.Height, QImage::Format_RGB32);
  }
  for (int y = 0; y < frame.Height; ++y) {
    BgrRowToXrgb(frame.Row(y), reinterpret_cast<std::uint32_t*>(frame_.scanLine(y)), frame.Width);
  }
  frame_.setDevicePixelRatio(devicePixelRatioF());
  frameUploaded_ = false;
  mode_ = Mode::Frame;
  // A motion whose end EndMotion deferred frees its textures now that a new frame replaces its
  // last picture.
  if (motionEnded_) FreeMotion();
  repaint();
}

void GlDisplayArea::SetBackground(const QColor& colour) {
  background_ = colour;
  update();
}

bool GlDisplayArea::UploadBgr(const FrameBitmap& bitmap, unsigned& texture, bool smooth) {
  if (texture == 0) glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows are Width * 3 bytes, unpadded
  // Errors left by earlier calls are drained first, so the check after glTexImage2D reports only
  // this upload.
  while (glGetError() != GL_NO_ERROR) {
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, bitmap.Width, bitmap.Height, 0, GL_RGB, GL_UNSIGNED_BYTE,
               bitmap.Pixels.data());
  return glGetError() == GL_NO_ERROR;
}

bool GlDisplayArea::BeginMotion(const FrameBitmap& source, const ScreenPlace& place, const FrameBitmap* backdrop,
                                ColorRef background) {
  motionEnded_ = false;
  if (!ready_ || source.Empty()) return false;
  const auto fits = [this](const FrameBitmap& b) {
    return b.Width <= maxTextureSize_ && b.Height <= maxTextureSize_;
  };
  // Refuses without GL, for an empty source, or when either picture exceeds the largest texture
  // side the context allows.
  if (!fits(source) || (backdrop && !fits(*backdrop))) return false;
  makeCurrent();
  // The source is filtered linearly because framing scales it; the backdrop is drawn one to one,
  // so nearest sampling is enough.
  bool uploaded = UploadBgr(source, sourceTexture_, true);
  if (uploaded && backdrop && !backdrop->Empty()) {
    uploaded = UploadBgr(*backdrop, backdropTexture_, false);
  } else {
    // Without a usable backdrop, any earlier backdrop texture is deleted so paintGL cannot draw a
    // stale one.
    FreeTexture(backdropTexture_);
  }
  doneCurrent();
  if (!uploaded) {
    LogGlFailure(QStringLiteral("a picture of %1 x %2 could not be uploaded").arg(source.Width).arg(source.Height));
    FreeMotion();
    return false;
  }
  sourceWidth_ = source.Width;
  sourceHeight_ = source.Height;
  backdropWidth_ = backdropTexture_ != 0 ? backdrop->Width : 0;
  backdropHeight_ = backdropTexture_ != 0 ? backdrop->Height : 0;
  place_ = place;
  motionBackground_ = QColor(RedOf(background), GreenOf(background), BlueOf(background));
  // The framing covers the whole source until the first PresentMotionFrame.
  framing_ = FramingRect{0, 0, static_cast<double>(source.Width), static_cast<double>(source.Height)};
  motionReady_ = true;
  return true;
}

void GlDisplayArea::PresentMotionFrame(const FramingRect& framing) {
  if (!motionReady_) return;
  framing_ = framing;
  mode_ = Mode::Motion;
  repaint();
}

void GlDisplayArea::EndMotion() {
  // While the slide's last frame is still on screen its textures stay, so
  // a repaint before the next frame arrives draws it again.
  if (mode_ == Mode::Motion) {
    motionEnded_ = true;
  } else {
    FreeMotion();
  }
}

void GlDisplayArea::DrawQuad(unsigned texture, const Quad& place, const Quad& texels, double textureWidth,
                             double textureHeight, int viewportWidth, int viewportHeight) {
  glBindTexture(GL_TEXTURE_2D, texture);
  program_->setUniformValue("place", QVector4D(place.Left, place.Top, place.Width, place.Height));
  program_->setUniformValue("viewport", QVector2D(viewportWidth, viewportHeight));
  // Texels become 0..1 coordinates: framing (100, 50, 400, 300) on a 1000 x 500 texture gives
  // (0.1, 0.1, 0.4, 0.6).
  program_->setUniformValue("texels", QVector4D(texels.Left / textureWidth, texels.Top / textureHeight,
                                                texels.Width / textureWidth, texels.Height / textureHeight));
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void GlDisplayArea::paintGL() {
  if (!ready_) {
    PaintWithPainter();
    return;
  }
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int vw = viewport[2], vh = viewport[3];
  // Motion mode without motion textures, as after FreeMotion, falls through to drawing the frame.
  const bool motion = mode_ == Mode::Motion && motionReady_;
  const QColor clear = motion ? motionBackground_ : background_;
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glClearColor(clear.redF(), clear.greenF(), clear.blueF(), 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // A zero-sized viewport stops after the clear.
  if (vw <= 0 || vh <= 0) return;
  program_->bind();
  program_->setUniformValue("picture", 0);
  glActiveTexture(GL_TEXTURE0);
  // With no array buffer bound, kCorners is read from client memory.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kCorners);
  if (motion) {
    if (backdropTexture_ != 0) {
      const Quad all{0, 0, static_cast<double>(backdropWidth_), static_cast<double>(backdropHeight_)};
      DrawQuad(backdropTexture_, all, all, backdropWidth_, backdropHeight_, vw, vh);
    }
    DrawQuad(sourceTexture_, Quad{double(place_.Left), double(place_.Top), double(place_.Width), double(place_.Height)},
             Quad{framing_.X, framing_.Y, framing_.Width, framing_.Height}, sourceWidth_, sourceHeight_, vw, vh);
  } else if (!frame_.isNull()) {
    // Uploaded once per Present; repaints of the same frame reuse the texture.
    if (!frameUploaded_) {
      if (frameTexture_ == 0) glGenTextures(1, &frameTexture_);
      glBindTexture(GL_TEXTURE_2D, frameTexture_);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      // Four-byte pixels keep every row a multiple of 4 bytes, as RGB32 scan lines are.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
      // XRGB words are blue, green, red, unused in memory: read as RGBA.
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, frame_.width(), frame_.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   frame_.constBits());
      frameUploaded_ = true;
    }
    const Quad all{0, 0, static_cast<double>(frame_.width()), static_cast<double>(frame_.height())};
    // Drawn at its pixel size from the top-left corner; any area it leaves uncovered keeps the
    // clear colour.
    DrawQuad(frameTexture_, all, all, frame_.width(), frame_.height(), vw, vh);
  }
  glDisableVertexAttribArray(0);
  program_->release();
}

// Draws the frame at its device pixel ratio over the background when the GL program is not ready.
void GlDisplayArea::PaintWithPainter() {
  QPainter p(this);
  p.fillRect(rect(), background_);
  if (!frame_.isNull()) p.drawImage(QPointF(0, 0), frame_);
}
