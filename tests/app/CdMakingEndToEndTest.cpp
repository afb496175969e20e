// A slideshow CD made the whole way on real folders: a work folder with two
// slideshows taken over, the copy started in CD-making mode, every row
// copied into the data folders, the check passed and the work finished; the
// CD folder is written to a real ISO image, taken off it again and played by
// the real program in CD-play mode, which must read its pictures and write
// nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "FolderWatch.h"
#include "ProgramRun.h"
#include "cdmaking/CdFinish.h"
#include "cdmaking/FakeShellLauncher.h"
#include "cdmaking/WorkFolder.h"
#include "engine/StartUp.h"
#include "engine/StartUpClose.h"
#include "library/DataFolderCommands.h"
#include "library/SlideshowLibrary.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "support/FakeUserDialogs.h"
#include "support/LibraryTestFiles.h"

namespace {

// section(0, -2) drops the file name, so the picture's folder is made first. A failed ASSERT
// returns only from this helper.
void WritePng(const QString& path, Qt::GlobalColor colour) {
  QDir().mkpath(path.section(u'/', 0, -2));
  QImage image(16, 12, QImage::Format_RGB32);
  image.fill(colour);
  ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
}

// A tenth of a second of silence.
QByteArray SilentWav() {
  // 4410 samples at 44100 Hz make a tenth of a second. At 16-bit mono each sample takes 2 bytes,
  // so the data is 8820 zero bytes.
  const quint32 samples = 4410;
  QByteArray data(samples * 2, '\0');
  QByteArray wav;
  // Writes v little-endian, lowest byte first.
  auto u32 = [&](quint32 v) { for (int i = 0; i < 4; ++i) wav.append(char((v >> (8 * i)) & 0xFF)); };
  auto u16 = [&](quint16 v) { for (int i = 0; i < 2; ++i) wav.append(char((v >> (8 * i)) & 0xFF)); };
  wav += "RIFF";
  // The RIFF size counts everything after its first 8 bytes: the 36 header bytes that follow plus
  // the data, here 36 + 8820 = 8856.
  u32(36 + data.size());
  wav += "WAVEfmt ";
  u32(16);
  // Format 1 is PCM, then 1 channel. The byte rate of 88200 is 44100 samples times 2 bytes, and
  // the block align is 2.
  u16(1);
  u16(1);
  u32(44100);
  u32(88200);
  u16(2);
  u16(16);
  wav += "data";
  u32(data.size());
  return wav + data;
}

QStringList FilesBelow(const QString& folder) {
  QStringList files;
  // Hidden and system files are listed too, so nothing left in the folder escapes the comparison.
  // mid(folder.size()) assumes folder ends with "/", which gives "App.ini" and not "/App.ini".
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) files.append(it.next().mid(folder.size()));
  files.sort();
  return files;
}

QByteArray Lines(const QStringList& lines) { return EncodeTextLines(lines); }

// Lets the start-up sequence run with no real window: readiness and run mode are ignored.
class NoWindow final : public StartUpWindow {
 public:
  void SetReady(bool) override {}
  void ApplyRunMode(const StartUpContext&) override {}
};

// Answers Complete to the end-of-work question. It keeps the shown report so the failing close
// assert can print it.
class FinishedDialogs final : public CdFinishDialogs {
 public:
  CdEndChoice AskEndOfWork() override { return CdEndChoice::Complete; }
  void ShowListReport(const QStringList& lines) override { report = lines; }
  QStringList report;
};

// Selects every row of the folder list, then of the music list, of the current slideshow and
// copies them all. Each count is taken just before its copy.
void CopyEveryRow(DataFolderCommands& commands, SlideshowLibrary& library) {
  for (DataListKind kind : {DataListKind::Folders, DataListKind::Music}) {
    const qsizetype rows = kind == DataListKind::Folders ? library.Folders().size() : library.Bgms().size();
    ListSelection all;
    for (int i = 0; i < rows; ++i) all.Rows.append(i);
    all.Focused = 0;
    commands.CopyToDataFolder(kind, all);
  }
}

// Waits up to 120 s; on a timeout, false is returned and output stays untouched. Success needs a
// normal exit with code 0.
bool RunTool(const QString& program, const QStringList& arguments, QString* output = nullptr) {
  QProcess tool;
  tool.setProcessChannelMode(QProcess::MergedChannels);
  tool.start(program, arguments);
  if (!tool.waitForFinished(120000)) return false;
  if (output) *output = QString::fromUtf8(tool.readAll());
  return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

TEST(CdMakingEndToEnd, MakeFinishBurnAndPlayWithoutWriting) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  // The canonical path makes paths built from root equal to the resolved paths the program
  // reports, such as the ParentName checked below.
  const QString root = QFileInfo(temp.path()).canonicalFilePath() + "/";

  // The parent program with its library: 春 with two picture folders and a
  // song with its album picture, 夏 with one folder, 冬 not taken over.
  const QString parent = root + "parent/";
  QDir().mkpath(parent);
  ASSERT_TRUE(QFile::copy(BuiltProgramPath(), parent + "brinmora"));
  MakeFile(parent + "ReadMe.txt", "readme");
  MakeFile(parent + "Brinmoraヘルプ.html", "<html></html>");
  WritePng(root + "Photos/Spring1/1.png", Qt::red);
  WritePng(root + "Photos/Spring1/2.png", Qt::green);
  // Not a picture: the expected CD files list has no notes.txt under IMG/Spring1.
  MakeFile(root + "Photos/Spring1/notes.txt");
  WritePng(root + "Photos/Spring2/1.png", Qt::blue);
  WritePng(root + "Photos/Summer/1.png", Qt::yellow);
  MakeFile(root + "Music/Album/a.wav", SilentWav());
  // It ends up beside a.wav in 春/BGM/Album.
  MakeFile(root + "Music/Album/cover.jpg", "cover");
  MakeFile(parent + "App.ini", Lines({"[App]", "Ver=1.3", "[SlideShow]", "LastSlideShowName=春"}));
  // 冬 is in the catalog but is not taken over, so the CD's SlideShow.dat lists only 春 and 夏.
  MakeFile(parent + "SlideShow/SlideShow.dat", Lines({"春", "冬", "夏"}));
  MakeFile(parent + "SlideShow/春/DIR.dat",
           Lines({root + "Photos/Spring1,1", root + "Photos/Spring2,1"}));
  MakeFile(parent + "SlideShow/春/BGM.dat", Lines({root + "Music/Album/a.wav,1"}));
  // This LastPlayDir must come out empty in the CD's Slide.ini.
  MakeFile(parent + "SlideShow/春/Slide.ini",
           Lines({"[Option]", "Interval=1", "UseBGM=0", "[List]", "LastPlayDir=" + root + "Photos/Spring2"}));
  MakeFile(parent + "SlideShow/夏/DIR.dat", Lines({root + "Photos/Summer,1"}));
  MakeFile(parent + "SlideShow/夏/BGM.dat", QByteArray());
  MakeFile(parent + "SlideShow/夏/Slide.ini", Lines({"[Option]", "UseBGM=0"}));
  MakeFile(parent + "SlideShow/冬/DIR.dat", QByteArray());

  FakeUserDialogs dialogs;
  WorkFolderSource source;
  source.ProgramFolder = parent;
  source.ProgramFilePath = parent + "brinmora";
  QString work;
  ASSERT_EQ(CreateWorkFolder({root, "旅のCD", true, {"春", "夏"}}, source, dialogs, &work),
            WorkFolderOutcome::Created);
  // The CD folder inside the work folder is what gets burnt. The Work.ini that marks CD-making
  // mode sits one level above it.
  const QString cd = work + "/CD/";

  {
    // The copy starts in CD-making mode (it finds Work.ini one folder up).
    SlideshowLibrary library(cd, dialogs);
    NoWindow window;
    StartUpContext context = RunStartUpSequence(window, library, {}, QString());
    ASSERT_EQ(context.RunMode.Mode, RunMode::CdMaking);
    EXPECT_EQ(context.RunMode.ParentName, parent + "brinmora");
    ASSERT_EQ(library.CurrentName(), "春");
    EXPECT_EQ(library.Catalog(), QStringList({"春", "夏"}));

    DataFolderCommands commands(library, dialogs, nullptr, nullptr);
    CopyEveryRow(commands, library);
    // Each slideshow is saved before the next one is loaded, so its rewritten rows reach its own
    // DIR.dat and BGM.dat. Loading 春 last makes it current again for the close.
    library.SaveSlideshow();
    library.LoadSlideshow("夏");
    CopyEveryRow(commands, library);
    library.SaveSlideshow();
    library.LoadSlideshow("春");

    FinishedDialogs finish;
    FakeShellLauncher shell;
    CloseHooks hooks;
    // The finish answers Complete through FinishedDialogs. The fake shell only records the folder
    // it is asked to open.
    hooks.FinishCdMaking = [&] { return FinishCdMaking(library, dialogs, finish, shell); };
    ASSERT_TRUE(CloseSequence(library, context.Settings, dialogs, hooks)) << finish.report.join("\n").toStdString();
    EXPECT_EQ(shell.opened, QStringList({work + "/CD"}));
  }

  // The list is sorted the way FilesBelow sorts, by UTF-16 code unit. Upper case comes before
  // lower, so brinmora is last, and 夏 (U+590F) comes before 春 (U+6625). Work.ini, notes.txt and 冬
  // must be absent.
  const QStringList cdFiles = {"App.ini",
                               "Brinmoraヘルプ.html",
                               "ReadMe.txt",
                               "SlideShow/SlideShow.dat",
                               "SlideShow/夏/BGM.dat",
                               "SlideShow/夏/DIR.dat",
                               "SlideShow/夏/IMG/Summer/1.png",
                               "SlideShow/夏/Slide.ini",
                               "SlideShow/春/BGM.dat",
                               "SlideShow/春/BGM/Album/a.wav",
                               "SlideShow/春/BGM/Album/cover.jpg",
                               "SlideShow/春/DIR.dat",
                               "SlideShow/春/IMG/Spring1/1.png",
                               "SlideShow/春/IMG/Spring1/2.png",
                               "SlideShow/春/IMG/Spring2/1.png",
                               "SlideShow/春/Slide.ini",
                               "brinmora"};
  EXPECT_EQ(FilesBelow(cd), cdFiles);
  EXPECT_EQ(FileBytes(cd + "SlideShow/SlideShow.dat"), Lines({"春", "夏"}));
  // Rows become relative to the slideshow's data folder: root + "Photos/Spring1,1" turns into
  // "Spring1,1". The music row separates its parts with a backslash.
  EXPECT_EQ(FileBytes(cd + "SlideShow/春/DIR.dat"), Lines({"Spring1,1", "Spring2,1"}));
  EXPECT_EQ(FileBytes(cd + "SlideShow/春/BGM.dat"), Lines({"Album\\a.wav,1"}));
  EXPECT_EQ(FileBytes(cd + "SlideShow/夏/DIR.dat"), Lines({"Summer,1"}));
  const IniFile options(cd + "SlideShow/春/Slide.ini");
  for (const char* key : {"LastPlayName", "LastPlayDir", "LastPlayBGM"})
    EXPECT_EQ(options.ReadString("List", key, "<none>"), "") << key;

  // Burn the CD folder to an ISO image, list it, and take it off again.
  const QString iso = root + "cd.iso";
  QString log;
  // xorriso in mkisofs emulation, with Rock Ridge (-R) and Joliet (-J) names.
  ASSERT_TRUE(RunTool("xorriso", {"-as", "mkisofs", "-R", "-J", "-V", "BRINMORA", "-o", iso, cd}, &log))
      << log.toStdString();
  QString listing;
  ASSERT_TRUE(RunTool("xorriso", {"-indev", iso, "-find", "/", "-type", "f"}, &listing));
  QStringList onDisc;
  for (const QString& line : listing.split(u'\n')) {
    // Each listed file comes as a quoted path. For example, "'/App.ini'" has 10 characters, and
    // mid(2, 7) drops the quote and slash in front and the closing quote, leaving "App.ini".
    if (line.startsWith(u'\'')) onDisc.append(line.mid(2, line.size() - 3));
  }
  onDisc.sort();
  EXPECT_EQ(onDisc, cdFiles) << listing.toStdString();
  const QString disc = root + "disc";
  ASSERT_TRUE(RunTool("xorriso", {"-osirrox", "on", "-indev", iso, "-extract", "/", disc}, &log))
      << log.toStdString();
  EXPECT_EQ(FilesBelow(disc + "/"), cdFiles);

  // Play it from a read-only folder that the mount table calls a CD.
  QDirIterator folders(disc, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  QStringList all = {disc};
  while (folders.hasNext()) all.append(folders.next());
  // Only the folders lose write permission, the disc root included, so the program cannot create,
  // delete or rename anything in them.
  for (const QString& folder : all) QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                                     QFileDevice::ReadOther | QFileDevice::ExeOther);
  const QString mountInfo = root + "mountinfo";
  // A mount table with / read-write on ext4 and the disc folder read-only on iso9660 from
  // /dev/sr0.
  MakeFile(mountInfo, "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                      "40 22 11:0 / " + disc.toUtf8() + " ro,relatime shared:20 - iso9660 /dev/sr0 ro\n");
  ProgramRun run(disc);
  FolderWatch watch(disc);
  ASSERT_TRUE(watch.IsValid());
  // Start copies the environment when it is called, so the variable only needs to be set around
  // the start.
  qputenv("BRINMORA_MOUNTINFO", mountInfo.toUtf8());
  const bool started = run.Start({"/autostart"});
  qunsetenv("BRINMORA_MOUNTINFO");
  ASSERT_TRUE(started);

  QStringList events;
  // Polls every 100 ms for up to 30 s, until the second picture of Spring1 has been opened, which
  // means the show has advanced.
  for (int waited = 0; waited < 300 && !events.contains("OPEN SlideShow/春/IMG/Spring1/2.png"); ++waited) {
    QThread::msleep(100);
    events += watch.Drain();
  }
  ASSERT_TRUE(run.StopWith(SIGTERM)) << run.Output().toStdString();
  events += watch.Drain();
  EXPECT_TRUE(events.contains("OPEN SlideShow/春/IMG/Spring1/1.png")) << events.join("\n").toStdString();
  EXPECT_TRUE(events.contains("OPEN SlideShow/春/IMG/Spring1/2.png")) << events.join("\n").toStdString();
  // Any write at all inside the played folder fails the test, and the file set must be unchanged
  // afterwards.
  EXPECT_EQ(events.filter(QRegularExpression("^WRITE")), QStringList()) << run.Output().toStdString();
  EXPECT_EQ(FilesBelow(disc + "/"), cdFiles);
}

}  // namespace
