/*
 * Tests the About dialog, the help it opens and the Reopen menu it fills from the document
 * history. The fixture gives each test a program folder and a fresh dialog, then puts the about
 * text and the application title back. Help is followed along its routes: a catcher object stands
 * in for the desktop's URL handlers, or replaced dialog hooks record message boxes and refuse to
 * open URLs. These handlers and hooks, the settings and the history are shared by the whole
 * process, so a test that changes the handlers or hooks takes them back before its locals go.
 */
#include "common/ui/info_dlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <string>
#include <vector>

#include "common/data/about_text.h"
#include "common/data/document_history.h"
#include "common/data/settings_file.h"
#include "common/data/testing/program_folder.h"
#include "common/ui/help_wnd.h"
#include "common/ui/program_shell.h"
#include "common/ui/testing/test_application.h"
#include "common/ui/user_dialogs.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

// Receives what the desktop would have opened.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  // Kept in the order of opening, so a test can check both how many URLs came and which came
  // first.
  std::vector<QUrl> Urls;

 public slots:
  void Open(const QUrl& url) { Urls.push_back(url); }
};

// TestApplication() has to run before the dialog is made, because Qt allows no widget without an
// application object. The dialog is held by pointer so that TearDown, or a test itself, can
// destroy it at a chosen moment.
class InfoDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    ASSERT_TRUE(folder_.Valid());
    saved_title_ = ApplicationTitle();
    dialog_ = std::make_unique<TInfoDlg>();
  }
  void TearDown() override {
    dialog_.reset();
    AboutText().clear();
    SetApplicationTitle(saved_title_);
  }

  ProgramFolder folder_;
  QString saved_title_;
  std::unique_ptr<TInfoDlg> dialog_;
};

TEST_F(InfoDlgTest, AboutTextFromTheProgramAndItsUnlock) {
  EXPECT_EQ(dialog_->windowTitle(), "About");
  EXPECT_TRUE(dialog_->Memo->isReadOnly());
  EXPECT_EQ(dialog_->Memo->palette().color(QPalette::Text), QColor(0, 255, 0));
  EXPECT_EQ(dialog_->Memo->palette().color(QPalette::Base), QColor(0, 0, 128));
  ASSERT_NE(dialog_->findChild<QPushButton*>("ButtonClose"), nullptr);
  EXPECT_EQ(dialog_->findChild<QPushButton*>("ButtonClose")->text(), "Close");

  // The title is set before FillAbout, which takes it as the first line of the text. TearDown
  // restores the saved one.
  SetApplicationTitle("Kelmor Test");
  dialog_->FillAbout();
  EXPECT_EQ(AboutFirstLine(), "Kelmor Test");
  EXPECT_TRUE(dialog_->Memo->toPlainText().startsWith("Kelmor Test\nProgram: "));
  EXPECT_TRUE(dialog_->Memo->toPlainText().contains(
      QString::fromStdString("System settings: " + folder_.Bin() + "/Kelmor.sys")));

  // Typing changes nothing until Alt+Insert was pressed often enough.
  dialog_->show();
  QTest::keyClicks(dialog_->Memo, "x");
  EXPECT_EQ(AboutFirstLine(), "Kelmor Test");
  // Counting from 1 gives one press fewer than kUnlockPresses, so the memo must still be locked
  // after the loop. The plain Insert adds nothing, and the next Alt+Insert is the one that
  // completes the count.
  for (int press = 1; press < TInfoDlg::kUnlockPresses; ++press)
    QTest::keyClick(dialog_->Memo, Qt::Key_Insert, Qt::AltModifier);
  QTest::keyClick(dialog_->Memo, Qt::Key_Insert);  // without Alt it does not count
  EXPECT_TRUE(dialog_->Memo->isReadOnly());
  QTest::keyClick(dialog_->Memo, Qt::Key_Insert, Qt::AltModifier);
  ASSERT_FALSE(dialog_->Memo->isReadOnly());
  // Typing goes in at the cursor, so it is moved to the start to make the new text part of the
  // first line. "My " before "Kelmor Test" then shows that AboutFirstLine follows the edit.
  dialog_->Memo->moveCursor(QTextCursor::Start);
  QTest::keyClicks(dialog_->Memo, "My ");
  EXPECT_EQ(AboutFirstLine(), "My Kelmor Test");
}

TEST_F(InfoDlgTest, HelpOpensTheAddressOrFileOfTheSettings) {
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler("http", &catcher, "Open");
  QDesktopServices::setUrlHandler("file", &catcher, "Open");

  // Without a path OpenHelp returns false and hands nothing to the desktop, which is why three
  // calls leave just two URLs in the catcher.
  AplStgs().HelpIndexPath.clear();
  EXPECT_FALSE(TInfoDlg::OpenHelp());
  AplStgs().HelpIndexPath = "http://example.org/kelmor/index.html";
  EXPECT_TRUE(TInfoDlg::OpenHelp());
  // The name holds a space, "&" and "#". Read as URL text, the "#" would start a fragment and cut
  // the path off after "R&D ", so the path must be turned into a URL as a local file.
  const QString local = QString::fromStdString(folder_.Path("help/R&D #1.html"));
  EXPECT_TRUE(TInfoDlg::OpenHelp(local));

  // The handlers are unset before the first ASSERT that could leave the test, since the catcher
  // they point to is a local object.
  QDesktopServices::unsetUrlHandler("http");
  QDesktopServices::unsetUrlHandler("file");
  ASSERT_EQ(catcher.Urls.size(), 2u);
  EXPECT_EQ(catcher.Urls[0], QUrl("http://example.org/kelmor/index.html"));
  EXPECT_EQ(catcher.Urls[1].toLocalFile(), local);
}

TEST_F(InfoDlgTest, HelpWithoutAHelpSaysSoInsteadOfDoingNothing) {
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler("file", &catcher, "Open");
  QStringList boxes;
  // The replacement keeps a reference to the local list, so ResetDialogs has to run before the
  // test ends.
  Dialogs().Inform = [&boxes](QWidget*, const QString& title, const QString& text, BoxKind) {
    boxes << title + ": " + text;
  };
  const std::string saved_system_file = AplStgs().SystemFile;
  AplStgs().SystemFile = "/opt/kelmor/Kelmor.sys";

  AplStgs().HelpIndexPath.clear();
  // With no help configured the user gets one message, which names both the setting to fill in and
  // the system file it belongs to.
  TInfoDlg::ShowHelp(nullptr);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].startsWith("Help: No help is configured")) << boxes[0].toStdString();
  EXPECT_TRUE(boxes[0].contains("HelpIndex=")) << boxes[0].toStdString();
  EXPECT_TRUE(boxes[0].contains("/opt/kelmor/Kelmor.sys")) << boxes[0].toStdString();
  EXPECT_TRUE(catcher.Urls.empty());

  AplStgs().HelpIndexPath = folder_.Path("docs/index.html");
  TInfoDlg::ShowHelp(nullptr);
  EXPECT_EQ(boxes.size(), 1);  // opened, nothing to say
  ASSERT_EQ(catcher.Urls.size(), 1u);
  EXPECT_EQ(catcher.Urls[0].toLocalFile().toStdString(), folder_.Path("docs/index.html"));

  QDesktopServices::unsetUrlHandler("file");
  AplStgs().HelpIndexPath.clear();
  AplStgs().SystemFile = saved_system_file;
  ResetDialogs();
}

// On a machine whose desktop opens no HTML the guide opens in the suite's own window:
// the index first, then the pages its links name, with their pictures.
TEST_F(InfoDlgTest, HelpWithoutADesktopBrowserShowsTheGuideInTheHelpWindow) {
  QStringList boxes;
  Dialogs().Inform = [&boxes](QWidget*, const QString& title, const QString& text, BoxKind) {
    boxes << title + ": " + text;
  };
  // Answering false plays a desktop that can open nothing, which sends ShowHelp on to the help
  // window.
  Dialogs().OpenUrl = [](const QUrl&) { return false; };
  folder_.Write("docs/index.html",
                "<html><head><title>User guide</title></head><body><h1>Kelmor</h1>"
                "<a href=\"Brantel/index.html\">Brantel</a></body></html>");
  folder_.Write("docs/Brantel/index.html",
                "<html><head><title>Brantel</title></head><body><p>Equilibria</p>"
                "<img src=\"../images/chart.png\"></body></html>");
  // A real PNG is encoded in memory, because the check further down needs a picture that can be
  // loaded.
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
  folder_.Write("docs/images/chart.png", png.toStdString());

  AplStgs().HelpIndexPath = folder_.Path("docs/index.html");
  TInfoDlg::ShowHelp(nullptr);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
  THelpWnd* help = THelpWnd::Instance();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->Browser->source().toLocalFile().toStdString(), folder_.Path("docs/index.html"));
  EXPECT_EQ(help->windowTitle(), "Help - User guide");

  // The relative address is resolved against the page shown, docs/index.html, and so leads to
  // docs/Brantel/index.html.
  help->Browser->setSource(QUrl("Brantel/index.html"));  // the link, as a click follows it
  EXPECT_TRUE(help->Browser->toPlainText().contains("Equilibria"));
  // Now the base is docs/Brantel/index.html, so "../images/chart.png" means docs/images/chart.png.
  // Had the browser kept the index as its base, the picture would be looked for outside docs.
  const QVariant image =
      help->Browser->loadResource(QTextDocument::ImageResource, QUrl("../images/chart.png"));
  EXPECT_TRUE(image.isValid() && !image.isNull());

  // A help file that is not there still says so.
  AplStgs().HelpIndexPath = folder_.Path("docs/missing.html");
  TInfoDlg::ShowHelp(nullptr);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].contains("could not be opened")) << boxes[0].toStdString();

  help->close();
  // Closing the window only posts its deletion. No event loop runs here to carry it out, so the
  // posted deletions are sent by hand before Instance() is expected to be null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(THelpWnd::Instance(), nullptr);
  AplStgs().HelpIndexPath.clear();
  ResetDialogs();
}

TEST_F(InfoDlgTest, ReopenMenuShowsTheHistoryAndOpensTheExactPath) {
  QMenu file_menu("File");
  QMenu* reopen = file_menu.addMenu("Reopen");
  // The eight actions are the places the history is written into; their "x" is replaced by
  // captions, and places without a path are hidden.
  for (int i = 0; i < 8; ++i) reopen->addAction("x");
  std::vector<std::string> opened;
  dialog_->SetReopenMenu(reopen, [&opened](const std::string& path) { opened.push_back(path); });
  EXPECT_FALSE(reopen->menuAction()->isVisible());

  const std::string ampersand = folder_.Path("R&D/Tom & Jerry.eql");
  History().AddToHistory("/d/a.eql");
  History().AddToHistory(ampersand);
  EXPECT_TRUE(reopen->menuAction()->isVisible());
  const QList<QAction*> items = reopen->actions();
  // The newest path comes first. In a menu text a single "&" marks a shortcut key, so the caption
  // doubles it: "R&D" becomes "R&&D".
  EXPECT_EQ(items[0]->text(), MenuCaption(ampersand));
  EXPECT_EQ(items[0]->text(), QString::fromStdString(folder_.Path("R&&D/Tom && Jerry.eql")));
  EXPECT_EQ(items[1]->text(), "/d/a.eql");
  EXPECT_TRUE(items[1]->isVisible());
  EXPECT_FALSE(items[2]->isVisible());

  items[0]->trigger();
  items[1]->trigger();
  // The callback gets the stored path with its single "&", not the caption, which would name
  // another file.
  EXPECT_EQ(opened, (Strings{ampersand, "/d/a.eql"}));

  // Ten more paths, 0 to 9, overfill the eight places. The newest, 9, stands in place 0, so place
  // 7 shows 9 - 7 = 2, and both earlier paths have dropped out of the menu.
  for (int i = 0; i < 10; ++i) History().AddToHistory("/d/" + std::to_string(i) + ".eql");
  for (QAction* item : items) EXPECT_TRUE(item->isVisible());
  EXPECT_EQ(items[7]->text(), "/d/2.eql");

  History().Paths.clear();
  // "*" is the sole name added after the clearing, and the menu is hidden again: it does not count
  // as a document to reopen.
  History().AddToHistory("*");
  EXPECT_FALSE(reopen->menuAction()->isVisible());

  dialog_.reset();
  // The history outlives the dialog, so the dialog must take its hook out when it is destroyed; a
  // later AddToHistory would otherwise reach a menu handler whose owner is gone.
  EXPECT_FALSE(History().ReopenMenu);
}

}  // namespace
}  // namespace kelmor

#include "info_dlg_test.moc"
