// The import dialog, the version box and the Help menu on real windows.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "MessageBoxAnswer.h"
#include "platform/TextFile.h"
#include "support/LibraryTestFiles.h"
#include "ui/HelpCommands.h"
#include "ui/ImportListCommand.h"
#include "ui/TfrmAbout.h"
#include "ui/TfrmImport.h"
#include "ui/TfrmMain.h"

namespace {

// The dialog's starting mode depends on the library's catalog when it is shown: with no names only
// the folder choice works, and with names the slideshow choice is preselected and the folder
// button is disabled.
TEST(ImportDialog, OpensBySlideshowWhenThereIsAnotherOneAndByFolderOtherwise) {
  TfrmMain window;
  TfrmImport* dialog = window.ImportList().Dialog();
  // Without a loaded slideshow the window's library has no current name, so
  // an empty library stands for "no other slideshow".
  window.Library().SetCatalog({});
  dialog->show();
  EXPECT_TRUE(dialog->rbDir->isChecked());
  EXPECT_FALSE(dialog->cbSlideShow->isEnabled());
  EXPECT_TRUE(dialog->edtDir->isEnabled());
  // With an empty catalog the drop-down has no entry, so the test expects this click to leave
  // rbDir checked.
  dialog->rbSlideShow->click();  // nothing to choose by name
  EXPECT_TRUE(dialog->rbDir->isChecked());
  EXPECT_TRUE(dialog->chkDirList->isChecked() && dialog->chkBGMList->isChecked());
  EXPECT_TRUE(dialog->rbAdd->isChecked());
  dialog->hide();

  window.Library().SetCatalog({"旅行", "家族", "海"});
  dialog->show();
  EXPECT_TRUE(dialog->rbSlideShow->isChecked());
  EXPECT_TRUE(dialog->cbSlideShow->isEnabled());
  EXPECT_FALSE(dialog->btnDir->isEnabled());
  EXPECT_EQ(dialog->cbSlideShow->count(), 3);  // no current slideshow loaded: all three
  dialog->rbDir->click();
  EXPECT_FALSE(dialog->cbSlideShow->isEnabled());
  EXPECT_TRUE(dialog->btnDir->isEnabled());
  dialog->hide();
}

TEST(ImportDialog, ImportsFromAChosenFolderAndRemembersIt) {
  QTemporaryDir dir;
  const QString source = dir.filePath("Quillet");
  QDir().mkpath(source);
  MakeImageFolder(dir.filePath("Photos/海"));
  // The chosen folder's DIR.dat has two lines of "path,flag"; only the entry for 海 is expected to
  // reach the library.
  ASSERT_TRUE(WriteTextLines(source + "/DIR.dat", {dir.filePath("Photos/海") + ",0", "../../etc,1"}));
  TfrmMain window;
  TfrmImport* dialog = window.ImportList().Dialog();
  // Replacing BrowseFolder makes btnDir take source without opening a real folder picker; the
  // lambda ignores the path it is given.
  dialog->BrowseFolder = [&](const QString&) { return source; };
  dialog->show();
  dialog->rbDir->click();
  dialog->btnDir->click();
  EXPECT_EQ(dialog->edtDir->text(), source);
  EXPECT_EQ(dialog->edtDir->toolTip(), source);

  // answer exists before the import runs, so the completion message it records can be compared at
  // the next expectation.
  MessageBoxAnswer answer;
  // With the BGM list unchecked, only the folder list is examined after the import.
  dialog->chkBGMList->setChecked(false);
  dialog->btnImport->click();
  EXPECT_EQ(answer.texts, QStringList{"インポートを終了しました。"});
  EXPECT_FALSE(dialog->isVisible());
  ASSERT_EQ(window.Library().Folders().size(), 1);
  // The entry keeps the folder's own name and stores its parent, Photos, as the location.
  EXPECT_EQ(window.Library().Folders()[0], (ListEntry{true, "海", dir.filePath("Photos")}));
  // A successful import stores the chosen folder in the window's settings and switches to the
  // folder tab.
  EXPECT_EQ(window.Context().Settings.QuilletDir, source);
  EXPECT_EQ(window.Tabs().PageControl1->currentWidget(), window.Tabs().TabDir);
}

TEST(VersionBox, LinkLightsUpUnderThePointerAndOpensTheSite) {
  TfrmAbout about;
  EXPECT_EQ(about.size(), QSize(264, 154));
  EXPECT_EQ(about.lblProduct->text(), "Brinmora");
  EXPECT_TRUE(about.lblProduct->font().bold());
  EXPECT_EQ(about.lblProduct->palette().color(QPalette::WindowText), QColor(0x00, 0x80, 0xFF));
  EXPECT_EQ(about.lblVersion->text(), "Version 1.3");
  UrlLabel* link = about.lblURL;

  // The local, scene and global positions are all (1,1); sending the event directly triggers the
  // hover styling without moving a real pointer.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(link, &enter);
  EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0x00, 0x80, 0xFF));
  EXPECT_TRUE(link->font().underline());
  EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(link, &leave);
  EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_FALSE(link->font().underline());
  EXPECT_EQ(link->cursor().shape(), Qt::ArrowCursor);

  // OpenLink is replaced by a counter so no browser starts; each activation also hides the box,
  // which is why it is shown again before the keyboard case.
  int opened = 0;
  about.OpenLink = [&] { ++opened; };
  about.show();
  link->OnClick();
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(about.isVisible());

  // The keyboard reaches the link too.
  about.show();
  // Return on the focused link must count as a second activation, bringing opened to 2.
  QKeyEvent enterKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(link, &enterKey);
  EXPECT_EQ(opened, 2);
  EXPECT_FALSE(about.isVisible());
}

TEST(VersionBox, LinkOpensTheHelpPageBesideTheProgram) {
  TfrmMain window;
  QList<QUrl> opened;
  // Returning true reports a successful open, and every URL is captured for checking.
  window.Help().OpenWithDesktop = [&](const QUrl& url) {
    opened << url;
    return true;
  };
  TfrmAbout* about = window.Help().AboutBox();
  EXPECT_EQ(about->lblURL->text(), "Brinmoraヘルプ.html");
  about->lblURL->OnClick();
  ASSERT_EQ(opened.size(), 1);
  // The file name is appended directly, so ProgramFolder must end with a separator.
  EXPECT_EQ(opened[0].toLocalFile(), window.Library().ProgramFolder() + "Brinmoraヘルプ.html");
}

TEST(HelpMenu, OpensTheDocumentsBesideTheProgramAndSaysWhenOneIsMissing) {
  TfrmMain window;
  QList<QUrl> opened;
  window.Help().OpenWithDesktop = [&](const QUrl& url) {
    opened << url;
    return true;
  };
  // The build copies both documents beside the program (the test programs'
  // folder here); a missing one gets a message instead of silence.
  const QString folder = window.Library().ProgramFolder();
  window.Menu().mnHelpDoc->trigger();
  window.Menu().mnReadMe->trigger();
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[0].toLocalFile(), folder + "Brinmoraヘルプ.html");
  EXPECT_EQ(opened[1].toLocalFile(), folder + "ReadMe.txt");

  // A false return makes the ReadMe open fail, and exactly one message naming the file is
  // expected.
  window.Help().OpenWithDesktop = [](const QUrl&) { return false; };
  MessageBoxAnswer answer;
  // The slot is called directly here instead of through the menu action used above.
  window.Help().mnReadMeClick();
  ASSERT_EQ(answer.texts.size(), 1);
  EXPECT_TRUE(answer.texts[0].contains("ReadMe.txt"));
}

}  // namespace
