// The labels drawn into an exported film: they are the show's labels at each
// moment of the film (the song heard, its running time) and hold nothing a
// viewer could act on.
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "ExportRig.h"
#include "export/GstAudioDecoder.h"
#include "export/LabelOverlay.h"
#include "export/VideoExport.h"
#include "library/SlideshowOptions.h"

namespace {

// The label fonts need a QGuiApplication; one for the whole test program,
// living as long as the process.
QGuiApplication* guiApplication = nullptr;

void EnsureFonts() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "test_export";
  static char* argv[] = {name, nullptr};
  guiApplication = new QGuiApplication(argc, argv);
}

void OnlyLabels(SlideshowOptions& o, std::initializer_list<bool SlideshowOptions::*> shown) {
  o.UseLabel = true;
  for (bool SlideshowOptions::*flag : {&SlideshowOptions::SlideName, &SlideshowOptions::GName, &SlideshowOptions::Num,
                                       &SlideshowOptions::Date, &SlideshowOptions::BGMName, &SlideshowOptions::State,
                                       &SlideshowOptions::Art, &SlideshowOptions::Clock, &SlideshowOptions::Exif,
                                       &SlideshowOptions::Guide})
    o.*flag = false;
  for (bool SlideshowOptions::*flag : shown) o.*flag = true;
}

VideoExportRequest LabelledRequest(const QString& out) {
  VideoExportRequest r;
  r.OutputPath = out;
  r.Width = 320;
  r.Height = 240;
  r.Fps = 10;
  r.WithLabels = true;
  r.StartTime = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 500));
  return r;
}

// The hash of every frame of the film, in order.
std::vector<std::uint64_t> FrameHashes(const CountingEncoder& encoder) {
  std::vector<std::uint64_t> frames;
  for (const auto& [hash, count] : encoder.hashes) frames.insert(frames.end(), static_cast<std::size_t>(count), hash);
  return frames;
}

TEST(FilmLabels, TheMusicLabelNamesTheSongHeardAtEachFrame) {
  EnsureFonts();
  ASSERT_TRUE(LabelOverlay::Available());
  ExportRig rig;
  rig.AddPictureFolder(QStringLiteral("pics"), 1);
  for (int i = 1; i <= 3; ++i) rig.AddTone(QStringLiteral("song%1.wav").arg(i), 3.0);
  SlideshowOptions& o = rig.library->Options();
  o.Interval = 9;  // one picture, three songs of 3 s
  OnlyLabels(o, {&SlideshowOptions::BGMName});

  CountingEncoder encoder;
  const VideoExportResult result =
      ExportVideo(*rig.library, LabelledRequest(rig.Out("film.mp4")), encoder, OpenGstAudioFile);
  ASSERT_EQ(result.Outcome, VideoExportOutcome::Done) << result.Message.toStdString();
  const std::vector<std::uint64_t> frames = FrameHashes(encoder);
  ASSERT_EQ(frames.size(), 90u);
  // Frames 0..29 hear song 1, 30..59 song 2, 60..89 song 3.
  for (int song = 0; song < 3; ++song)
    for (int f = song * 30; f < song * 30 + 30; ++f) EXPECT_EQ(frames[f], frames[song * 30]) << "frame " << f;
  EXPECT_NE(frames[0], frames[30]);
  EXPECT_NE(frames[30], frames[60]);
  EXPECT_NE(frames[0], frames[60]);
  // A picture held with one label is handed on once, however many frames it lasts.
  EXPECT_EQ(encoder.hashes.size(), 3u);
}

TEST(FilmLabels, TheKeyGuideNeverAppearsAndTheClockRunsWithTheFilm) {
  EnsureFonts();
  ExportRig rig;
  rig.AddPictureFolder(QStringLiteral("pics"), 2);
  rig.AddTone(QStringLiteral("song.wav"), 2.5);
  SlideshowOptions& o = rig.library->Options();
  o.Interval = 3;
  std::vector<std::uint64_t> films[2];
  for (int guide = 0; guide < 2; ++guide) {
    OnlyLabels(o, {&SlideshowOptions::SlideName, &SlideshowOptions::GName, &SlideshowOptions::Num,
                   &SlideshowOptions::BGMName, &SlideshowOptions::State, &SlideshowOptions::Clock});
    o.Guide = guide == 1;
    CountingEncoder encoder;
    const VideoExportResult result =
        ExportVideo(*rig.library, LabelledRequest(rig.Out("film.mp4")), encoder, OpenGstAudioFile);
    ASSERT_EQ(result.Outcome, VideoExportOutcome::Done) << result.Message.toStdString();
    films[guide] = FrameHashes(encoder);
  }
  EXPECT_EQ(films[0], films[1]);
  // The clock starts at 07:08:09.5 and the song position at 0: the picture
  // changes with the clock at 0.5 s, 1.5 s, ... and the position at 1 s, 2 s;
  // between those moments the frames are alike.
  const std::vector<std::uint64_t>& f = films[0];
  ASSERT_EQ(f.size(), 60u);
  EXPECT_EQ(f[1], f[4]);
  EXPECT_NE(f[4], f[5]);   // 0.5 s: the clock
  EXPECT_EQ(f[5], f[9]);
  EXPECT_NE(f[9], f[10]);  // 1 s: the song position
}

}  // namespace
