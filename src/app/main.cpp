// The program entry: the application, its Japanese texts and font, the
// windows in their creation order, then the event loop until the main window
// closes.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "engine/StartUp.h"
#include "platform/BundledRuntime.h"
#include "platform/FileNameBytes.h"
#include "platform/ProgramFolder.h"
#include "platform/RunMode.h"
#include "platform/SingleInstance.h"
#include "ui/AppFont.h"
#include "ui/ProgramIcon.h"
#include "ui/QtUserDialogs.h"
#include "ui/CdMakingUi.h"
#include "ui/TerminationSignals.h"
#include "ui/TfrmAbout.h"
#include "ui/TfrmCDMakeCheck.h"
#include "ui/TfrmCDMakeClose.h"
#include "ui/TfrmDisplay.h"
#include "ui/TfrmImport.h"
#include "ui/TfrmMain.h"
#include "ui/TfrmProgress.h"
#include "ui/TfrmSlideShow.h"
#include "ui/TfrmWork.h"

int main(int argc, char** argv) {
  // A CD folder may carry its own libraries, plugins and fonts.
  UseBundledRuntime(argv);
  TerminationSignals::InstallHandlers();
  QApplication app(argc, argv);
  QApplication::setApplicationName(kApplicationTitle);
  QApplication::setWindowIcon(ProgramIcon());

  // Qt's own dialog buttons in Japanese, where the translations are installed.
  QTranslator qtTexts;
  if (qtTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                   QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTexts);
  AddCarriedFonts(RunningExecutableFolder() + QStringLiteral("share/fonts"));
  InstallAppFont();

  // Folders named on the command line keep their names' bytes (QApplication
  // has already taken its own options out of argv).
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << DecodeFileName(QByteArray(argv[i]));

  // A second start on the same folder hands its arguments to the running
  // copy and ends before it reads or writes anything.
  // A copy playing from a disc writes nothing, not even a lock.
  SingleInstance onlyCopy(RunningProgramFolder());
  if (DecideRunMode(RunningProgramFolder()).Mode != RunMode::CdPlay &&
      onlyCopy.Claim(arguments) == SingleInstance::Outcome::HandedOver)
    return 0;

  // A store that cannot be written loses every change: said once, before
  // any work is done.
  const QString writeWarning = RunningProgramFolderWriteWarning();
  if (!writeWarning.isEmpty()) QtUserDialogs().ShowError(writeWarning);

  TfrmMain frmMain;
  frmMain.StartUpSequence(arguments);
  // From here a signal answers message boxes, so one shown by the first slide
  // of an automatic start does not hold the start-up; the close itself waits
  // until the windows are made.
  TerminationSignals closeOnSignal;
  closeOnSignal.Watch(&frmMain);
  TfrmAbout frmAbout(&frmMain);
  TfrmWork frmWork(&frmMain);
  TfrmImport frmImport(&frmMain);
  frmMain.UseDialogs(&frmAbout, &frmImport);
  TfrmProgress frmProgress(&frmMain);
  TfrmCDMakeClose frmCDMakeClose(&frmMain);
  TfrmDisplay frmDisplay;
  frmMain.DisplayWindowCreated(&frmDisplay);
  TfrmSlideShow frmSlideShow(&frmMain);
  TfrmCDMakeCheck frmCDMakeCheck(&frmMain);
  frmMain.CdMaking().UseDialogs(&frmWork, &frmCDMakeClose, &frmCDMakeCheck);

  closeOnSignal.CloseWhenAsked();
  frmMain.show();
  onlyCopy.SetHandOver([&frmMain](const QStringList& later) { frmMain.HandOver(later); });
  return app.exec();
}
