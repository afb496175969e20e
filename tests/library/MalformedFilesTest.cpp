/*
 * A fuzz test: for 150 rounds it fills App.ini and one slideshow's Slide.ini, DIR.dat and BGM.dat
 * with random bytes. It then checks that reading settings, loading and saving still finish, that
 * values stay within their ranges and that no error is shown.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <random>

#include "library/AppSettings.h"
#include "library/FakeLibraryView.h"
#include "library/SlideshowLibrary.h"
#include "support/FakeUserDialogs.h"
#include "support/LibraryTestFiles.h"

namespace {

// Bytes that look a little like the real files: brackets, '=', commas,
// quotes, line ends, CP932 lead bytes, NULs and noise.
QByteArray RandomText(std::mt19937& rng) {
  static const char kAlphabet[] = "[]=,\"\r\n \t/\\01abcOptionIntervalLastPlayDir\x81\x82\x9F\xE0\xFC\xFF\x00";
  // The length is given explicitly because building a QByteArray from a bare char pointer would
  // stop at the first NUL.
  static const QByteArray alphabet(kAlphabet, sizeof kAlphabet - 1);  // the NUL written out included
  // Lengths start at 0, so empty files are generated too.
  std::uniform_int_distribution<int> length(0, 400);
  std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
  QByteArray text;
  const int n = length(rng);
  for (int i = 0; i < n; ++i) text.append(alphabet[pick(rng)]);
  return text;
}

TEST(MalformedFiles, RandomContentNeverBreaksLoadingOrSaving) {
  QTemporaryDir dir;
  const QString programFolder = dir.path() + "/";
  const QString folder = programFolder + "SlideShow/s/";
  MakeImageFolder(dir.path() + "/Photos");
  // A fixed seed makes every run produce the same files, so a failure repeats.
  std::mt19937 rng(20261210);
  for (int round = 0; round < 150; ++round) {
    MakeFile(programFolder + "App.ini", RandomText(rng));
    MakeFile(folder + "Slide.ini", RandomText(rng));
    // A real folder row sits between noise, so the list may or may not yield a usable row
    // depending on what precedes it on its line.
    MakeFile(folder + "DIR.dat", RandomText(rng) + (dir.path() + "/Photos,1\r\n").toUtf8() + RandomText(rng));
    MakeFile(folder + "BGM.dat", RandomText(rng));
    const AppSettings settings = ReadAppSettings(programFolder);
    EXPECT_GE(settings.WMPVol, 0);
    EXPECT_LE(settings.WMPVol, 100);

    FakeUserDialogs dialogs;
    FakeLibraryView view;
    // A new library each round keeps earlier rounds' state from hiding a failure.
    SlideshowLibrary library(programFolder, dialogs);
    library.SetView(&view);
    library.LoadSlideshow("s");
    ASSERT_EQ(library.CurrentName(), "s");
    const SlideshowOptions& o = library.Options();
    EXPECT_TRUE(o.Interval >= 1 && o.Interval <= 60);
    EXPECT_TRUE(o.PhotoLongSize >= 200 && o.PhotoLongSize <= 500);
    EXPECT_TRUE(library.SaveSlideshow());
    EXPECT_TRUE(dialogs.errors.isEmpty());
  }
}

}  // namespace
