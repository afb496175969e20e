// The texts of the music title and play-state labels.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "TagFixtures.h"
#include "music/MusicLabel.h"

namespace {

// ComposeBgmTitle takes a zero-based index, so index 2 of 10 shows as "03/10". The layout number
// picks the order and separator. Even numbers join with " / " and odd ones with " - ". Layouts 0
// to 3 put the artist first and 4 to 7 the title first. Layouts 2, 3, 6 and 7 append the album.
// For example, layout 2 gives "A / T / D".
TEST(MusicTitle, EachTitleTagLayout) {
  const BgmTag tag{"T", "A", "D"};
  // Indexed by the layout number, so entry i is the text that layout i must give.
  const char* expected[] = {"A / T", "A - T", "A / T / D", "A - T - D", "T / A", "T - A", "T / A / D", "T - A - D"};
  for (int titleTag = 0; titleTag < 8; ++titleTag) {
    EXPECT_EQ(ComposeBgmTitle("/m/D/song.mp3", 2, 10, titleTag, tag), QString::fromUtf8("♪03/10. ") + expected[titleTag])
        << titleTag;
  }
}

// Whenever the artist or the title is empty, or the file is not an MP3, the label falls back to
// the file name. Only the last extension is removed, and "MP3" matches in any case. So
// "Song.Live.MP3" becomes "Song.Live". An ampersand in a folder or file name is kept as it stands.
TEST(MusicTitle, FileNameWhenTheTagsDoNotServe) {
  struct Case {
    const char* file;
    BgmTag tag;
    const char* expected;
  };
  const Case cases[] = {
      {"/m/D/Song.Live.MP3", {"T", "", "D"}, "♪03/10. Song.Live"},  // no artist
      {"/m/D/song.mp3", {"", "A", "D"}, "♪03/10. song"},             // no title
      {"/m/D/tune.wav", {"T", "A", "D"}, "♪03/10. tune"},            // only MP3 tags count
      {"/m/D/tune.wma", {"T", "A", "D"}, "♪03/10. tune"},
      {"/m/D/tune.mid", {}, "♪03/10. tune"},
      {"/m/Tom & Jerry/a&b", {}, "♪03/10. a&b"},
  };
  // All cases use layout 2, which would show artist, title and album if the tags were used.
  for (const Case& c : cases) EXPECT_EQ(ComposeBgmTitle(c.file, 2, 10, 2, c.tag), QString::fromUtf8(c.expected)) << c.file;
}

// BgmTitleText reads the tags from the file itself. The frames hold no album, so the name of the
// enclosing folder "D" takes its place. The 200 zero bytes stand after the tag as the body of the
// file.
TEST(MusicTitle, ReadsTheTagsOfTheFileWithTheFolderForAMissingAlbum) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("D");
  const QString path = dir.filePath("D/track.mp3");
  WriteFile(path.toStdString(), Concat({Id3v2(3, Concat({Frame(3, "TIT2", Latin(Ascii("T"))), Frame(3, "TPE1", Latin(Ascii("A")))})),
                                        Bytes(200, 0)}));
  EXPECT_EQ(BgmTitleText(path, 2, 10, 2), QString::fromUtf8("♪03/10. A / T / D"));
}

// Unlike ComposeBgmTitle, FormatBgmCount shows n unchanged. It pads n to the digit count of the
// total, with at least two digits. Totals of up to six digits are padded this way, but a
// seven-digit total leaves n unpadded.
TEST(MusicTitle, NumberingDigitsFollowTheTotal) {
  struct Case {
    int n, total;
    const char* expected;
  };
  const Case cases[] = {{3, 12, "03/12"},        {1, 99, "01/99"},          {3, 120, "003/120"},
                        {1, 1000, "0001/1000"},  {7, 10000, "00007/10000"}, {42, 999999, "000042/999999"},
                        {5, 1000000, "5/1000000"}, {1, 1, "01/01"}};
  for (const Case& c : cases) EXPECT_EQ(FormatBgmCount(c.n, c.total), c.expected);
}

// The layout text always shows "--:--" times and volume 000. Order 2 adds "Shuffle", 3 adds
// "Loop", and 0 and 1 add nothing. The Ready state is shown here as "Playing".
TEST(PlayStateText, LayoutText) {
  EXPECT_EQ(BgmStateLayoutText(PlayerState::Paused, 3), "--:--/--:-- Paused Loop Volume 000");
  EXPECT_EQ(BgmStateLayoutText(PlayerState::Playing, 2), "--:--/--:-- Playing Shuffle Volume 000");
  EXPECT_EQ(BgmStateLayoutText(PlayerState::Stopped, 0), "--:--/--:-- Stopped Volume 000");
  EXPECT_EQ(BgmStateLayoutText(PlayerState::Ready, 1), "--:--/--:-- Playing Volume 000");
}

// Empty position or duration strings become "00:00", and volume is padded to three digits. The
// Undefined and Buffering states both read as "Ready".
TEST(PlayStateText, RunningText) {
  struct Case {
    const char* position;
    const char* duration;
    PlayerState state;
    int order, volume;
    const char* expected;
  };
  const Case cases[] = {
      {"01:23", "04:56", PlayerState::Playing, 2, 50, "01:23/04:56 Playing Shuffle Volume 050"},
      {"", "04:56", PlayerState::Playing, 0, 50, "00:00/04:56 Playing Volume 050"},
      {"", "", PlayerState::Ready, 3, 100, "00:00/00:00 Ready Loop Volume 100"},
      {"", "03:00", PlayerState::Stopped, 1, 0, "00:00/03:00 Stopped Volume 000"},
      {"00:10", "03:00", PlayerState::Paused, 0, 7, "00:10/03:00 Paused Volume 007"},
      {"", "", PlayerState::Undefined, 0, 50, "00:00/00:00 Ready Volume 050"},
      {"", "", PlayerState::Buffering, 0, 50, "00:00/00:00 Ready Volume 050"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BgmStateRunningText(c.position, c.duration, c.state, c.order, c.volume), c.expected);
  // BgmStateReadyText is the Ready line with both times at zero.
  EXPECT_EQ(BgmStateReadyText(2, 50), "00:00/00:00 Ready Shuffle Volume 050");
  EXPECT_EQ(BgmStateReadyText(0, 5), "00:00/00:00 Ready Volume 005");
}

}  // namespace
