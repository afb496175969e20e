/*
 * Builds the basic option group and the tabbed detail option group of the main window, storing
 * each widget it creates in OptionControls or DetailTabs so the binding code and the list tabs can
 * reach it by field. Small helpers name each widget, fill drop-downs and check lists from item
 * arrays, and pair captions with controls as buddies so each control carries an accessible name.
 * Every control is parented at creation and placed through layouts, with fixed sizes keeping the
 * lists and button columns at constant dimensions. Every button made here starts disabled, for
 * other code to enable.
 */
#include "ui/OptionsPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "library/OptionItems.h"
#include "library/ColourItems.h"
#include "ui/CheckListAccessible.h"
#include "ui/EntryListView.h"

namespace {

// The width is shared by the slideshow list and both entry lists so the tabs line up; the height
// applies to the entry lists only, the slideshow list uses 230.
constexpr int kListWidth = 456;
constexpr int kListHeight = 248;
constexpr int kButtonWidth = 96;

// Sets the object name and returns the same pointer, so creating and naming fit in one expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QLabel* Label(const char* text, QWidget* parent) {
  return new QLabel(QString::fromUtf8(text), parent);
}

// A control's accessible name without the caption's " ：" ending.
QString NameOf(const QString& caption) {
  // Trims, drops a trailing full-width colon, then trims again: "表示間隔 ：" becomes "表示間隔", and a
  // group title such as " 配色 " only loses its spaces.
  QString name = caption.trimmed();
  if (name.endsWith(QStringLiteral("："))) name.chop(1);
  return name.trimmed();
}

// The caption before a control: the label is the control's buddy and gives
// it its accessible name, which a screen reader reads instead of the
// control's value.
QLabel* LabelFor(const char* text, QWidget* control, QWidget* parent) {
  // The name is taken from the caption so LabelledCombo and other accessible interfaces report the
  // setting rather than the value.
  QLabel* label = Label(text, parent);
  label->setBuddy(control);
  control->setAccessibleName(NameOf(label->text()));
  return label;
}

template <std::size_t N>
QComboBox* Combo(const char* name, const std::array<const char*, N>& items, std::size_t count,
                 QWidget* parent) {
  auto* combo = Named(new QComboBox(parent), name);
  // count caps how many entries of the array are shown, and the loop also stops at N, so a count
  // larger than the array adds only N items.
  for (std::size_t i = 0; i < count && i < N; ++i) combo->addItem(QString::fromUtf8(items[i]));
  // Up to 24 items are shown in the popup before it scrolls.
  combo->setMaxVisibleItems(24);
  return combo;
}

template <std::size_t N>
QComboBox* Combo(const char* name, const std::array<const char*, N>& items, QWidget* parent) {
  // Takes every entry of the array.
  return Combo(name, items, N, parent);
}

// An up-down counter with its read-only edit: the value changes only by the
// arrows (or the arrow keys), never by typing.
QSpinBox* UpDown(const char* name, int minimum, int maximum, int step, QWidget* parent) {
  auto* spin = Named(new QSpinBox(parent), name);
  spin->setRange(minimum, maximum);
  spin->setSingleStep(step);
  spin->setAlignment(Qt::AlignRight);
  // The spin box's inner line edit is made read-only; if no such child is found the field stays
  // editable.
  if (auto* edit = spin->findChild<QLineEdit*>()) edit->setReadOnly(true);
  spin->setMinimumWidth(56);
  return spin;
}

QCheckBox* Check(const char* name, const char* caption, QWidget* parent) {
  return Named(new QCheckBox(QString::fromUtf8(caption), parent), name);
}

template <std::size_t N>
QListWidget* CheckList(const char* name, const std::array<const char*, N>& items, std::size_t count,
                       QWidget* parent) {
  auto* list = Named(new QListWidget(parent), name);
  MakeCheckList(list);
  for (std::size_t i = 0; i < count && i < N; ++i) {
    auto* item = new QListWidgetItem(QString::fromUtf8(items[i]), list);
    // Rows are checkable but not editable, and every row starts checked until ShowOptions writes
    // the stored flags by row index.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  StripeOddRows(list);
  return list;
}

// Every call in this file leaves enabled at its default, so all buttons built here start disabled.
QPushButton* Button(const char* name, const char* caption, QWidget* parent, bool enabled = false) {
  auto* button = Named(new QPushButton(QString::fromUtf8(caption), parent), name);
  button->setEnabled(enabled);
  return button;
}

QGroupBox* Group(const char* title, QWidget* parent) {
  return new QGroupBox(QString::fromUtf8(title), parent);
}

QWidget* BuildSlideshowTab(DetailTabs& tabs) {
  auto* tab = Named(new QWidget, "TabSlideShow");
  tabs.lblCurrentSlideShow = Named(new QLabel(tab), "lblCurrentSlideShow");
  tabs.lbSlideShow = Named(new QListWidget(tab), "lbSlideShow");
  tabs.lbSlideShow->setFixedSize(kListWidth, 230);
  tabs.lbSlideShow->setAccessibleName(QStringLiteral("スライドショー"));
  StripeOddRows(tabs.lbSlideShow);
  // The order of this list is the order of the button column built below.
  tabs.SlideshowButtons = {
      Button("btnNewSlideShow", "新規作成", tab),    Button("btnImportSlideShow", "インポート", tab),
      Button("btnSaveAsSlideShow", "別名で保存", tab), Button("btnRenameSlideShow", "名前の変更", tab),
      Button("btnDeleteSlideShow", "削除", tab),     Button("btnUpSlideShow", "上へ △", tab),
      Button("btnDownSlideShow", "下へ ▽", tab),
  };
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : tabs.SlideshowButtons) {
    b->setFixedWidth(kButtonWidth);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  auto* left = new QVBoxLayout;
  left->addWidget(tabs.lblCurrentSlideShow);
  left->addWidget(tabs.lbSlideShow);
  left->addStretch();
  auto* layout = new QHBoxLayout(tab);
  layout->addLayout(left);
  layout->addLayout(buttons);
  return tab;
}

// One builder serves both list tabs: music picks the BGM object names for the buttons instead of
// the folder ones, and the view and hint label are handed back through the reference parameters.
QWidget* BuildListTab(const char* tabName, const char* caption, QTreeWidget*& view, const char* viewName,
                      const char* firstColumn, QLabel*& hint, const char* hintName,
                      const char* hintText, ListTabButtons& b, bool music) {
  auto* tab = Named(new QWidget, tabName);
  view = MakeEntryListView(QString::fromLatin1(viewName), QString::fromUtf8(firstColumn), tab);
  view->setAccessibleName(QString::fromUtf8(caption));
  view->setFixedSize(kListWidth, kListHeight);
  hint = Named(new QLabel(QString::fromUtf8(hintText), tab), hintName);
  // The hint label is created hidden.
  hint->setVisible(false);
  b.Add = Button(music ? "btnAddBGM" : "btnAddDir", "追加...", tab);
  b.Up = Button(music ? "btnUpBGM" : "btnUpDir", "上へ △", tab);
  b.Down = Button(music ? "btnDownBGM" : "btnDownDir", "下へ ▽", tab);
  b.Cut = Button(music ? "btnCutBGM" : "btnCutDir", "切り取り", tab);
  b.Paste = Button(music ? "btnPasteBGM" : "btnPasteDir", "貼り付け", tab);
  b.DelSame = Button(music ? "btnDelSameBGM" : "btnDelSameDir", "重複削除", tab);
  b.Del = Button(music ? "btnDelBGM" : "btnDelDir", "削除", tab);
  b.Clear = Button(music ? "btnClearBGM" : "btnClearDir", "クリア", tab);
  b.Explorer = Button(music ? "btnExpBGM" : "btnExpDir", "ｴｸｽﾌﾟﾛｰﾗ", tab);
  b.Reload = Button(music ? "btnReloadBGM" : "btnReloadDir", "更新", tab);
  // The reload button is created and laid out but kept hidden.
  b.Reload->setVisible(false);
  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(2);
  // The buttons are stacked in the order All() returns them.
  for (QPushButton* button : b.All()) {
    button->setFixedWidth(kButtonWidth);
    buttons->addWidget(button);
  }
  buttons->addStretch();
  auto* left = new QVBoxLayout;
  left->addWidget(view);
  left->addWidget(hint);
  left->addStretch();
  auto* layout = new QHBoxLayout(tab);
  layout->addLayout(left);
  layout->addLayout(buttons);
  return tab;
}

QWidget* BuildEffectTab(OptionControls& c) {
  auto* tab = Named(new QWidget, "TabEffect");

  auto* filters = Group(" 画像フィルタ（シャッフル） ", tab);
  // The single-filter combo of the basic group and the filter check list here are both built from
  // kFilterNames, so a row index and a combo index can name the same filter.
  c.clbFilter = CheckList("clbFilter", kFilterNames, kFilterCount, filters);
  c.clbFilter->setFixedSize(150, 212);
  // The group title, passed through NameOf, names the check list, which has no caption label of
  // its own.
  c.clbFilter->setAccessibleName(NameOf(filters->title()));
  (new QVBoxLayout(filters))->addWidget(c.clbFilter, 0, Qt::AlignTop);

  auto* transitions = Group(" トランジション（シャッフル） ", tab);
  c.clbTransition = CheckList("clbTransition", kTransitionNames, kTransitionCount, transitions);
  c.clbTransition->setFixedSize(150, 212);
  c.clbTransition->setAccessibleName(NameOf(transitions->title()));
  (new QVBoxLayout(transitions))->addWidget(c.clbTransition, 0, Qt::AlignTop);

  auto* increase = Group(" インクリース ", tab);
  // Both increase controls list the filters: the combo for single use, the check list for shuffle
  // use.
  c.cbIncrease = Combo("cbIncrease", kFilterNames, kFilterCount, increase);
  c.clbIncrease = CheckList("clbIncrease", kFilterNames, kFilterCount, increase);
  c.clbIncrease->setFixedHeight(84);
  c.cbIncFrame = Combo("cbIncFrame", kIncFrameItems, increase);
  // The long side runs from 200 to 500 pixels in steps of 2.
  c.udPhotoLongSize = UpDown("udPhotoLongSize", 200, 500, 2, increase);
  c.chkIncRotate = Check("chkIncRotate", "傾ける", increase);
  auto* inc = new QGridLayout(increase);
  inc->setVerticalSpacing(3);
  // The first four rows span all four columns; rows 4 and 5 put a caption in column 0 and its
  // control after it, and the stretch in row 6 keeps the rows packed at the top.
  inc->addWidget(LabelFor("単独で使用の場合 ：", c.cbIncrease, increase), 0, 0, 1, 4);
  inc->addWidget(c.cbIncrease, 1, 0, 1, 4);
  inc->addWidget(LabelFor("シャッフルで使用の場合 ：", c.clbIncrease, increase), 2, 0, 1, 4);
  inc->addWidget(c.clbIncrease, 3, 0, 1, 4);
  inc->addWidget(LabelFor("白フチ ：", c.cbIncFrame, increase), 4, 0);
  inc->addWidget(c.cbIncFrame, 4, 1, 1, 3);
  inc->addWidget(LabelFor("長辺 ：", c.udPhotoLongSize, increase), 5, 0);
  inc->addWidget(c.udPhotoLongSize, 5, 1);
  inc->addWidget(Label("px", increase), 5, 2);
  inc->addWidget(c.chkIncRotate, 5, 3, Qt::AlignRight);
  inc->setRowStretch(6, 1);

  auto* timing = new QHBoxLayout;
  c.cbChangeTiming = Combo("cbChangeTiming", kTimingItems, tab);
  c.udChangeNum = UpDown("udChangeNum", 1, 100, 1, tab);
  // The caption is kept as the named lblChangeNum so ApplyOptionControlStates can disable it
  // together with the counter.
  c.lblChangeNum = Named(LabelFor("表示枚数 ：", c.udChangeNum, tab), "lblChangeNum");
  c.lblChangeNumUnit = Named(Label("枚ごと", tab), "lblChangeNumUnit");
  timing->addWidget(LabelFor("シャッフル時のエフェクト変更 ：", c.cbChangeTiming, tab));
  timing->addWidget(c.cbChangeTiming);
  timing->addSpacing(12);
  timing->addWidget(c.lblChangeNum);
  timing->addWidget(c.udChangeNum);
  timing->addWidget(c.lblChangeNumUnit);
  timing->addStretch();

  auto* photos = Named(Group(" 写真の見せ方 ", tab), "grpMotion");
  // Combo item indexes here feed the clamped strength value in CollectOptions.
  c.cbKenBurns = Combo("cbKenBurns", kKenBurnsItems, photos);
  c.chkPortraitPair = Check("chkPortraitPair", "縦長の写真を2枚並べる", photos);
  c.chkBackdrop = Check("chkBackdrop", "背景に写真をぼかして敷く", photos);
  auto* photoRow = new QHBoxLayout(photos);
  photoRow->addWidget(LabelFor("写真の動き ：", c.cbKenBurns, photos));
  photoRow->addWidget(c.cbKenBurns);
  photoRow->addSpacing(12);
  photoRow->addWidget(c.chkPortraitPair);
  photoRow->addSpacing(12);
  photoRow->addWidget(c.chkBackdrop);
  photoRow->addStretch();

  auto* lists = new QHBoxLayout;
  lists->addWidget(filters);
  lists->addWidget(transitions);
  lists->addWidget(increase);
  auto* layout = new QVBoxLayout(tab);
  layout->addLayout(lists);
  layout->addLayout(timing);
  layout->addWidget(photos);
  return tab;
}

QWidget* BuildLabelTab(OptionControls& c) {
  auto* tab = Named(new QWidget, "TabLabel");

  auto* shown = Group(" 表示するラベル ", tab);
  c.chkSlideName = Check("chkSlideName", "スライドショー名", shown);
  c.chkGName = Check("chkGName", "画像ファイル/フォルダ名", shown);
  c.chkNum = Check("chkNum", "画像枚数", shown);
  c.chkDate = Check("chkDate", "撮影日付（ファイル日付）", shown);
  c.chkBGMName = Check("chkBGMName", "BGM曲名", shown);
  c.chkState = Check("chkState", "再生状態", shown);
  c.chkArt = Check("chkArt", "アートワーク", shown);
  c.chkClock = Check("chkClock", "時刻", shown);
  c.chkExif = Check("chkExif", "Exif情報", shown);
  c.chkGuide = Check("chkGuide", "ガイド", shown);
  auto* boxes = new QVBoxLayout(shown);
  // The order of this list is the top-to-bottom order of the boxes in the group.
  for (QCheckBox* box : {c.chkSlideName, c.chkGName, c.chkNum, c.chkDate, c.chkBGMName, c.chkState,
                         c.chkArt, c.chkClock, c.chkExif, c.chkGuide})
    boxes->addWidget(box);
  boxes->addStretch();

  auto* texts = Group(" 表示内容 ", tab);
  c.cbSelectGName = Combo("cbSelectGName", kSelectGNameItems, texts);
  c.cbGGroupPos = Combo("cbGGroupPos", kGGroupPosItems, texts);
  c.cbTitleTag = Combo("cbTitleTag", kTitleTagItems, texts);
  auto* grid = new QGridLayout(texts);
  grid->addWidget(LabelFor("画像ファイル/フォルダ名 ：", c.cbSelectGName, texts), 0, 0);
  grid->addWidget(c.cbSelectGName, 0, 1);
  grid->addWidget(LabelFor("画像ラベルの位置 ：", c.cbGGroupPos, texts), 1, 0);
  grid->addWidget(c.cbGGroupPos, 1, 1);
  grid->addWidget(LabelFor("BGM曲名の表示 ：", c.cbTitleTag, texts), 2, 0);
  grid->addWidget(c.cbTitleTag, 2, 1);

  auto* art = Group(" アートワーク ", tab);
  c.edtArtName = Named(new QLineEdit(art), "edtArtName");
  c.cbArtSize = Combo("cbArtSize", kArtSizeItems, art);
  c.cbArtEffect = Combo("cbArtEffect", kArtEffectItems, art);
  auto* artGrid = new QGridLayout(art);
  artGrid->addWidget(LabelFor("ファイル名 ：", c.edtArtName, art), 0, 0);
  artGrid->addWidget(c.edtArtName, 0, 1);
  // A plain note, not a buddy, so it names no control.
  artGrid->addWidget(Label("※ BGMと同じフォルダに置いて下さい。", art), 1, 1);
  artGrid->addWidget(LabelFor("サイズ ：", c.cbArtSize, art), 2, 0);
  artGrid->addWidget(c.cbArtSize, 2, 1, Qt::AlignLeft);
  artGrid->addWidget(LabelFor("エフェクト ：", c.cbArtEffect, art), 3, 0);
  artGrid->addWidget(c.cbArtEffect, 3, 1);

  auto* right = new QVBoxLayout;
  right->addWidget(texts);
  right->addWidget(art);
  right->addStretch();
  auto* layout = new QHBoxLayout(tab);
  layout->addWidget(shown);
  layout->addLayout(right, 1);
  return tab;
}

QWidget* BuildColourTab(OptionControls& c) {
  auto* tab = Named(new QWidget, "TabColor");

  auto* colours = Group(" 配色 ", tab);
  // No caption label: the group title names it, and its current index picks which colour the
  // swatch beside it shows.
  c.cbColor = Combo("cbColor", kColourItemNames, colours);
  c.cbColor->setAccessibleName(NameOf(colours->title()));
  c.pnlColor = Named(new QFrame(colours), "pnlColor");
  c.pnlColor->setFrameShape(QFrame::Panel);
  c.pnlColor->setFrameShadow(QFrame::Sunken);
  // Background filling lets the palette colour set by ShowSelectedColour paint the swatch.
  c.pnlColor->setAutoFillBackground(true);
  c.pnlColor->setFixedSize(64, 24);
  c.btnColor = Button("btnColor", "色の選択...", colours);
  auto* row = new QHBoxLayout(colours);
  row->addWidget(c.cbColor);
  row->addWidget(c.pnlColor);
  row->addWidget(c.btnColor);
  row->addStretch();

  auto* environment = Group(" 環境設定 ", tab);
  c.chkAutoStart = Check("chkAutoStart", "起動時にスライドショーを再生する", environment);
  c.chkNoSaver =
      Check("chkNoSaver", "スライドショー再生中はスクリーンセーバーを無効にする", environment);
  auto* env = new QVBoxLayout(environment);
  env->addWidget(c.chkAutoStart);
  env->addWidget(c.chkNoSaver);
  c.chkRemotePage = Check("chkRemotePage", "スマートフォンのリモコンページを公開する（同じネットワーク内）", environment);
  c.lblRemoteAddress = Named(new QLabel(environment), "lblRemoteAddress");
  c.lblRemoteAddress->setTextInteractionFlags(Qt::TextSelectableByMouse);
  c.lblRemoteAddress->setAccessibleName(QStringLiteral("リモコンページのアドレス"));
  // The address and QR labels start hidden.
  c.lblRemoteAddress->hide();
  c.lblRemoteQr = Named(new QLabel(environment), "lblRemoteQr");
  c.lblRemoteQr->setAccessibleName(QStringLiteral("リモコンページのQRコード"));
  c.lblRemoteQr->hide();
  env->addWidget(c.chkRemotePage);
  // The port is typed in (a number of up to five digits), unlike the counters.
  c.udRemotePort = Named(new QSpinBox(environment), "udRemotePort");
  // The range covers every port number, and the special text replaces the number at the minimum,
  // so 0 shows as the automatic choice.
  c.udRemotePort->setRange(0, 65535);
  c.udRemotePort->setSpecialValueText(QStringLiteral("自動"));
  c.udRemotePort->setAccessibleName(QStringLiteral("リモコンページのポート番号"));
  auto* portLabel = Label("ポート番号（0 = 自動）：", environment);
  // A buddy only, not LabelFor, so the accessible name set above is kept rather than replaced by
  // the caption.
  portLabel->setBuddy(c.udRemotePort);
  auto* portRow = new QHBoxLayout;
  // The 20-pixel indent places the port row under the check box it belongs to; the address row
  // below uses the same indent.
  portRow->addSpacing(20);
  portRow->addWidget(portLabel);
  portRow->addWidget(c.udRemotePort);
  portRow->addStretch();
  env->addLayout(portRow);
  // The QR code beside the address, so the tab keeps its height.
  c.lblRemoteAddress->setWordWrap(true);
  auto* addressRow = new QHBoxLayout;
  addressRow->addSpacing(20);
  addressRow->addWidget(c.lblRemoteQr);
  // The stretch factor 1 gives the address the spare width so the wrapped text sits beside the QR
  // code.
  addressRow->addWidget(c.lblRemoteAddress, 1);
  env->addLayout(addressRow);

  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(colours);
  layout->addWidget(environment);
  layout->addStretch();
  return tab;
}

}  // namespace

// Fills the basic-option fields of c; BuildDetailOptions fills the rest, and both must run before
// ShowOptions touches any field.
QGroupBox* BuildBasicOptions(OptionControls& c, QWidget* parent) {
  auto* group = Named(Group(" 基本オプション ", parent), "grpBasicOption");
  c.udInterval = UpDown("udInterval", 1, 60, 1, group);
  c.cbUnit = Combo("cbUnit", kUnitItems, group);
  c.cbDir = Combo("cbDir", kFolderOrderItems, group);
  c.cbImg = Combo("cbImg", kImageOrderItems, group);
  c.chkUseLimit = Check("chkUseLimit", "1フォルダの表示枚数を制限", group);
  c.udLimitNum = UpDown("udLimitNum", 1, 100, 1, group);
  c.lblLimitUnit = Named(Label("枚", group), "lblLimitNum");
  c.chkUseBGM = Check("chkUseBGM", "BGM使用", group);
  c.cbBGM = Combo("cbBGM", kBgmOrderItems, group);
  c.cbBGM->setToolTip(QStringLiteral("BGM再生順の選択"));
  // The tooltip text doubles as the accessible name, since the combo sits beside the BGM check box
  // rather than a caption.
  c.cbBGM->setAccessibleName(c.cbBGM->toolTip());
  // No caption of their own: named after what they belong to.
  c.cbUnit->setAccessibleName(QStringLiteral("表示間隔の単位"));
  c.udLimitNum->setAccessibleName(QStringLiteral("1フォルダの表示枚数"));
  c.cbFilter = Combo("cbFilter", kFilterNames, group);
  c.cbTransition = Combo("cbTransition", kTransitionNames, group);
  c.chkUseLabel = Check("chkUseLabel", "ラベル使用", group);

  auto* grid = new QGridLayout(group);
  grid->setVerticalSpacing(4);
  // row advances after each filled grid row, so a line inserted here shifts every later row.
  int row = 0;
  grid->addWidget(LabelFor("表示間隔 ：", c.udInterval, group), row, 0);
  auto* interval = new QHBoxLayout;
  interval->addWidget(c.udInterval);
  interval->addWidget(c.cbUnit);
  interval->addStretch();
  grid->addLayout(interval, row++, 1);
  grid->addWidget(LabelFor("フォルダ表示順 ：", c.cbDir, group), row, 0);
  grid->addWidget(c.cbDir, row++, 1);
  grid->addWidget(LabelFor("画像表示順 ：", c.cbImg, group), row, 0);
  grid->addWidget(c.cbImg, row++, 1);
  grid->addWidget(c.chkUseLimit, row, 0);
  auto* limit = new QHBoxLayout;
  limit->addWidget(c.udLimitNum);
  limit->addWidget(c.lblLimitUnit);
  limit->addStretch();
  grid->addLayout(limit, row++, 1);
  grid->addWidget(c.chkUseBGM, row, 0);
  grid->addWidget(c.cbBGM, row++, 1);
  grid->addWidget(LabelFor("画像フィルタ ：", c.cbFilter, group), row, 0);
  grid->addWidget(c.cbFilter, row++, 1);
  grid->addWidget(LabelFor("トランジション ：", c.cbTransition, group), row, 0);
  grid->addWidget(c.cbTransition, row++, 1);
  // The label check box spans both columns of the last row.
  grid->addWidget(c.chkUseLabel, row++, 0, 1, 2);
  return group;
}

QGroupBox* BuildDetailOptions(OptionControls& c, DetailTabs& tabs, QWidget* parent) {
  auto* group = Named(Group(" 詳細オプション ", parent), "grpDetailOption");
  tabs.PageControl1 = Named(new QTabWidget(group), "PageControl1");
  tabs.PageControl1->setAccessibleName(NameOf(group->title()) + QStringLiteral("のタブ"));
  // Giving the tab bar its own accessible name is what makes the accessibility factory build a
  // NamedTabRow for it instead of Qt's default.
  tabs.PageControl1->tabBar()->setAccessibleName(tabs.PageControl1->accessibleName());
  tabs.TabSlideShow = BuildSlideshowTab(tabs);
  tabs.TabDir = BuildListTab("TabDir", "フォルダリスト", tabs.lvDirList, "lvDirList", "フォルダ名", tabs.lblDirHint,
                             "lblDirHint",
                             "※ リスト上の右クリックで実データをデータフォルダ（IMG）へコピーします。",
                             tabs.DirButtons, false);
  tabs.TabBGM = BuildListTab("TabBGM", "BGMリスト", tabs.lvBGMList, "lvBGMList", "ファイル名", tabs.lblBGMHint,
                             "lblBGMHint",
                             "※ リスト上の右クリックで実データをデータフォルダ（BGM）へコピーします。",
                             tabs.BgmButtons, true);
  tabs.TabEffect = BuildEffectTab(c);
  tabs.TabLabel = BuildLabelTab(c);
  tabs.TabColor = BuildColourTab(c);
  // The regular and CD tabs are added as empty pages.
  tabs.TabRegular = Named(new QWidget, "TabRegular");
  tabs.TabCDMake = Named(new QWidget, "TabCDMake");
  // Tabs are added in this order, so their indexes run from 0 for the slideshow tab to 7 for the
  // CD tab.
  tabs.PageControl1->addTab(tabs.TabSlideShow, QStringLiteral("スライドショー"));
  tabs.PageControl1->addTab(tabs.TabDir, QStringLiteral("フォルダリスト"));
  tabs.PageControl1->addTab(tabs.TabBGM, QStringLiteral("BGMリスト"));
  tabs.PageControl1->addTab(tabs.TabEffect, QStringLiteral("エフェクト"));
  tabs.PageControl1->addTab(tabs.TabLabel, QStringLiteral("ラベル"));
  tabs.PageControl1->addTab(tabs.TabColor, QStringLiteral("配色/環境設定"));
  tabs.PageControl1->addTab(tabs.TabRegular, QStringLiteral("レギュラー"));
  tabs.PageControl1->addTab(tabs.TabCDMake, QStringLiteral("CD作成"));
  (new QVBoxLayout(group))->addWidget(tabs.PageControl1);
  return group;
}
