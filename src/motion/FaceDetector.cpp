#include "motion/FaceDetector.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include <algorithm>
#include <exception>
#include <string>

#include "platform/FileNameBytes.h"
#include "platform/RegularFile.h"

namespace {

// One classifier per thread: OpenCV's detection changes the classifier's
// state, so threads must not share one.
struct ThreadCascade {
  std::string path;
  bool loaded = false;
  cv::CascadeClassifier classifier;
};
thread_local ThreadCascade threadCascade;

// A face counts when this many overlapping windows agree. Strict: textures
// such as window blinds fool a looser search, and a missed face only means
// the motion aims at the centre, while a false one aims it at nothing.
constexpr int kNeighbours = 12;

cv::CascadeClassifier* CascadeFor(const QString& path) {
  const QByteArray bytes = EncodeFileName(path);
  const std::string name(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (threadCascade.path != name) {
    threadCascade.path = name;
    threadCascade.classifier = cv::CascadeClassifier();
    // Only a regular file is handed to OpenCV (not a FIFO or a device).
    threadCascade.loaded = IsRegularFile(path) && threadCascade.classifier.load(name);
  }
  return threadCascade.loaded ? &threadCascade.classifier : nullptr;
}

}  // namespace

QString DefaultFaceCascadePath() {
  return QStringLiteral("/usr/share/opencv4/haarcascades/haarcascade_frontalface_default.xml");
}

std::vector<FramingRect> DetectFaces(const FrameBitmap& photo, const QString& cascadePath) {
  std::vector<FramingRect> faces;
  if (photo.Empty()) return faces;
  try {
    cv::CascadeClassifier* cascade = CascadeFor(cascadePath);
    if (!cascade) return faces;
    const cv::Mat bgr(photo.Height, photo.Width, CV_8UC3, const_cast<std::uint8_t*>(photo.Pixels.data()),
                      photo.RowBytes());
    const double scale = std::min(1.0, double(kFaceSearchLongSide) / std::max(photo.Width, photo.Height));
    const cv::Size reduced(std::max(1, static_cast<int>(photo.Width * scale)),
                           std::max(1, static_cast<int>(photo.Height * scale)));
    cv::Mat small, grey;
    if (scale < 1) {
      cv::resize(bgr, small, reduced, 0, 0, cv::INTER_AREA);
    } else {
      small = bgr;
    }
    cv::cvtColor(small, grey, cv::COLOR_BGR2GRAY);
    cv::equalizeHist(grey, grey);
    // Faces smaller than a twentieth of the short side are not worth aiming at.
    const int minSide = std::max(20, std::min(grey.cols, grey.rows) / 20);
    std::vector<cv::Rect> found;
    cascade->detectMultiScale(grey, found, 1.1, kNeighbours, 0, cv::Size(minSide, minSide));
    const double back = double(photo.Width) / grey.cols, backY = double(photo.Height) / grey.rows;
    for (const cv::Rect& r : found) faces.push_back({r.x * back, r.y * backY, r.width * back, r.height * backY});
  } catch (const std::exception&) {  // OpenCV's errors and a shortage of memory alike
    faces.clear();
  }
  return faces;
}
