/*
 * Creates the CD work folder and hands control between the parent program and its work copies.
 * CreateWorkFolder makes all its refusals first, then builds Work/CD. It copies the files named by
 * WorkFolderFileList and then the optional carried runtime with its qt.conf. Next it makes the
 * chosen slideshow folders and catalog, and last writes Work.ini, whose ParentName
 * CdSourceProgramFolder later reads. InsertRecentWorkFolder keeps the recent list, and
 * OpenWorkFolder and SwitchToParent start the other program through ShellLauncher.
 */
#include "cdmaking/WorkFolder.h"

#include <QFileInfo>

#include "cdmaking/CdMakingTexts.h"
#include "cdmaking/ShellLauncher.h"
#include "library/AppSettings.h"
#include "library/DataFolderFiles.h"
#include "library/LibraryPaths.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/ProgressWindow.h"
#include "platform/TextFile.h"
#include "platform/UserDialogs.h"

namespace {

// The help page takes the place of a compiled help file on this platform.
const QString kHelpFileName = QStringLiteral("Brinmoraヘルプ.html");

// Whitespace-only input such as "  " counts as blank.
bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

}  // namespace

QString WorkFolderPath(const QString& location, const QString& name) {
  return WithTrailingSeparator(location) + name;
}

QString WorkCopyProgramPath(const QString& workFolder, const QString& programFileName) {
  return WithTrailingSeparator(workFolder) + kCdFolderName + kPathSeparator + programFileName;
}

QStringList WorkFolderFileList(const QString& programFileName, const QStringList& slideshows) {
  // These five entries are the companions. CreateWorkFolder calls this with no slideshows to get
  // exactly this list and decide which files come from CompanionPath.
  QStringList files = {programFileName, programFileName + QStringLiteral(".manifest"),
                       QStringLiteral("autorun.inf"), QStringLiteral("ReadMe.txt"), kHelpFileName};
  if (slideshows.isEmpty()) return files;
  const QString root = SlideshowRoot(QString());
  for (const QString& name : slideshows) {
    for (const QString& file : {kFolderListName, kBgmListName, kSlideIniName})
      files.append(root + name + kPathSeparator + file);
  }
  // App.ini is copied only when slideshows are chosen; otherwise the function returns early above.
  files.append(QStringLiteral("App.ini"));
  return files;
}

WorkFolderOutcome CreateWorkFolder(const WorkFolderRequest& request, const WorkFolderSource& source,
                                   UserDialogs& dialogs, QString* workFolderOut) {
  const bool noLocation = IsBlank(request.Location);
  const bool noName = IsBlank(request.Name);
  if (noLocation || noName) {
    dialogs.ShowInformation(noLocation && noName ? kWorkBothEmptyText
                            : noName             ? kWorkNameEmptyText
                                                 : kWorkLocationEmptyText);
    return WorkFolderOutcome::FieldsMissing;
  }
  const QString workFolder = WorkFolderPath(request.Location, request.Name);
  // The path is given out before the exists check, so the caller has it even when the result is
  // FolderExists.
  if (workFolderOut) *workFolderOut = workFolder;
  if (QFileInfo::exists(workFolder)) {
    dialogs.ShowInformation(WorkFolderExistsText(workFolder));
    return WorkFolderOutcome::FolderExists;
  }
  // Every refusal comes before anything is made: a folder left behind would
  // turn the user's next try with the same name into "already exists".
  QStringList chosen;
  if (request.UseSlideshows) {
    for (const QString& name : request.CheckedSlideshows) {
      // Invalid names are dropped without a message; if every name is dropped, it is treated as
      // nothing checked.
      if (IsValidSlideshowName(name)) chosen.append(name);
    }
    if (chosen.isEmpty()) {
      dialogs.ShowInformation(kWorkNoSlideshowCheckedText);
      return WorkFolderOutcome::Stopped;
    }
  }
  const QString cdFolder = WithTrailingSeparator(workFolder) + kCdFolderName + kPathSeparator;
  if (!CreateFolder(cdFolder)) {
    dialogs.ShowInformation(kWorkCannotCreateText);
    return WorkFolderOutcome::Stopped;
  }
  // Saving before copying makes the copies hold the current slideshow and settings.
  if (request.UseSlideshows && source.SaveCurrentSlideshowAndSettings) source.SaveCurrentSlideshowAndSettings();

  const QString programFileName = NamePart(source.ProgramFilePath);
  const QStringList companions = WorkFolderFileList(programFileName, {});
  for (const QString& file : WorkFolderFileList(programFileName, chosen)) {
    // Companions may live apart from the store, in an installed program. Slideshow files and
    // App.ini always come from ProgramFolder.
    const QString from = source.CompanionPath && companions.contains(file) ? source.CompanionPath(file)
                                                                            : source.ProgramFolder + file;
    const QString to = cdFolder + file;
    // Absent files, such as a missing manifest or list, are skipped without a message.
    if (!FileExists(from)) continue;
    if (!CreateFolder(ParentPart(to))) continue;
    CopyFileNoOverwrite(from, to, dialogs);
    dialogs.ProcessPendingMessages();
  }

  if (source.BundleFiles) {
    // The window opens and messages are processed before the gather, so the window is drawn while
    // ldd runs.
    if (source.Progress) source.Progress->Open(kCdBundleProgressTitle, kCdBundleGatherText, true);
    dialogs.ProcessPendingMessages();
    const QList<CdBundleFile> bundle = source.BundleFiles();
    if (source.Progress) {
      source.Progress->SetText(kCdBundleCopyText);
      // One bar step per file: 120 files advance the bar from 1 to 120.
      source.Progress->SetBarMaximum(static_cast<int>(bundle.size()));
    }
    int copied = 0;
    for (const CdBundleFile& file : bundle) {
      const QString to = cdFolder + file.Target;
      // If the target folder cannot be made, that file is skipped, but the bar still advances.
      if (CreateFolder(ParentPart(to))) CopyFileNoOverwrite(file.Source, to, dialogs);
      if (source.Progress) source.Progress->SetBarValue(++copied);
      dialogs.ProcessPendingMessages();
    }
    // qt.conf is written only when something was carried, so a copy without a runtime keeps using
    // the system's Qt.
    if (!bundle.isEmpty()) ReplaceFileContents(cdFolder + kBundledQtConfName, BundledQtConf());
    if (source.Progress) source.Progress->Close();
  }

  if (request.UseSlideshows) {
    // Each chosen slideshow gets its folder even without stored lists, so
    // the copy lists it.
    for (const QString& name : chosen) CreateFolder(SlideshowFolderPath(cdFolder, name));
    // The catalog lists the chosen names in the order they were checked.
    WriteTextLines(SlideshowCatalogPath(cdFolder), chosen);
  }

  IniFile workIni(WithTrailingSeparator(workFolder) + kWorkIniName);
  workIni.WriteString(QStringLiteral("Work"), QStringLiteral("ParentName"), source.ProgramFilePath);
  // Both the save result and the file's presence are checked, because later steps find the parent
  // only through this file.
  if (!workIni.Save() || !FileExists(workIni.Path())) {
    dialogs.ShowInformation(kWorkFilesFailedText);
    return WorkFolderOutcome::Stopped;
  }
  return WorkFolderOutcome::Created;
}

QStringList InsertRecentWorkFolder(QStringList folders, const QString& folder) {
  folders.removeAll(folder);
  // For example, inserting B into [A, B, C] gives [B, A, C]; the list is then cut to
  // kRecentWorkFolderKeys entries.
  folders.prepend(folder);
  while (folders.size() > kRecentWorkFolderKeys) folders.removeLast();
  return folders;
}

bool OpenWorkFolder(const QString& workFolder, const QString& programFileName, UserDialogs& dialogs,
                    ShellLauncher& shell) {
  const QString target = WorkCopyProgramPath(workFolder, programFileName);
  // A missing copy returns false without asking anything.
  if (!FileExists(target)) return false;
  if (!dialogs.AskYesNo(kOpenWorkFolderQuestion)) return false;
  // A copy that did not start leaves this one open.
  return shell.StartProgram(target);
}

bool SwitchToParent(const QString& parentProgramPath, UserDialogs& dialogs, ShellLauncher& shell) {
  // An empty or vanished parent path returns false without asking anything.
  if (parentProgramPath.isEmpty() || !FileExists(parentProgramPath)) return false;
  if (!dialogs.AskYesNo(kSwitchToParentQuestion)) return false;
  return shell.StartProgram(parentProgramPath);
}
