/*
 * Builds the modal dialog that imports list data into the current slideshow, either from another
 * slideshow of the library chosen by name or from a folder typed in or browsed to. Attach supplies
 * the library, settings, dialogs and hooks, and it works out the default folder once from the
 * stored folder setting. Until Attach is called, the name list stays empty and Import does
 * nothing. Each showing refills the names through FormShow and picks a source, and the enable rule
 * leaves only that source's controls usable. Import gathers the controls into an ImportRequest for
 * ImportLists; only a finished import stores the folder and closes the dialog.
 */
#include "ui/TfrmImport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "library/AppSettings.h"
#include "library/SlideshowLibrary.h"
#include "platform/FileNameBytes.h"

namespace {

const QString kBrowseTitle = QStringLiteral("リスト（DIR.dat、BGM.dat）の直上のフォルダを指定してください。");

// Returns the same pointer, so a widget can be created and named in a single expression.
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QLabel* Note(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

}  // namespace

TfrmImport::TfrmImport(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmImport"));
  setWindowTitle(QStringLiteral("リストのインポート"));
  setModal(true);

  // A public function member that btnDirClick calls, so the browse step can be replaced without
  // touching the button. The path the folder dialog returns is passed through
  // RecoverFileNameBytes.
  BrowseFolder = [this](const QString& start) {
    return RecoverFileNameBytes(QFileDialog::getExistingDirectory(this, kBrowseTitle, start, QFileDialog::ShowDirsOnly));
  };

  auto* intro = Note("現在のスライドショーに既存のリストデータをインポート（取り込み）します。", this);

  auto* source = Named(new QGroupBox(QStringLiteral(" インポート元の指定方法 "), this), "grpSource");
  rbSlideShow = Named(new QRadioButton(QStringLiteral("スライドショー名で指定 ： "), source), "rbSlideShow");
  cbSlideShow = Named(new QComboBox(source), "cbSlideShow");
  cbSlideShow->setAccessibleName(QStringLiteral("インポート元のスライドショー"));
  cbSlideShow->setMinimumWidth(200);
  rbDir = Named(new QRadioButton(QStringLiteral("フォルダで指定 ："), source), "rbDir");
  edtDir = Named(new QLineEdit(source), "edtDir");
  edtDir->setAccessibleName(QStringLiteral("インポート元のフォルダ"));
  btnDir = Named(new QPushButton(QStringLiteral("参照..."), source), "btnDir");
  auto* grid = new QGridLayout(source);
  grid->addWidget(rbSlideShow, 0, 0);
  grid->addWidget(cbSlideShow, 0, 1, 1, 2);
  grid->addWidget(rbDir, 1, 0);
  grid->addWidget(edtDir, 1, 1);
  grid->addWidget(btnDir, 1, 2);
  auto* notes = new QVBoxLayout;
  notes->setSpacing(0);
  for (const char* line : {"※ リスト（DIR.dat、BGM.dat）の直上のフォルダ（スライドショーと同名）", "　 を指定してください。",
                           "※ Quillet（別ソフト）のリストを利用する場合はプログラム", "　 フォルダを指定してください。"})
    notes->addWidget(Note(line, source));
  grid->addLayout(notes, 2, 1, 1, 2);
  // The group keeps at most one of the two source choices checked.
  auto* sourceGroup = new QButtonGroup(this);
  sourceGroup->addButton(rbSlideShow);
  sourceGroup->addButton(rbDir);

  chkDirList = Named(new QCheckBox(QStringLiteral("フォルダリスト"), this), "chkDirList");
  chkBGMList = Named(new QCheckBox(QStringLiteral("BGMリスト"), this), "chkBGMList");
  chkDirList->setChecked(true);
  chkBGMList->setChecked(true);
  auto* targets = new QHBoxLayout;
  targets->addWidget(Note("インポート対象リスト ：", this));
  targets->addWidget(chkDirList);
  targets->addWidget(chkBGMList);
  targets->addStretch();

  auto* method = Named(new QGroupBox(QStringLiteral(" インポート方法 "), this), "grpMethod");
  rbAdd = Named(new QRadioButton(QStringLiteral("現在のリストに追加"), method), "rbAdd");
  rbWrite = Named(new QRadioButton(QStringLiteral("現在のリストに上書き"), method), "rbWrite");
  // Adding is the default method; only rbWrite is read, and it becomes request.Overwrite.
  rbAdd->setChecked(true);
  auto* methods = new QHBoxLayout(method);
  methods->addWidget(rbAdd);
  methods->addWidget(rbWrite);
  methods->addStretch();

  chkDelSame = Named(new QCheckBox(QStringLiteral("インポート後に重複項目を削除する"), this), "chkDelSame");

  btnImport = Named(new QPushButton(QStringLiteral("インポート"), this), "btnImport");
  btnCancel = Named(new QPushButton(QStringLiteral("キャンセル"), this), "btnCancel");
  btnImport->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnImport);
  buttons->addWidget(btnCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addWidget(source);
  layout->addLayout(targets);
  layout->addWidget(method);
  layout->addWidget(chkDelSame);
  layout->addLayout(buttons);
  // The dialog takes exactly the size its contents ask for, and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The state, not the click: a choice by keyboard or screen reader counts too.
  for (QRadioButton* choice : {rbSlideShow, rbDir})
    connect(choice, &QRadioButton::toggled, this, [this](bool on) {
      // toggled fires for the button being turned off as well as on. Acting only on true runs
      // SourceRadioClick once per switch instead of twice.
      if (on) SourceRadioClick();
    });
  connect(btnDir, &QPushButton::clicked, this, &TfrmImport::btnDirClick);
  connect(btnImport, &QPushButton::clicked, this, &TfrmImport::btnImportClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // The field's tooltip always repeats its text, which may be longer than the field.
  connect(edtDir, &QLineEdit::textChanged, edtDir, &QLineEdit::setToolTip);
}

void TfrmImport::Attach(SlideshowLibrary& library, AppSettings& settings, UserDialogs& dialogs,
                        ImportHooks hooks) {
  library_ = &library;
  settings_ = &settings;
  dialogs_ = &dialogs;
  hooks_ = std::move(hooks);
  // Worked out only here; later showings reuse it even after a successful import changes
  // QuilletDir.
  defaultFolder_ = DefaultImportFolder(settings.QuilletDir);
}

void TfrmImport::showEvent(QShowEvent* event) {
  // FormShow runs before the base class handles the event, so the controls are filled before the
  // dialog appears.
  FormShow();
  QDialog::showEvent(event);
}

void TfrmImport::FormShow() {
  // A folder already in the field is kept, whether typed in or left from an earlier showing; only
  // an empty field takes the default.
  if (edtDir->text().isEmpty()) edtDir->setText(defaultFolder_);
  cbSlideShow->clear();
  if (library_) cbSlideShow->addItems(ImportableSlideshows(library_->Catalog(), library_->CurrentName()));
  // setChecked only emits toggled when the state changes. The explicit ApplySourceEnableRule below
  // covers the case where the chosen button was already checked.
  if (cbSlideShow->count() > 0) {
    cbSlideShow->setCurrentIndex(0);
    rbSlideShow->setChecked(true);
  } else {
    rbDir->setChecked(true);
  }
  ApplySourceEnableRule();
}

void TfrmImport::SourceRadioClick() {
  // The by-name choice cannot stay selected while there are no names. Checking rbDir emits
  // toggled, which re-enters this method with rbDir already on.
  if (cbSlideShow->count() == 0) rbDir->setChecked(true);
  ApplySourceEnableRule();
}

void TfrmImport::ApplySourceEnableRule() {
  const bool byName = rbSlideShow->isChecked();
  cbSlideShow->setEnabled(byName);
  edtDir->setEnabled(!byName);
  btnDir->setEnabled(!byName);
}

void TfrmImport::btnDirClick() {
  const QString chosen = BrowseFolder(edtDir->text());
  // An empty answer leaves the field unchanged.
  if (!chosen.isEmpty()) edtDir->setText(chosen);
}

void TfrmImport::btnImportClick() {
  ImportRequest request;
  request.BySlideshow = rbSlideShow->isChecked();
  // Both source fields are always sent, and BySlideshow tells ImportLists which one counts.
  request.SlideshowName = cbSlideShow->currentText();
  request.Folder = edtDir->text();
  request.FolderList = chkDirList->isChecked();
  request.BgmList = chkBGMList->isChecked();
  request.Overwrite = rbWrite->isChecked();
  request.DeleteSame = chkDelSame->isChecked();
  // If there is no library or the import does not finish, the dialog stays open for another try.
  if (!library_ || !ImportLists(*library_, request, *dialogs_, hooks_).Done) return;
  // The folder field is stored even when the import was by slideshow name.
  settings_->QuilletDir = edtDir->text();
  accept();
}
