#pragma once
// The folder that holds the program's stored files (App.ini and SlideShow/),
// decided once at start from where the executable lies:
// - beside the executable when it is a CD-making copy, lies on a CD or DVD,
//   already holds App.ini or SlideShow/, or is in a folder the user can write
//   (a build folder, a copy on a USB stick): the portable use;
// - otherwise (installed in a read-only system folder, or installed at all:
//   share/brinmora/ beside its bin/ folder, which root can write to as well)
//   in the user's data folder, $XDG_DATA_HOME/brinmora/ or
//   ~/.local/share/brinmora/.
// The rest of the program only ever sees the folder decided here.
#include <QString>

// What the decision looks at, gathered from the file system (or made up by a
// test).
struct ProgramFolderFacts {
  QString ExecutableFolder;        // with a trailing separator
  bool ExecutableFolderWritable = false;
  bool HoldsStoredFiles = false;   // App.ini or SlideShow/ beside the executable
  bool IsCdMakingCopy = false;     // Work.ini with a ParentName one folder up
  bool OnOpticalDisc = false;      // the mount is iso9660 or udf
  bool Installed = false;          // share/brinmora/ lies beside the bin/ folder
  QString XdgDataHome;             // the variable as set (may be empty)
  QString Home;                    // the user's home folder
};

struct ProgramFolderDecision {
  QString Folder;        // with a trailing separator
  bool PerUser = false;  // true: the user's data folder, not the executable's
};

ProgramFolderDecision DecideProgramFolder(const ProgramFolderFacts& facts);

// The facts of executableFolder on this system; mountInfo is the text of
// /proc/self/mountinfo.
ProgramFolderFacts ReadProgramFolderFacts(const QString& executableFolder, const QString& mountInfo);

// The folder of the running executable, with a trailing separator.
// Needs a QCoreApplication.
QString RunningExecutableFolder();

// The store folder of the running program, decided on the first call and the
// same for the whole process; a per-user folder is created then.
// Needs a QCoreApplication.
QString RunningProgramFolder();

// The text shown once at start when the store folder cannot be written to
// (empty when it can, or when the program runs from a disc, which it never
// writes to).
QString ProgramFolderWriteWarning(const QString& programFolder, bool onOpticalDisc);
// The same for the running program.
QString RunningProgramFolderWriteWarning();

// Where a document shipped with the program (the help page, ReadMe.txt) lies:
// beside the store folder, beside the executable, or in the installed
// share/brinmora/ next to the executable's bin/ folder; the first that holds
// it. When none does, the path beside the store folder (for the message).
QString ProgramDocumentPath(const QString& programFolder, const QString& executableFolder,
                            const QString& fileName);
