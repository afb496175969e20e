// Where the stored files live: beside the program for portable use, CD
// making and CD play; in the user's data folder for an installed program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

namespace {

// DecideProgramFolder works only on the facts struct, so each row of the table fixes one
// combination. A writable folder that is not installed keeps the program's own folder. So do
// stored files beside the program, a CD-making copy or a disc. Otherwise the per-user folder is
// used. That is XDG_DATA_HOME/brinmora when the variable is absolute, or
// Home/.local/share/brinmora when it is relative or empty. For example, "/data/u/" gives
// "/data/u/brinmora/" with no doubled slash. An installed program goes per-user even when
// writable, unless App.ini sits beside it.
TEST(ProgramFolder, TheRuleAsATable) {
  struct Case {
    const char* what;
    bool writable, holdsFiles, cdMaking, disc, installed;
    const char* xdg;
    const char* expected;
    bool perUser;
  };
  const std::vector<Case> cases = {
      {"writable folder (build, USB stick)", true, false, false, false, false, "", "/opt/b/", false},
      {"read-only folder", false, false, false, false, false, "", "/home/u/.local/share/brinmora/", true},
      {"read-only folder with App.ini beside", false, true, false, false, false, "", "/opt/b/", false},
      {"CD-making copy", false, false, true, false, false, "", "/opt/b/", false},
      {"CD or DVD", false, false, false, true, false, "", "/opt/b/", false},
      {"installed, run by root who may write there", true, false, false, false, true, "", "/home/u/.local/share/brinmora/", true},
      {"installed, App.ini put beside it on purpose", true, true, false, false, true, "", "/opt/b/", false},
      {"read-only, XDG_DATA_HOME set", false, false, false, false, true, "/data/u", "/data/u/brinmora/", true},
      {"read-only, XDG_DATA_HOME set with a slash", false, false, false, false, true, "/data/u/", "/data/u/brinmora/", true},
      {"read-only, XDG_DATA_HOME relative is ignored", false, false, false, false, true, "rel", "/home/u/.local/share/brinmora/", true},
      {"writable folder wins over XDG_DATA_HOME", true, false, false, false, false, "/data/u", "/opt/b/", false},
  };
  for (const Case& c : cases) {
    // ExecutableFolder ends in a separator, and every expected Folder ends in one too.
    ProgramFolderFacts facts;
    facts.ExecutableFolder = "/opt/b/";
    facts.ExecutableFolderWritable = c.writable;
    facts.HoldsStoredFiles = c.holdsFiles;
    facts.IsCdMakingCopy = c.cdMaking;
    facts.OnOpticalDisc = c.disc;
    facts.Installed = c.installed;
    facts.XdgDataHome = c.xdg;
    facts.Home = "/home/u";
    const ProgramFolderDecision d = DecideProgramFolder(facts);
    EXPECT_EQ(d.Folder, c.expected) << c.what;
    EXPECT_EQ(d.PerUser, c.perUser) << c.what;
  }
}

// The facts come from the real folder: its files, its Work.ini and its mount.
TEST(ProgramFolder, FactsAreReadFromTheFolderAndItsMount) {
  // The second argument is mount-table text in the /proc/self/mountinfo layout, so the test
  // supplies its own mounts. The disc line mounts the temporary root's canonical path as read-only
  // iso9660. The folder lies under both the ext4 root and that mount, and the deeper iso9660 mount
  // must decide.
  QTemporaryDir root;
  QDir(root.path()).mkpath("work/CD");
  const QString folder = root.path() + "/work/CD/";
  const QString ext4 = "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n";
  const QString disc = ext4 + QStringLiteral("2 1 8:2 / %1 ro - iso9660 /dev/sr0 ro\n").arg(QDir(root.path()).canonicalPath());

  ProgramFolderFacts facts = ReadProgramFolderFacts(folder, ext4);
  EXPECT_TRUE(facts.ExecutableFolderWritable);
  EXPECT_FALSE(facts.HoldsStoredFiles);
  EXPECT_FALSE(facts.IsCdMakingCopy);
  EXPECT_FALSE(facts.OnOpticalDisc);
  EXPECT_TRUE(ReadProgramFolderFacts(folder, disc).OnOpticalDisc);

  // Either a SlideShow folder or an App.ini file marks the folder as holding stored files. The
  // folder is removed first, so the App.ini check stands on its own.
  QDir(folder).mkdir("SlideShow");
  EXPECT_TRUE(ReadProgramFolderFacts(folder, ext4).HoldsStoredFiles);
  QDir(folder).rmdir("SlideShow");
  ASSERT_TRUE(WriteTextLines(folder + "App.ini", {"[Option]"}));
  EXPECT_TRUE(ReadProgramFolderFacts(folder, ext4).HoldsStoredFiles);

  // A Work.ini with a ParentName entry, in the parent of the program's folder, marks a CD-making
  // copy.
  ASSERT_TRUE(WriteTextLines(root.path() + "/work/Work.ini", {"[Work]", "ParentName=/usr/bin/brinmora"}));
  EXPECT_TRUE(ReadProgramFolderFacts(folder, ext4).IsCdMakingCopy);

  // facts is the first reading, taken before share/brinmora existed. The share folder sits beside
  // the parent of the program folder, as /usr/share sits beside /usr/bin.
  EXPECT_FALSE(facts.Installed);
  QDir(root.path()).mkpath("work/share/brinmora");
  EXPECT_TRUE(ReadProgramFolderFacts(folder, ext4).Installed);
}

// Root may write everywhere, so the read-only cases need an ordinary user.
TEST(ProgramFolder, AReadOnlyFolderIsNotWritableAndWarnsOnce) {
  // The writable-folder check runs before the root skip, so it holds for every user. The
  // permissions are restored at the end so QTemporaryDir can delete the folder.
  QTemporaryDir root;
  const QString folder = root.path() + "/ro/";
  QDir(root.path()).mkdir("ro");
  EXPECT_TRUE(ProgramFolderWriteWarning(folder, false).isEmpty());
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
  EXPECT_FALSE(ReadProgramFolderFacts(folder, QString()).ExecutableFolderWritable);
  // The warning holds a fixed message and ends with the folder path without its trailing
  // separator. Passing true, for a disc, suppresses it.
  const QString warning = ProgramFolderWriteWarning(folder, false);
  EXPECT_TRUE(warning.contains("書き込めません")) << warning.toStdString();
  EXPECT_TRUE(warning.endsWith(root.path() + "/ro"));
  EXPECT_TRUE(ProgramFolderWriteWarning(folder, true).isEmpty());  // a disc is never written
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// ProgramDocumentPath looks in the store, then the program folder, then bin/../share/brinmora.
// When none holds the file, it still names the path beside the store. Each write adds a file at a
// higher priority, and the result moves to it.
TEST(ProgramFolder, DocumentsBesideTheStoreThenTheProgramThenTheInstalledShare) {
  QTemporaryDir root;
  const QString store = root.path() + "/store/";
  const QString bin = root.path() + "/usr/bin/";
  const QString share = root.path() + "/usr/share/brinmora/";
  for (const QString& f : {store, bin, share}) QDir().mkpath(f);
  EXPECT_EQ(ProgramDocumentPath(store, bin, "ReadMe.txt"), store + "ReadMe.txt");  // none: named beside the store
  ASSERT_TRUE(WriteTextLines(share + "ReadMe.txt", {"x"}));
  EXPECT_EQ(ProgramDocumentPath(store, bin, "ReadMe.txt"), share + "ReadMe.txt");
  ASSERT_TRUE(WriteTextLines(bin + "ReadMe.txt", {"x"}));
  EXPECT_EQ(ProgramDocumentPath(store, bin, "ReadMe.txt"), bin + "ReadMe.txt");
  ASSERT_TRUE(WriteTextLines(store + "ReadMe.txt", {"x"}));
  EXPECT_EQ(ProgramDocumentPath(store, bin, "ReadMe.txt"), store + "ReadMe.txt");
}

}  // namespace
