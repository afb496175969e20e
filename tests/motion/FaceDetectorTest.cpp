#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <thread>

#include "image/DecodeImageFile.h"
#include "motion/FaceDetector.h"

namespace {

// NASA's portrait of an astronaut (scikit-image's sample data, put there by
// scripts/setup.sh): one frontal face, about x 170..280, y 60..180 of 512 x 512.
const char* const kFacePhoto = "/usr/local/share/brinmora-test-photos/astronaut.png";
// Landscapes without people; the window blinds are a texture that looser
// searches mistake for faces.
const char* const kLandscapes[] = {"/usr/share/backgrounds/mate/nature/Garden.jpg",
                                   "/usr/share/backgrounds/mate/nature/Blinds.jpg"};

TEST(FaceDetector, FindsTheFaceOfAPortraitAndNoneInALandscape) {
  if (!QFile::exists(kFacePhoto) || !QFile::exists(DefaultFaceCascadePath())) {
    GTEST_SKIP() << "the face photo or opencv-data is missing (scripts/setup.sh)";
  }
  const FrameBitmap portrait = DecodeImageFile(kFacePhoto);
  ASSERT_EQ(portrait.Width, 512);
  const std::vector<FramingRect> faces = DetectFaces(portrait);
  ASSERT_EQ(faces.size(), 1u);
  const double cx = faces[0].X + faces[0].Width / 2, cy = faces[0].Y + faces[0].Height / 2;
  EXPECT_GT(cx, 190);
  EXPECT_LT(cx, 260);
  EXPECT_GT(cy, 80);
  EXPECT_LT(cy, 160);

  // Enlarged four times it is searched on a reduced copy and found in the
  // large photo's pixels.
  FrameBitmap large(2048, 2048);
  for (int y = 0; y < 2048; ++y) {
    for (int x = 0; x < 2048; ++x) std::memcpy(large.At(x, y), portrait.At(x / 4, y / 4), 3);
  }
  const std::vector<FramingRect> largeFaces = DetectFaces(large);
  ASSERT_EQ(largeFaces.size(), 1u);
  EXPECT_NEAR(largeFaces[0].X + largeFaces[0].Width / 2, cx * 4, 40);

  for (const char* landscape : kLandscapes) {
    if (!QFile::exists(landscape)) continue;
    EXPECT_TRUE(DetectFaces(DecodeImageFile(landscape)).empty()) << landscape;
  }
}

TEST(FaceDetector, SafeWithoutACascadeAndOnSeveralThreads) {
  FrameBitmap grey(300, 200);
  grey.Fill(MakeColorRef(128, 128, 128));
  EXPECT_TRUE(DetectFaces(grey, "/nonexistent/cascade.xml").empty());
  EXPECT_TRUE(DetectFaces(grey, "/dev/zero").empty());
  QTemporaryDir dir;
  QFile broken(dir.filePath("broken.xml"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("<opencv_storage><cascade>garbage");
  broken.close();
  EXPECT_TRUE(DetectFaces(grey, broken.fileName()).empty());
  EXPECT_TRUE(DetectFaces(FrameBitmap()).empty());

  if (!QFile::exists(kFacePhoto)) return;
  const FrameBitmap portrait = DecodeImageFile(kFacePhoto);
  std::vector<std::size_t> counts(4);
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&, i] {
      for (int k = 0; k < 3; ++k) counts[i] += DetectFaces(portrait).size();
    });
  }
  for (std::thread& t : threads) t.join();
  for (std::size_t c : counts) EXPECT_EQ(c, 3u);
}

}  // namespace
