/*
 * Tests how slideshow options are read from and written to Slide.ini through IniFile, along with
 * the values derived from them: the timer interval, which dependent controls are enabled, and
 * display colours. ReadFrom parses lines into default options and Written serialises options into
 * an empty in-memory file, so two option sets are compared by comparing their Written output. The
 * cases cover defaults, round trips, clamped ranges, lookups by item text, malformed input, and
 * the Motion section, which is appended after the other sections.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "library/OptionControlStates.h"
#include "library/SlideshowOptionsFile.h"
#include "platform/IniFile.h"
#include "support/FakeUserDialogs.h"
#include "support/LibraryTestFiles.h"

namespace {


// The options start from their defaults, so any key missing from lines keeps its default. No
// dialogs are passed.
SlideshowOptions ReadFrom(const QStringList& lines) {
  SlideshowOptions o;
  ReadSlideshowOptions(IniFile::FromLines(QString(), lines), o, nullptr);
  return o;
}

// Two option sets are equal when they write the same file.
QStringList Written(const SlideshowOptions& o) {
  // The file starts empty, so the output depends only on o and not on lines from an existing file.
  IniFile ini = IniFile::FromLines(QString(), {});
  WriteSlideshowOptions(ini, o, nullptr);
  return ini.Lines();
}

// The file written from default options must match the stored reference file byte for byte. The
// expected count is one pending-message run per check item written, summed over the three check
// lists.
TEST(SlideIni, WrittenFromNothingIsTheExpectedFileByteForByte) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Slide.ini");
  IniFile ini(path);
  FakeUserDialogs dialogs;
  WriteSlideshowOptions(ini, SlideshowOptions(), &dialogs);
  ASSERT_TRUE(ini.Save());
  EXPECT_EQ(FileBytes(path), FileBytes(SourceFile("tests/library/data/DefaultSlide.ini")));
  EXPECT_EQ(dialogs.pendingMessageRuns, 22 + 19 + 22) << "messages run after each check item";
}

TEST(SlideIni, MissingFileReadsEveryDefault) {
  // The options are first set away from their defaults, so the test proves that a missing file
  // resets each field rather than leaving it as it was. The default interval counts in seconds and
  // gives 8000 ms.
  SlideshowOptions changed;
  changed.Interval = 30;
  changed.ImgCheck[4] = false;
  changed.ArtName = "x.png";
  changed.LastPlayDir = "/x";
  ReadSlideshowOptions(IniFile(QStringLiteral("/nonexistent/Slide.ini")), changed, nullptr);
  EXPECT_EQ(Written(changed), Written(SlideshowOptions()));
  EXPECT_EQ(SlideTimerInterval(changed), 8000);
}

// Every field is set away from its default, so a lost field would show up as a difference in the
// written lines. Interval 2 with Unit 1 gives 120000 ms, which is 2 × 60000, so unit 1 counts
// minutes.
TEST(SlideIni, WhatIsWrittenReadsBackTheSame) {
  SlideshowOptions o;
  o.Interval = 2;
  o.Unit = 1;
  o.UseLabel = false;
  o.cbDir = 3;
  o.cbImg = 1;
  o.UseLimit = true;
  o.LimitNum = 7;
  o.cbBGM = 2;
  o.UseBGM = false;
  o.ImgEffect = 20;
  o.SlideEffect = 9;
  o.ImgCheck[0] = o.ImgCheck[21] = false;
  o.SlideCheck[18] = false;
  o.TimingIdx = 2;
  o.ChangeNum = 55;
  o.IncreaseIdx = 2;
  o.IncreaseCheck[3] = false;
  o.IncFrame = 2;
  o.PhotoLongSize = 300;
  o.IncRotate = false;
  o.Date = true;
  o.Guide = false;
  o.ArtName = "folder art.jpg";
  o.ArtSize = 4;
  o.ArtEffect = 0;
  o.SelectGName = 0;
  o.GGroupPos = 3;
  o.TitleTag = 7;
  o.BkColor = 0x123456;
  o.LastPlayName = "/p/写真/a.jpg";
  o.LastPlayDir = "/p/写真";
  o.LastPlayBGM = "/m/s.mp3";
  const SlideshowOptions back = ReadFrom(Written(o));
  EXPECT_EQ(Written(back), Written(o));
  EXPECT_EQ(SlideTimerInterval(back), 120000);
}

TEST(SlideIni, ReadingClampsRangesAndLooksItemsUpByText) {
  // Interval is clamped to 1..60 (999 becomes 60, -3 becomes 1), LimitNum 0 becomes 1, ChangeNum
  // 1000 becomes 100, and PhotoLongSize is clamped to 200..500. Combo values are looked up by
  // their text, ignoring letter case. A key that is present but empty, like ArtName=, stays empty,
  // while a missing one gives "cover.jpg".
  const SlideshowOptions o = ReadFrom({
      "[Option]", "Interval=999", "LimitNum=0", "cbDir=ループ", "cbImg=しゃっふる", "cbBGM=",
      "ImgEffect=フェイクhdr", "SlideEffect=ないもの",
      "[Effect]", "ChangeNum=1000", "PhotoLongSize=100", "IncreaseIdx=セピア", "IncFrame=ポラロイド",
      "[Label]", "ArtName=",
  });
  EXPECT_EQ(o.Interval, 60);
  EXPECT_EQ(o.LimitNum, 1);
  EXPECT_EQ(o.cbDir, 3);
  EXPECT_EQ(o.cbImg, 0) << "an unmatched text leaves the default";
  EXPECT_EQ(o.cbBGM, 0);
  EXPECT_EQ(o.ImgEffect, 20) << "letter case is ignored";
  EXPECT_EQ(o.SlideEffect, 19);
  EXPECT_EQ(o.ChangeNum, 100);
  EXPECT_EQ(o.PhotoLongSize, 200);
  EXPECT_EQ(o.IncreaseIdx, 2);
  EXPECT_EQ(o.IncFrame, 2);
  EXPECT_EQ(o.ArtName, "") << "present but empty is not the default";
  EXPECT_EQ(ReadFrom({"[Option]", "Interval=-3"}).Interval, 1);
  EXPECT_EQ(ReadFrom({"[Effect]", "PhotoLongSize=9999"}).PhotoLongSize, 500);
  EXPECT_EQ(ReadFrom({}).ArtName, "cover.jpg");
}

TEST(SlideIni, CheckItemsAreFoundByTheirTextNotTheirKey) {
  // Each value is a one-character flag, 1 or 0, followed by the item text. The text, not the key's
  // number, picks the item. In the result only ImgCheck item 3, SlideCheck item 18 and
  // IncreaseCheck item 0 are off. SlideCheck item 18 ends up on because the later key for the same
  // text sets it back to 1.
  const SlideshowOptions o = ReadFrom({
      "[Effect]",
      "ImgCheck5=0モノトーン",       // turns item 3 off
      "ImgCheck0=xグレースケール",   // neither 1 nor 0: ignored
      "ImgCheck1=0存在しない",       // no such item: ignored
      "ImgCheck2=0",                 // empty text names nothing
      "SlideCheck0=0メルト",
      "SlideCheck1=0フェードイン/アウト",
      "SlideCheck2=1フェードイン/アウト",  // a later key for the same item wins
      "IncreaseCheck21=0なし",
      "ImgCheck30=0セピア",          // beyond the item count: never read
  });
  for (int i = 0; i < kFilterCount; ++i) EXPECT_EQ(o.ImgCheck[i], i != 3) << i;
  for (int i = 0; i < kTransitionCount; ++i) EXPECT_EQ(o.SlideCheck[i], i != 18) << i;
  for (int i = 0; i < kFilterCount; ++i) EXPECT_EQ(o.IncreaseCheck[i], i != 0) << i;
}

TEST(SlideIni, IndicesOutsideTheItemsSelectNothingAndAreWrittenBackSo) {
  // Indices that fall outside the list of items, such as Unit 5, TimingIdx 3 or ArtSize -2, read
  // as -1, meaning nothing is selected. They are written back as -1 instead of returning to their
  // defaults, whereas text that cannot be parsed gives the default.
  const SlideshowOptions o = ReadFrom({"[Option]", "Unit=5", "[Effect]", "TimingIdx=3", "[Label]", "ArtSize=-2",
                                       "ArtEffect=3", "SelectGName=2", "GGroupPos=4", "TitleTag=8"});
  EXPECT_EQ(o.Unit, -1);
  EXPECT_EQ(o.TimingIdx, -1);
  EXPECT_EQ(o.ArtSize, -1);
  EXPECT_EQ(o.ArtEffect, -1);
  EXPECT_EQ(o.SelectGName, -1);
  EXPECT_EQ(o.GGroupPos, -1);
  EXPECT_EQ(o.TitleTag, -1);
  EXPECT_EQ(SlideTimerInterval(o), 8000) << "no unit counts as seconds";
  const QStringList lines = Written(o);
  for (const char* key : {"Unit=-1", "TimingIdx=-1", "ArtSize=-1", "ArtEffect=-1", "SelectGName=-1", "GGroupPos=-1",
                          "TitleTag=-1"}) {
    EXPECT_TRUE(lines.contains(key)) << key;
  }
  EXPECT_EQ(ReadFrom({"[Option]", "Unit=abc"}).Unit, 0) << "unparsable gives the default";
}

TEST(SlideIni, MalformedFileReadsDefaults) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Slide.ini");
  // The length of 32 is passed explicitly so the embedded zero bytes are kept. A file this
  // malformed must read as all defaults.
  MakeFile(path, QByteArray("\xFF\xFE[Opt\x81\r\n=\r\n[Option\r\nInterval==\r\n\x00\x01\x02", 32));
  SlideshowOptions o;
  ReadSlideshowOptions(IniFile(path), o, nullptr);
  EXPECT_EQ(Written(o), Written(SlideshowOptions()));
}

TEST(OptionControls, EnableRulesOfTheDependentControls) {
  struct Case {
    int cbImg;
    bool useLimit;
    int timing;
    OptionControlStates expected;
  };
  // The expected states are listed in field order: FolderOrder, UseLimit, LimitNum, ChangeNum.
  // cbImg 3 disables the first three, LimitNum needs UseLimit as well, ChangeNum is off at timing
  // 1 in these cases, and index -1 enables everything.
  const std::vector<Case> cases = {
      {0, false, 0, {true, true, false, true}},
      {0, true, 1, {true, true, true, false}},
      {2, true, 2, {true, true, true, true}},
      {3, true, 0, {false, false, false, true}},
      {3, false, 1, {false, false, false, false}},
      {-1, true, -1, {true, true, true, true}},
  };
  for (const Case& c : cases) {
    SlideshowOptions o;
    o.cbImg = c.cbImg;
    o.UseLimit = c.useLimit;
    o.TimingIdx = c.timing;
    const OptionControlStates s = ComputeOptionControlStates(o);
    EXPECT_EQ(s.FolderOrderEnabled, c.expected.FolderOrderEnabled) << c.cbImg;
    EXPECT_EQ(s.UseLimitEnabled, c.expected.UseLimitEnabled) << c.cbImg;
    EXPECT_EQ(s.LimitNumEnabled, c.expected.LimitNumEnabled) << c.cbImg << c.useLimit;
    EXPECT_EQ(s.ChangeNumEnabled, c.expected.ChangeNumEnabled) << c.timing;
  }
  // The cbImg value is read by its text, which proves that the text lookup selects an item that
  // disables the folder order.
  EXPECT_FALSE(ComputeOptionControlStates(ReadFrom({"[Option]", "cbImg=シャッフル（全画像）", "UseLimit=1"}))
                   .FolderOrderEnabled);
}

TEST(DisplayColours, ReadFromTheColorSectionAndResetKeepsTheSlideNamePair) {
  DisplayColours c;
  // GuideFColor=junk keeps its default, and ExifColor, which is absent, keeps its default too.
  ReadDisplayColours(IniFile::FromLines(QString(), {"[Color]", "SlideNameFColor=1", "SlideNameColor=2",
                                                      "GNameColor=255", "GuideFColor=junk", "BkColor=7"}),
                     c);
  const DisplayColours d;
  EXPECT_EQ(c.SlideNameFColor, 1u);
  EXPECT_EQ(c.SlideNameColor, 2u);
  EXPECT_EQ(c.GNameColor, 255u);
  EXPECT_EQ(c.GuideFColor, d.GuideFColor);
  EXPECT_EQ(c.ExifColor, d.ExifColor);

  SlideshowOptions o;
  o.BkColor = 0xFFFFFF;
  o.Colours = c;
  // The reset sets BkColor to 0 and restores every colour to its default except the slide-name
  // foreground and background pair.
  ResetDisplayColours(o);
  EXPECT_EQ(o.BkColor, 0u);
  EXPECT_EQ(o.Colours.SlideNameFColor, 1u);
  EXPECT_EQ(o.Colours.SlideNameColor, 2u);
  EXPECT_EQ(o.Colours.GNameColor, d.GNameColor);
}

}  // namespace

namespace {

TEST(SlideIniMotion, SectionIsReadWithUnknownValuesAsOff) {
  struct Case {
    QStringList lines;
    KenBurnsStrength kenBurns;
    bool pair, backdrop;
  };
  // Section and key names match regardless of letter case. KenBurns 1 is gentle, 2 is lively, and
  // any other number is off. PortraitPair=x reads as off, while Backdrop=7 reads as on.
  const Case cases[] = {
      {{"[Option]", "Interval=5"}, KenBurnsStrength::Off, false, false},
      {{"[Motion]", "KenBurns=1"}, KenBurnsStrength::Gentle, false, false},
      {{"[motion]", "kenburns=2", "PortraitPair=1", "Backdrop=1"}, KenBurnsStrength::Lively, true, true},
      {{"[Motion]", "KenBurns=3", "PortraitPair=x", "Backdrop=0"}, KenBurnsStrength::Off, false, false},
      {{"[Motion]", "KenBurns=-1", "Backdrop=7"}, KenBurnsStrength::Off, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.join(' ').toStdString());
    const MotionOptions m = ReadFrom(c.lines).Motion;
    EXPECT_EQ(m.KenBurns, c.kenBurns);
    EXPECT_EQ(m.PortraitPair, c.pair);
    EXPECT_EQ(m.Backdrop, c.backdrop);
  }
}

TEST(SlideIniMotion, AllOffLeavesAnExistingUsersFileAsItWas) {
  // A file written before the motion options existed, rewritten with them
  // all off: not one line changes.
  const QStringList before = Written(SlideshowOptions());
  IniFile ini = IniFile::FromLines(QString(), before);
  WriteSlideshowOptions(ini, ReadFrom(before), nullptr);
  EXPECT_EQ(ini.Lines(), before);
  EXPECT_FALSE(before.join('\n').contains("Motion"));
}

TEST(SlideIniMotion, WrittenAfterTheOtherSectionsAndTurningOffSticks) {
  SlideshowOptions o;
  o.Motion = {KenBurnsStrength::Gentle, true, false};
  IniFile ini = IniFile::FromLines(QString(), {});
  WriteSlideshowOptions(ini, o, nullptr);
  const QStringList lines = ini.Lines();
  ASSERT_GE(lines.size(), 4);
  // The Motion section takes the last four lines, and everything before them equals the file of
  // default options.
  EXPECT_EQ(lines.mid(lines.size() - 4), (QStringList{"[Motion]", "KenBurns=1", "PortraitPair=1", "Backdrop=0"}));
  // Everything before the new section is the file of a slideshow without it.
  EXPECT_EQ(lines.mid(0, lines.size() - 4), Written(SlideshowOptions()));
  EXPECT_EQ(ReadFrom(lines).Motion, o.Motion);

  // Turned off again, the section stays and says so, rather than keeping the
  // old values that would read as on.
  o.Motion = MotionOptions();
  // Turning motion off rewrites the existing section with explicit zeros, and those zeros read
  // back as the default MotionOptions.
  WriteSlideshowOptions(ini, o, nullptr);
  EXPECT_EQ(ini.Lines().mid(ini.Lines().size() - 4),
            (QStringList{"[Motion]", "KenBurns=0", "PortraitPair=0", "Backdrop=0"}));
  EXPECT_EQ(ReadFrom(ini.Lines()).Motion, MotionOptions());
}

}  // namespace
