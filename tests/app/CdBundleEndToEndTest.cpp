// A CD folder made with the runtime it carries: the libraries, plugins and
// fonts land below it, and the copy started from it runs on them (its own
// Qt, its own platform plugin). BRINMORA_KEEP_CD_FOLDER=<dir> makes the work folder
// there and keeps it (scripts/test-cd-elsewhere.sh plays it in a minimal
// Debian root).
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "ProgramRun.h"
#include "cdmaking/CdBundle.h"
#include "cdmaking/WorkFolder.h"
#include "platform/TextFile.h"
#include "support/FakeUserDialogs.h"
#include "support/LibraryTestFiles.h"

namespace {

QString ReadProc(qint64 pid, const char* file) {
  QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(file));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(CdBundleEndToEnd, TheCdFolderCarriesItsRuntimeAndRunsOnIt) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const QString keep = qEnvironmentVariable("BRINMORA_KEEP_CD_FOLDER");
  const QString root = keep.isEmpty() ? QFileInfo(temp.path()).canonicalFilePath() + "/" : keep + "/";
  const QString parent = root + "parent/";
  QDir().mkpath(parent);
  ASSERT_TRUE(QFile::copy(BuiltProgramPath(), parent + "brinmora"));
  QFile::setPermissions(parent + "brinmora", QFile::permissions(parent + "brinmora") | QFile::ExeOwner);
  // A slideshow of one red picture, its list naming the folder inside the CD
  // folder as a disc mounted at /cd sees it.
  MakeFile(parent + "App.ini", EncodeTextLines({"[App]", "Ver=1.3", "[SlideShow]", "LastSlideShowName=red"}));
  MakeFile(parent + "SlideShow/SlideShow.dat", EncodeTextLines({"red"}));
  MakeFile(parent + "SlideShow/red/DIR.dat", EncodeTextLines({"/cd/pics,1"}));
  MakeFile(parent + "SlideShow/red/Slide.ini", EncodeTextLines({"[Option]", "UseBGM=0", "ImgEffect=0", "SlideEffect=0"}));

  FakeUserDialogs dialogs;
  WorkFolderSource source;
  source.ProgramFolder = parent;
  source.ProgramFilePath = parent + "brinmora";
  source.BundleFiles = [&] { return GatherCdBundle(source.ProgramFilePath, nullptr); };
  QString work;
  ASSERT_EQ(CreateWorkFolder({root, "cd", true, {"red"}}, source, dialogs, &work), WorkFolderOutcome::Created);
  const QString cd = work + "/CD/";
  QImage red(800, 300, QImage::Format_RGB32);
  red.fill(Qt::red);
  QDir().mkpath(cd + "pics");
  ASSERT_TRUE(red.save(cd + "pics/red.png"));

  for (const char* file : {"brinmora", "qt.conf", "lib/libQt6Core.so.6", "lib/libQt6Widgets.so.6", "lib/libjpeg.so.62",
                           "lib/libgstreamer-1.0.so.0", "lib/qt6/plugins/platforms/libqxcb.so",
                           "lib/qt6/plugins/platforms/libqoffscreen.so", "lib/gstreamer-1.0/libgstplayback.so",
                           "share/fonts/ipagp.ttf", "share/sounds/sf2/TimGM6mb.sf2"})
    EXPECT_TRUE(QFileInfo::exists(cd + file)) << file;
  EXPECT_FALSE(QFileInfo::exists(cd + "lib/libc.so.6"));
  EXPECT_FALSE(QFileInfo::exists(cd + "lib/libX11.so.6"));
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();

  // Started from the CD folder (as a work copy here) it maps the carried Qt
  // and platform plugin, not the system's.
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.remove("LD_LIBRARY_PATH");
  program.setProcessEnvironment(env);
  program.setProcessChannelMode(QProcess::MergedChannels);
  program.start(cd + "brinmora", {});
  ASSERT_TRUE(program.waitForStarted(10000));
  QString maps;
  QDeadlineTimer deadline(30000);
  while (!deadline.hasExpired() && program.state() == QProcess::Running) {
    maps = ReadProc(program.processId(), "maps");
    if (maps.contains("libqoffscreen.so")) break;
    QThread::msleep(50);
  }
  const QString environment = ReadProc(program.processId(), "environ");
  program.kill();
  program.waitForFinished(10000);
  EXPECT_TRUE(maps.contains(cd + "lib/libQt6Core.so.6")) << maps.toStdString();
  EXPECT_TRUE(maps.contains(cd + "lib/qt6/plugins/platforms/libqoffscreen.so"));
  EXPECT_FALSE(maps.contains("/usr/lib/x86_64-linux-gnu/libQt6Core.so"));
  // It started itself once more with lib/ on the loader's path (the
  // environment it was started with shows it).
  EXPECT_TRUE(environment.contains("BRINMORA_BUNDLED_LIBRARIES=" + cd + "lib")) << environment.toStdString();
}

}  // namespace
