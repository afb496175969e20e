/*
 * Runs program start. It parses the command line into an autostart request or a set of folders to
 * play, decides the run mode, reads the settings, builds the catalog of slideshows whose folders
 * exist and loads the first slideshow. RunStartUpSequence calls these steps in order and carries
 * their results in a StartUpContext. The name the catalog picks is the one LoadStartUpSlideshow
 * loads, and an older settings version sends that load through LegacyListMigration. A disc being
 * made never autostarts or plays command-line folders, and a played disc skips the migration.
 */
#include "engine/StartUp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "library/LibraryPaths.h"
#include "library/LibraryTexts.h"
#include "library/ListFiles.h"
#include "library/SlideshowLibrary.h"
#include "platform/Paths.h"
#include "platform/Random.h"

namespace {

// A name counts only if it passes IsValidSlideshowName and its folder exists under the program
// folder.
bool SlideshowFolderExists(const QString& programFolder, const QString& name) {
  return IsValidSlideshowName(name) && FolderExists(SlideshowFolderPath(programFolder, name));
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
  CommandLine c;
  // Only an exact first argument of /autostart asks for an automatic start. The second argument,
  // if present, names the slideshow, and later arguments are ignored.
  c.AutoStart = !arguments.isEmpty() && arguments[0] == QStringLiteral("/autostart");
  if (c.AutoStart && arguments.size() >= 2) {
    c.HasSlideshowName = true;
    c.SlideshowName = arguments[1];
  }
  // An autostart request never collects play folders.
  if (c.AutoStart) return c;
  for (const QString& argument : arguments) {
    const QFileInfo info(argument);
    QString folder;
    // A picture file stands for its folder, so two files from one folder give that folder once.
    // Arguments that are neither a folder nor a file are skipped.
    if (info.isDir()) folder = info.absoluteFilePath();
    else if (info.isFile()) folder = info.absolutePath();
    else continue;
    folder = WithoutTrailingSeparator(QDir::cleanPath(folder));
    // Paths are normalised before this duplicate check, which is case-sensitive and keeps the
    // order in which folders were first seen.
    if (!c.PlayFolders.contains(folder)) c.PlayFolders.append(folder);
  }
  return c;
}

bool ShouldPlayCommandLineFolders(const CommandLine& commandLine, RunMode mode) {
  return !commandLine.PlayFolders.isEmpty() && mode != RunMode::CdMaking;
}

QString ProgramFolderStatusText(const QString& programFolderWithoutSeparator) {
  return QStringLiteral("プログラムの場所： ") + programFolderWithoutSeparator;
}

CatalogFill FillSlideshowCatalog(const QString& programFolder, RunMode mode, const QString& lastSlideShowName) {
  CatalogFill fill;
  for (const QString& name : ReadSlideshowCatalogFile(SlideshowCatalogPath(programFolder))) {
    // Catalog names whose folder is missing or whose name is invalid are dropped.
    if (SlideshowFolderExists(programFolder, name)) fill.Names.append(name);
  }
  fill.LastSlideShowName = lastSlideShowName;
  if (!fill.Names.isEmpty()) {
    // Matched ignoring case, loaded with the spelling of the folder's own name.
    const qsizetype found = fill.Names.indexOf(lastSlideShowName);
    // The exact match wins, then the first case-insensitive match, then the first name. With names
    // Trip and Home, a stored home loads Home. An empty catalog keeps the stored name.
    qsizetype match = found;
    for (qsizetype i = 0; match < 0 && i < fill.Names.size(); ++i) {
      if (fill.Names[i].compare(lastSlideShowName, Qt::CaseInsensitive) == 0) match = i;
    }
    fill.LastSlideShowName = fill.Names[match < 0 ? 0 : match];
  }
  // A played disc always opens its first slideshow. With fewer than two names the tab is hidden
  // and the buttons shown; with two or more the buttons are hidden.
  if (mode == RunMode::CdPlay) {
    if (!fill.Names.isEmpty()) fill.LastSlideShowName = fill.Names.first();
    fill.HideSlideshowTab = fill.Names.size() < 2;
    fill.HideSlideshowButtons = !fill.HideSlideshowTab;
  }
  return fill;
}

void LegacyListMigration(SlideshowLibrary& library, const QString& lastSlideShowName) {
  // A disc is read-only: its lists stay where they are.
  if (library.Mode() == RunMode::CdPlay) {
    library.LoadSlideshow(lastSlideShowName);
    return;
  }
  const QString programFolder = library.ProgramFolder();
  const QString oldFolderList = programFolder + kFolderListName;
  const QString oldBgmList = programFolder + kBgmListName;
  // Without either old list there is nothing to move.
  if (!QFileInfo::exists(oldFolderList) && !QFileInfo::exists(oldBgmList)) {
    library.LoadSlideshow(lastSlideShowName);
    return;
  }
  const QString folder = WithoutTrailingSeparator(SlideshowFolderPath(programFolder, kLegacySlideshowName));
  // An existing legacy folder is left untouched, and the empty name is loaded.
  if (QFileInfo::exists(folder)) {
    library.LoadSlideshow(QString());
    return;
  }
  CreateFolder(folder);
  int moved = 0;
  for (const QString& file : {oldFolderList, oldBgmList}) {
    // A list counts as moved only when its rename succeeds.
    if (QFileInfo::exists(file) && QFile::rename(file, folder + kPathSeparator + NamePart(file))) ++moved;
  }
  // The old options file does not fit the new layout and is dropped.
  const QString oldOptions = programFolder + kSlideIniName;
  if (QFileInfo::exists(oldOptions)) QFile::remove(oldOptions);

  if (moved > 0) {
    library.LoadSlideshow(kLegacySlideshowName);
    return;
  }
  // When nothing moved, the newly made folder is removed and the empty name is loaded.
  if (QFileInfo::exists(folder)) QDir().rmdir(folder);
  library.LoadSlideshow(QString());
}

void LoadStartUpSlideshow(SlideshowLibrary& library, const CommandLine& commandLine,
                          const QString& settingsVersion, const QString& lastSlideShowName) {
  // Autostart with a name skips the version check and the migration. Autostart without a name
  // takes the normal path.
  if (commandLine.AutoStart && commandLine.HasSlideshowName) {
    // A name that is not a slideshow folder of the library loads nothing.
    if (SlideshowFolderExists(library.ProgramFolder(), commandLine.SlideshowName)) {
      library.LoadSlideshow(commandLine.SlideshowName);
    }
    return;
  }
  // Any settings version other than the current one goes through the migration.
  if (settingsVersion != kCurrentSettingsVersion) {
    LegacyListMigration(library, lastSlideShowName);
    return;
  }
  library.LoadSlideshow(lastSlideShowName);
}

bool ShouldAutoStart(const AppSettings& settings, const CommandLine& commandLine, RunMode mode) {
  return (settings.AutoStart || commandLine.AutoStart) && mode != RunMode::CdMaking;
}

StartUpContext RunStartUpSequence(StartUpWindow& window, SlideshowLibrary& library, const QStringList& arguments,
                                  const std::optional<QString>& mountInfo) {
  StartUpContext context;
  context.ProgramFolder = library.ProgramFolder();
  context.Arguments = ParseCommandLine(arguments);

  window.CreateWorkingObjects();
  // The run mode is set on the library before the catalog is filled or any slideshow is loaded.
  context.RunMode =
      mountInfo ? DecideRunMode(context.ProgramFolder, *mountInfo) : DecideRunMode(context.ProgramFolder);
  library.SetRunMode(context.RunMode.Mode);
  // The window stays not ready while it is arranged, and becomes ready again before the catalog is
  // filled.
  window.SetReady(false);
  context.Settings = ReadAppSettings(context.ProgramFolder);
  window.ApplyRunMode(context);
  ReseedRandom();
  window.ArrangeOptionsPage();
  window.BuildFilterTables();
  window.CollapseAndPlace(context.RunMode.Mode);
  window.SetReady(true);
  window.ShowProgramFolder(WithoutTrailingSeparator(context.ProgramFolder));

  // This step follows ReadAppSettings because it needs the stored last name. Its chosen name is
  // the one loaded below.
  context.Catalog =
      FillSlideshowCatalog(context.ProgramFolder, context.RunMode.Mode, context.Settings.LastSlideShowName);
  library.SetCatalog(context.Catalog.Names);
  window.ApplyCatalog(context.Catalog);

  LoadStartUpSlideshow(library, context.Arguments, context.Settings.Ver, context.Catalog.LastSlideShowName);
  return context;
}
