#pragma once
// The paint area of the display window drawn with OpenGL, used where the
// machine has a graphics card. An ordinary frame is uploaded as a texture
// and drawn one texel per device pixel. A moving slide's picture (and its
// backdrop) is uploaded once; each of its frames is then one quad whose
// texture coordinates are the framing, sampled bilinearly by the card, so
// the processor does no pixel work per frame. The window presents on the
// display's vertical refresh. Should OpenGL still fail here, frames are
// painted with QPainter and moving slides are refused (drawn by the engine).
#include <QColor>
#include <QImage>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <memory>

#include "bitmap/FrameBitmap.h"
#include "motion/MotionFrame.h"
#include "motion/MotionFraming.h"

class QOpenGLShaderProgram;

// Builds the one program the area draws with (a textured quad placed in
// device pixels, the texture's bytes read as blue, green, red) in the
// current context. False, with the compiler's log in log, when it fails.
bool BuildGlDisplayProgram(QOpenGLShaderProgram& program, QString& log);

class GlDisplayArea final : public QOpenGLWidget, protected QOpenGLFunctions {
 public:
  explicit GlDisplayArea(QWidget* parent);
  ~GlDisplayArea() override;

  // Copies frame and repaints at once (synchronously).
  void Present(const FrameBitmap& frame);
  void SetBackground(const QColor& colour);
  // The last ordinary frame (a moving slide's frames are not kept here).
  const QImage& Frame() const { return frame_; }

  // The moving slide: see MotionPresenter.
  bool BeginMotion(const FrameBitmap& source, const ScreenPlace& place, const FrameBitmap* backdrop,
                   ColorRef background);
  void PresentMotionFrame(const FramingRect& framing);
  void EndMotion();
  // OpenGL works here: the area has drawn with it.
  bool DrawsWithGl() const { return ready_; }

 protected:
  void initializeGL() override;
  void paintGL() override;

 private:
  enum class Mode { Frame, Motion };
  struct Quad {
    double Left, Top, Width, Height;
  };
  void PaintWithPainter();
  void DrawQuad(unsigned texture, const Quad& place, const Quad& texels, double textureWidth, double textureHeight,
                int viewportWidth, int viewportHeight);
  // Uploads a 24-bit bitmap into texture (made when 0); false on a GL error.
  bool UploadBgr(const FrameBitmap& bitmap, unsigned& texture, bool smooth);
  void FreeTexture(unsigned& texture);
  void FreeMotion();
  void FreeGl();

  QImage frame_;
  bool frameUploaded_ = false;
  QColor background_ = Qt::black;
  Mode mode_ = Mode::Frame;
  bool ready_ = false;
  QMetaObject::Connection contextGone_;  // frees the textures when the context goes
  int maxTextureSize_ = 0;
  std::unique_ptr<QOpenGLShaderProgram> program_;
  unsigned frameTexture_ = 0;
  unsigned sourceTexture_ = 0;
  unsigned backdropTexture_ = 0;
  bool motionReady_ = false;
  bool motionEnded_ = false;  // free the textures once the screen stops showing them
  int sourceWidth_ = 0, sourceHeight_ = 0;
  int backdropWidth_ = 0, backdropHeight_ = 0;
  ScreenPlace place_;
  QColor motionBackground_ = Qt::black;
  FramingRect framing_;
};
