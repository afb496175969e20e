/*
 * Decides where the program keeps its stored files. ReadProgramFolderFacts gathers facts about the
 * executable's folder from the file system, the environment and the mount table text, and
 * DecideProgramFolder turns those facts into either that folder or a per-user data folder.
 * DecideOnce caches the decision in a function-local static, so the facts are read and the
 * per-user folder is created on the first call only. The Running* functions all read that one
 * cached decision, while ProgramDocumentPath searches a fixed order of places for a shipped
 * document.
 */
#include "platform/ProgramFolder.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/MountInfo.h"
#include "platform/Paths.h"
#include "platform/RunMode.h"

namespace {

const QString kStoreFolderName = QStringLiteral("brinmora");

// Needs both write and search permission on the folder. An empty encoded name gives false without
// calling access.
bool IsWritableFolder(const QString& folder) {
  const QByteArray path = QFile::encodeName(WithoutTrailingSeparator(folder));
  return !path.isEmpty() && ::access(path.constData(), W_OK | X_OK) == 0;
}

// The XDG base directory rule: a relative or empty $XDG_DATA_HOME is ignored.
QString UserDataHome(const QString& xdgDataHome, const QString& home) {
  // For example, "/data" is used as it is, while "data" or "" falls back to the home folder plus
  // .local/share.
  if (xdgDataHome.startsWith(kPathSeparator)) return xdgDataHome;
  return JoinPath(home, QStringLiteral(".local/share"));
}

// <prefix>/share/brinmora/ for a program in <prefix>/bin/.
QString InstalledShareFolder(const QString& executableFolder) {
  // The trailing separator is dropped first so that the parent part is the prefix. For example,
  // "/opt/x/bin/" gives "/opt/x" joined with share/ and the store folder name.
  return JoinPath(ParentPart(WithoutTrailingSeparator(executableFolder)), QStringLiteral("share/brinmora"));
}

}  // namespace

ProgramFolderDecision DecideProgramFolder(const ProgramFolderFacts& facts) {
  ProgramFolderDecision decision;
  // Any one of these keeps the store beside the executable. A writable folder counts only when no
  // installed share folder exists, so an install that root can write to still goes per-user.
  if (facts.IsCdMakingCopy || facts.OnOpticalDisc || facts.HoldsStoredFiles ||
      (facts.ExecutableFolderWritable && !facts.Installed)) {
    decision.Folder = WithTrailingSeparator(facts.ExecutableFolder);
    return decision;
  }
  // For example, with $XDG_DATA_HOME unset and a home of /home/a, this gives /home/a/.local/share/
  // plus the store folder name and a trailing separator.
  decision.PerUser = true;
  decision.Folder = WithTrailingSeparator(JoinPath(UserDataHome(facts.XdgDataHome, facts.Home), kStoreFolderName));
  return decision;
}

ProgramFolderFacts ReadProgramFolderFacts(const QString& executableFolder, const QString& mountInfo) {
  ProgramFolderFacts facts;
  facts.ExecutableFolder = WithTrailingSeparator(executableFolder);
  facts.ExecutableFolderWritable = IsWritableFolder(facts.ExecutableFolder);
  // Only existence is checked, so a SlideShow entry of any kind counts.
  facts.HoldsStoredFiles = QFile::exists(facts.ExecutableFolder + QStringLiteral("App.ini")) ||
                           QFile::exists(facts.ExecutableFolder + QStringLiteral("SlideShow"));
  // Only the mode is used. The executable folder and the mountinfo text decide it.
  const RunMode mode = DecideRunMode(facts.ExecutableFolder, mountInfo).Mode;
  facts.IsCdMakingCopy = mode == RunMode::CdMaking;
  facts.OnOpticalDisc = mode == RunMode::CdPlay;
  // The share folder must be a directory; a file with that name does not count.
  facts.Installed = QFileInfo(InstalledShareFolder(facts.ExecutableFolder)).isDir();
  facts.XdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
  facts.Home = QDir::homePath();
  return facts;
}

QString RunningExecutableFolder() {
  return WithTrailingSeparator(QCoreApplication::applicationDirPath());
}

namespace {

struct RunningDecision {
  ProgramFolderDecision Decision;
  bool OnOpticalDisc = false;
};

// A function-local static is initialised once, under the language's thread-safe rule. Later
// changes to the environment or the file system do not alter the decision.
const RunningDecision& DecideOnce() {
  static const RunningDecision running = [] {
    RunningDecision r;
    const ProgramFolderFacts facts = ReadProgramFolderFacts(RunningExecutableFolder(), ReadSystemMountInfo());
    r.Decision = DecideProgramFolder(facts);
    r.OnOpticalDisc = facts.OnOpticalDisc;
    // Only the per-user folder is created, because the portable folder is the executable's own and
    // already exists.
    if (r.Decision.PerUser) CreateFolder(r.Decision.Folder);
    return r;
  }();
  return running;
}

}  // namespace

QString RunningProgramFolder() { return DecideOnce().Decision.Folder; }

QString ProgramFolderWriteWarning(const QString& programFolder, bool onOpticalDisc) {
  // Writability is checked at each call rather than taken from the cached facts, and a disc always
  // gives an empty string.
  if (onOpticalDisc || IsWritableFolder(programFolder)) return QString();
  return QStringLiteral("次のフォルダに書き込めません。\r"
                        "スライドショーや設定の変更は保存されません。\r\r") +
         WithoutTrailingSeparator(programFolder);
}

QString RunningProgramFolderWriteWarning() {
  // Both values come from the same cached decision, so the folder and the disc flag agree.
  return ProgramFolderWriteWarning(DecideOnce().Decision.Folder, DecideOnce().OnOpticalDisc);
}

// Tried in order: the store folder, the executable folder, then the installed share folder. An
// empty executableFolder skips the last two.
QString ProgramDocumentPath(const QString& programFolder, const QString& executableFolder,
                            const QString& fileName) {
  const QString besideStore = JoinPath(programFolder, fileName);
  if (FileExists(besideStore)) return besideStore;
  if (!executableFolder.isEmpty()) {
    const QString besideProgram = JoinPath(executableFolder, fileName);
    if (FileExists(besideProgram)) return besideProgram;
    const QString installed = JoinPath(InstalledShareFolder(executableFolder), fileName);
    if (FileExists(installed)) return installed;
  }
  return besideStore;
}
