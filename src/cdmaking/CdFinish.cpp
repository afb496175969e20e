/*
 * Checks, when a CD-making copy closes, that every slideshow's stored folder and music lists are
 * ready for the CD, and leads the user through finishing. FinishCdMaking clears the last-play
 * position, asks the end choice, then calls CheckCdLists. CheckCdLists saves the lists and builds
 * the report through CdListReport. CdListReport runs CountCdListFindings for each slideshow in the
 * catalog, and that runs CountListFile over the slideshow's DIR.dat and BGM.dat. Folder rows are
 * also compared with their source folders in the parent program, which is found through Work.ini
 * by CdSourceProgramFolder.
 */
#include "cdmaking/CdFinish.h"

#include "cdmaking/CdMakingTexts.h"
#include "cdmaking/ShellLauncher.h"
#include "cdmaking/WorkFolder.h"
#include "library/LibraryPaths.h"
#include "library/ListFiles.h"
#include "library/SlideshowLibrary.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/UserDialogs.h"

#include <QFileInfo>
#include <QHash>

namespace {

// The source folders of the folder rows of a DIR.dat by folder name; the
// first row of a name is the one a data-folder copy takes.
QHash<QString, QString> SourceFoldersByName(const QString& dirFile) {
  QHash<QString, QString> sources;
  // Rows whose first field has no drive part are skipped. A name is the last path component, so
  // "D:\Photos\Trip\" loses its separator and is keyed as "Trip"; a later row with the same name
  // keeps the first path.
  for (const QStringList& fields : ReadListFileRecords(dirFile)) {
    const QString path = WithoutTrailingSeparator(fields.value(0));
    if (!HasDrivePart(path)) continue;
    const QString name = NamePart(path);
    if (!sources.contains(name)) sources.insert(name, path);
  }
  return sources;
}

// A data folder copied from source lacks a picture of it (a copy cut short
// by an older version, or pictures removed by hand). A source that is no
// longer there cannot be compared and lacks nothing.
bool LacksPicturesOf(const QString& dataFolder, const QString& source) {
  // Without a source path there is nothing to compare with, so an empty lookup result never
  // counts.
  if (source.isEmpty() || !FolderExists(source)) return false;
  for (const QString& picture : ListFolderImages(source, FolderContent::Images)) {
    const QFileInfo copy(WithTrailingSeparator(dataFolder) + NamePart(picture));
    // Only the file name and size are compared: a copy that is present but differs in size counts
    // as missing, and so does a copy that is absent.
    if (!copy.isFile() || copy.size() != QFileInfo(picture).size()) return true;
  }
  return false;
}

// A row counts as not copied when its first field still has a drive part. When dataFolder is
// given, a relative row also counts when its data folder lacks pictures. Its source is looked up
// by the converted field, so the lookup matches only when that field is exactly a folder name from
// the source DIR.dat.
void CountListFile(const QString& path, int& notCopied, int& notChecked, UserDialogs* dialogs,
                   const QString& dataFolder = QString(), const QHash<QString, QString>& sources = {}) {
  for (const QStringList& fields : ReadListFileRecords(path)) {
    // A line that reads as one empty field is a blank line, and it counts as nothing.
    if (fields.size() == 1 && fields[0].isEmpty()) continue;
    const QString field = fields.value(0);
    if (HasDrivePart(field)) {
      ++notCopied;
    } else if (!dataFolder.isEmpty() && LacksPicturesOf(dataFolder + NativeListPath(field),
                                                         sources.value(NativeListPath(field)))) {
      ++notCopied;
    }
    // The check mark is the second field; a row can count as both not copied and not checked, and
    // a one-field row is never counted as unchecked.
    if (fields.size() >= 2 && fields[1] == QStringLiteral("0")) ++notChecked;
    if (dialogs) dialogs->ProcessPendingMessages();
  }
}

QString CountLine(const char* label, int count) {
  // For example, a label and a count of 3 give the label followed by "3項目".
  return QString::fromUtf8(label) + QString::number(count) + QStringLiteral("項目");
}

}  // namespace

QString CdSourceProgramFolder(const QString& programFolder) {
  // Work.ini sits in the work folder, one level above the CD program folder: ".../Work/CD/"
  // becomes ".../Work/Work.ini".
  const QString workIni = ParentPart(WithoutTrailingSeparator(programFolder)) + kPathSeparator + kWorkIniName;
  if (!FileExists(workIni)) return QString();
  const QString parent = IniFile(workIni).ReadString(QStringLiteral("Work"), QStringLiteral("ParentName"), QString());
  // ParentName holds the parent executable; its folder, with a trailing separator, is the source
  // program folder. An empty key gives empty, which turns off the picture comparison.
  return parent.isEmpty() ? QString() : WithTrailingSeparator(ParentPart(parent));
}

CdListFindings CountCdListFindings(const QString& slideshowFolder, UserDialogs* dialogs,
                                   const QString& sourceSlideshowFolder) {
  CdListFindings f;
  QHash<QString, QString> sources;
  // With no source, sources stays empty and every lookup yields empty, so only drive parts and
  // check marks are counted.
  if (!sourceSlideshowFolder.isEmpty()) sources = SourceFoldersByName(sourceSlideshowFolder + kFolderListName);
  CountListFile(slideshowFolder + kFolderListName, f.FoldersNotCopied, f.FoldersNotChecked, dialogs,
                slideshowFolder + kImageDataFolderName + kPathSeparator, sources);
  // Music rows have no data folder to compare, so only drive parts and check marks count.
  CountListFile(slideshowFolder + kBgmListName, f.MusicNotCopied, f.MusicNotChecked, dialogs);
  return f;
}

QStringList CdListReport(const QString& programFolder, UserDialogs* dialogs) {
  QStringList report;
  const QString sourceProgram = CdSourceProgramFolder(programFolder);
  for (const QString& name : ReadSlideshowCatalogFile(SlideshowCatalogPath(programFolder))) {
    const QString source = sourceProgram.isEmpty() ? QString() : SlideshowFolderPath(sourceProgram, name);
    const CdListFindings f = CountCdListFindings(SlideshowFolderPath(programFolder, name), dialogs, source);
    // A slideshow without findings adds no lines, so an empty report means every slideshow passed.
    if (!f.Any()) continue;
    report.append(QStringLiteral("**") + name + QStringLiteral("**"));
    if (f.FoldersNotCopied) report.append(CountLine("フォルダリスト未コピー： ", f.FoldersNotCopied));
    if (f.FoldersNotChecked) report.append(CountLine("フォルダリスト未チェック： ", f.FoldersNotChecked));
    if (f.MusicNotCopied) report.append(CountLine("BGMリスト未コピー： ", f.MusicNotCopied));
    if (f.MusicNotChecked) report.append(CountLine("BGMリスト未チェック： ", f.MusicNotChecked));
    report.append(QString(51, u'-'));
  }
  return report;
}

bool CheckCdLists(SlideshowLibrary& library, UserDialogs& dialogs, CdFinishDialogs& finish) {
  // The report reads the stored files, so the lists and catalog on screen are saved first;
  // otherwise unsaved edits would be missed.
  library.SaveFolderList();
  library.SaveBgmList();
  library.SaveCatalog();
  const QStringList report = CdListReport(library.ProgramFolder(), &dialogs);
  if (report.isEmpty()) return true;
  finish.ShowListReport(report);
  return false;
}

bool FinishCdMaking(SlideshowLibrary& library, UserDialogs& dialogs, CdFinishDialogs& finish, ShellLauncher& shell) {
  // A finished CD starts from its beginning.
  SlideshowOptions& options = library.Options();
  // These are cleared before any answer, so they stay cleared even after Cancelled or InProgress.
  options.LastPlayName.clear();
  options.LastPlayDir.clear();
  options.LastPlayBGM.clear();

  const CdEndChoice choice = finish.AskEndOfWork();
  if (choice == CdEndChoice::Cancelled) return false;
  // A CD still in progress closes without any checks.
  if (choice == CdEndChoice::InProgress) return true;
  if (!CheckCdLists(library, dialogs, finish)) return false;
  // Answering no stops the close, so the user can still reset the options.
  if (!dialogs.AskYesNo(kFinishOptionsQuestion)) return false;
  dialogs.ShowInformation(kFinishOpenCdFolderText);
  shell.OpenFolder(WithoutTrailingSeparator(library.ProgramFolder()));
  return true;
}
