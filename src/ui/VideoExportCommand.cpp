/*
 * Adds a video export entry to the File menu and runs the export it triggers. The run asks for the
 * output path, size, frame rate, music and labels, and confirms any overwrite. It builds a
 * VideoExportRequest that includes the rows selected in the folder and BGM lists, then runs
 * ExportVideo with a GStreamer encoder and audio opener. While it runs, a modal progress window
 * shows the bar and time left, and its cancel flag is returned through the progress callback to
 * stop the export. The outcome ends in an information or error box carrying the skipped-items
 * report, shortened to a fixed number of lines.
 */
#include "ui/VideoExportCommand.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "export/ExportProgress.h"
#include "export/ExportTexts.h"
#include "export/GstAudioDecoder.h"
#include "export/GstVideoEncoder.h"
#include "export/VideoExport.h"
#include "library/SlideshowLibrary.h"
#include "ui/MainMenu.h"
#include "ui/OptionsPanel.h"
#include "ui/QtUserDialogs.h"
#include "ui/TfrmProgress.h"
#include "ui/TfrmVideoExport.h"

namespace {

// Lines of the report shown in the closing message; the rest is counted.
constexpr int kReportLinesShown = 15;

// Selected top-level rows are sorted so the request lists them in list order, whatever order
// selectedItems returns; no selection gives an empty list.
QList<int> SelectedRows(QTreeWidget* list) {
  QList<int> rows;
  for (QTreeWidgetItem* item : list->selectedItems()) rows << list->indexOfTopLevelItem(item);
  std::sort(rows.begin(), rows.end());
  return rows;
}

// The progress window of the export: the program's progress window with a
// cancel button. It is modal, so the export's event processing keeps the
// windows painted without letting other commands in.
class ExportProgressWindow final : public TfrmProgress {
 public:
  explicit ExportProgressWindow(QWidget* parent) : TfrmProgress(parent) {
    setObjectName(QStringLiteral("frmVideoExportProgress"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(313, 140);
    // The label starts with the line for no progress after zero seconds.
    lblTimeLeft = new QLabel(ExportProgressLine(0, 0), this);
    lblTimeLeft->setObjectName(QStringLiteral("lblTimeLeft"));
    lblTimeLeft->setAccessibleName(QStringLiteral("進み具合と残り時間"));
    layout()->addWidget(lblTimeLeft);
    btnCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    layout()->addWidget(btnCancel);
    static_cast<QVBoxLayout*>(layout())->setAlignment(btnCancel, Qt::AlignRight);
    // Only a flag is set here; the export's progress callback reads it and returns false to stop.
    connect(btnCancel, &QPushButton::clicked, this, [this] { cancelled = true; });
  }
  // Closing the window counts as a cancel too.
  void reject() override { cancelled = true; }

  // The bar, the percentage and the time left, from the film done so far.
  void ShowProgress(double fraction) {
    // The fraction runs from 0 to 1 and is truncated to a whole percent; for example, 0.456 gives
    // 45.
    ProgressBar1->setValue(static_cast<int>(fraction * 100));
    // Elapsed milliseconds become seconds; for example, 12500 ms gives 12.5.
    const QString line = ExportProgressLine(fraction, static_cast<double>(clock.elapsed()) / 1000.0);
    // The label is set only when its text changes, which spares a repaint on each progress call.
    if (line != lblTimeLeft->text()) lblTimeLeft->setText(line);
  }

  QLabel* lblTimeLeft;
  QPushButton* btnCancel;
  // The clock is started by the command just before encoding begins, so the time left is measured
  // from then.
  QElapsedTimer clock;
  bool cancelled = false;
};

QString SuggestedPath(const SlideshowLibrary& library) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
  // The home folder is used when the platform has no Movies folder or it does not exist; with no
  // Movies folder, a slideshow named Trip gives "<home>/Trip.mp4".
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  return folder + QLatin1Char('/') + library.CurrentName() + QStringLiteral(".mp4");
}

QString WithReport(QString text, const QStringList& report) {
  if (report.isEmpty()) return text;
  text += QStringLiteral("\r\r") + kExportSkippedHeader;
  // Report lines are joined with carriage returns; with 20 lines, 15 are shown and the remaining 5
  // are counted on a closing line.
  for (int i = 0; i < report.size() && i < kReportLinesShown; ++i) text += QLatin1Char('\r') + report[i];
  if (report.size() > kReportLinesShown) text += QStringLiteral("\r(ほか %1 件)").arg(report.size() - kReportLinesShown);
  return text;
}

}  // namespace

void InstallVideoExportCommand(const MainWindowParts& parts) {
  QMainWindow* window = &parts.Window;
  MainMenuActions& menu = parts.Menu;
  auto* action = new QAction(kExportMenuCaption, window);
  action->setObjectName(QStringLiteral("mnVideoExport"));
  const QList<QAction*> items = menu.mnFile->actions();
  const int at = static_cast<int>(items.indexOf(menu.mnImportList));
  // The entry goes right after the list import; if that item is missing or last, before is null
  // and insertAction appends at the end.
  QAction* before = at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr;
  menu.mnFile->insertAction(before, action);
  // The run mode hides the list import in CD-play mode; the export follows it.
  QAction* import = menu.mnImportList;
  // The changed signal fires on any change to the import action, and each time the export entry
  // copies its visibility.
  QObject::connect(import, &QAction::changed, action, [import, action] { action->setVisible(import->isVisible()); });
  SlideshowLibrary* library = &parts.Library;
  // The enabled state is worked out again every time the File menu opens, so it follows loading
  // and closing of slideshows.
  QObject::connect(menu.mnFile, &QMenu::aboutToShow, action,
                   [library, action] { action->setEnabled(library->HasCurrentSlideshow()); });
  QObject::connect(action, &QAction::triggered, window, [parts] { RunVideoExportCommand(parts); });
}

void RunVideoExportCommand(const MainWindowParts& parts) {
  QMainWindow* window = &parts.Window;
  SlideshowLibrary& library = parts.Library;
  // These conditions are checked again because the command can also be run without going through
  // the menu.
  if (library.Mode() == RunMode::CdPlay || !library.HasCurrentSlideshow()) return;
  // The dialog's size choices depend on the screen; 1920x1080 is used when the window has no
  // screen.
  const QSize monitor = window->screen() != nullptr ? window->screen()->size() : QSize(1920, 1080);
  TfrmVideoExport dialog(monitor, SuggestedPath(library), window);
  if (dialog.exec() != QDialog::Accepted) return;
  const VideoExportChoice choice = dialog.Choice();
  QtUserDialogs boxes(window);
  // Answering No to the overwrite question ends the command with nothing written.
  if (QFileInfo::exists(choice.Path) &&
      !boxes.AskYesNo(QStringLiteral("%1 は既にあります。\r上書きしますか？").arg(choice.Path)))
    return;

  VideoExportRequest request;
  request.OutputPath = choice.Path;
  request.Width = choice.Size.width();
  request.Height = choice.Size.height();
  request.Fps = choice.Fps;
  request.WithMusic = choice.Music;
  request.WithLabels = choice.Labels;
  request.SelectedFolderRows = SelectedRows(parts.Tabs.lvDirList);
  request.SelectedBgmRows = SelectedRows(parts.Tabs.lvBGMList);

  ExportProgressWindow progress(window);
  progress.ShowWork(kExportDialogTitle, kExportProgressText, true);
  progress.clock.start();
  // Events are processed once so the progress window paints before encoding takes over the thread.
  QApplication::processEvents();
  GstVideoEncoder encoder;
  const VideoExportResult result =
      ExportVideo(library, request, encoder, OpenGstAudioFile, [&progress](double fraction) {
        progress.ShowProgress(fraction);
        QApplication::processEvents();
        return !progress.cancelled;
      });
  // The progress window is hidden before any closing message box appears over the main window.
  progress.hide();

  switch (result.Outcome) {
    case VideoExportOutcome::Done:
      boxes.ShowInformation(WithReport(kExportDone.arg(choice.Path), result.Report));
      break;
    case VideoExportOutcome::Refused:
    case VideoExportOutcome::Failed:
      boxes.ShowError(WithReport(result.Message, result.Report));
      break;
    // A cancelled export ends without any message.
    case VideoExportOutcome::Cancelled:
      break;
  }
}
