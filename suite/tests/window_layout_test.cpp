// Every window and dialog of the six programs at its default size: the text of each
// visible button, tool button, check box, label and status panel shows whole, measured
// with the widget's own font, so the verdict is the same whatever fonts are installed.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QTest>
#include <QUrl>
#include <string>
#include <vector>

#include "common/data/message_log.h"
#include "common/data/settings_file.h"
#include "common/ui/testing/program_start_checks.h"
#include "common/ui/testing/test_application.h"
#include "common/ui/testing/text_fit.h"
#include "common/ui/user_dialogs.h"
#include "suite/program_windows.h"

namespace kelmor {
namespace {

using testing::CutTexts;
using testing::Describe;

class ProgramWindowsTest : public ::testing::TestWithParam<SuiteProgram> {
 protected:
  void SetUp() override {
    TestApplication();
    AplMsg().Clear();
    // A question or box that nobody expects fails the test instead of waiting.
    Dialogs().Ask = [](QWidget*, const QString& title, const QString& text, bool) {
      ADD_FAILURE() << "unexpected question " << title.toStdString() << ": " << text.toStdString();
      return false;
    };
    Dialogs().Inform = [this](QWidget*, const QString& title, const QString& text, BoxKind) {
      boxes_.push_back(title.toStdString() + ": " + text.toStdString());
    };
    started_ = GetParam().Start();
  }
  void TearDown() override {
    started_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ResetDialogs();
  }

  IsolatedHome home_;  // outlives the program
  std::unique_ptr<StartedProgram> started_;
  std::vector<std::string> boxes_;
};

TEST_P(ProgramWindowsTest, EveryTextShowsWholeAtTheDefaultSize) {
  int opened = 0;
  for (const SuiteWindow& window : SuiteWindows()) {
    if (window.Program != GetParam().Name) continue;
    SCOPED_TRACE(window.Name.toStdString());
    QWidget* shown = window.Open(*started_);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    // A window that widens for its tool bars lays out its parts once more.
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
    const auto cuts = CutTexts(shown);
    EXPECT_TRUE(cuts.empty()) << window.Name.toStdString() << " cuts texts:\n" << Describe(cuts);
    ++opened;
    if (shown != GetParam().MainWindow(*started_)) shown->hide();
  }
  EXPECT_GT(opened, 0) << "no window of the program is in the table";
}

// The main window's Help command, or null where it has none yet.
QAction* HelpCommand(QWidget* main_window) {
  for (QAction* action : main_window->findChildren<QAction*>())
    if (action->text().remove('&') == QStringLiteral("Help") && action->menu() == nullptr &&
        !action->associatedObjects().isEmpty())
      return action;
  return nullptr;
}

TEST_P(ProgramWindowsTest, HelpWithoutAConfiguredHelpSaysSo) {
  QAction* help = HelpCommand(GetParam().MainWindow(*started_));
  if (!help) GTEST_SKIP() << "the main window has no Help command yet";
  AplStgs().HelpIndexPath.clear();
  help->trigger();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].starts_with("Help: No help is configured")) << boxes_[0];
}

// Help opens the program's own chapter of the guide, not the suite's index.
TEST_P(ProgramWindowsTest, HelpOpensTheProgramsOwnChapter) {
  QAction* help = HelpCommand(GetParam().MainWindow(*started_));
  if (!help) GTEST_SKIP() << "the main window has no Help command yet";
  const QDir guide(QStringLiteral(KELMOR_SOURCE_DIR "/docs"));
  AplStgs().HelpIndexPath = guide.filePath(QStringLiteral("index.html")).toStdString();
  std::vector<QUrl> opened;
  Dialogs().OpenUrl = [&opened](const QUrl& url) {
    opened.push_back(url);
    return true;
  };
  help->trigger();
  ASSERT_EQ(opened.size(), 1u) << ::testing::PrintToString(boxes_);
  EXPECT_EQ(QFileInfo(opened[0].toLocalFile()).canonicalFilePath(),
            QFileInfo(guide.filePath(GetParam().Name + "/index.html")).canonicalFilePath());
}

std::string ProgramName(const ::testing::TestParamInfo<SuiteProgram>& info) {
  return info.param.Name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Suite, ProgramWindowsTest, ::testing::ValuesIn(SuitePrograms()),
                         ProgramName);

}  // namespace
}  // namespace kelmor
