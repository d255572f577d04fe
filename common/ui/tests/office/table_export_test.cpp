// On a display (run under xvfb-run): the table window's export, for a user, shows the new
// workbook in a visible Calc window; a quit keeps it while it is unsaved, then the test saves
// it and closes the office. The office is a private
// one (own profile and pipe), so a developer's own office is never touched.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAction>
#include <QProcess>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "common/data/message_log.h"
#include "common/sheet/calc_app.h"
#include "common/sheet/office_use.h"
#include "common/sheet/tests/office/office_session.h"
#include "common/sheet/workbook_writer.h"
#include "common/ui/tabl_oprt_wnd.h"
#include "common/ui/testing/test_application.h"

namespace kelmor {
namespace {

using Clock = std::chrono::steady_clock;

// The names of every window on the display, as the X window list gives them.
QString WindowList() {
  QProcess xwininfo;
  xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
  if (!xwininfo.waitForFinished(5000)) {
    xwininfo.kill();
    xwininfo.waitForFinished(1000);
    return {};
  }
  return QString::fromUtf8(xwininfo.readAllStandardOutput());
}

// Whether a window whose name holds Text is listed (or not, with Listed false) within
// the time [s].
bool WaitForWindow(const QString& text, bool listed, int seconds) {
  const auto deadline = Clock::now() + std::chrono::seconds(seconds);
  do {
    if (WindowList().contains(text) == listed) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  } while (Clock::now() < deadline);
  return false;
}

// A fresh profile shows a tip on its first document; a user's own profile is not ours
// to change, a test's is.
void QuietProfile(const std::string& folder) {
  std::filesystem::create_directories(folder + "/user");
  std::ofstream(folder + "/user/registrymodifications.xcu")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
         "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
         "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop oor:name=\"ShowTipOfTheDay\" "
         "oor:op=\"fuse\"><value>false</value></prop></item>\n"
         "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop oor:name=\"FirstRun\" "
         "oor:op=\"fuse\"><value>false</value></prop></item>\n"
         "</oor:items>\n";
}

TEST(TableExportOnADisplay, ShowsTheNewWorkbookInAVisibleCalcWindow) {
  const char* display = getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run under xvfb-run";
  ASSERT_FALSE(WindowList().isEmpty()) << "xwininfo cannot list the display's windows";
  TestApplication();
  SetOfficeUse(OfficeUse::ForUser);  // as a program for a user at this display
  // The office's GTK windows ask the clipboard from the thread that serves our call while
  // its main thread takes the answer (a race inside LibreOffice 7.4): under load the call
  // then waits a minute. Its plain X11 windows do not; what is tested here is the same.
  setenv("SAL_USE_VCLPLUGIN", "gen", 1);

  testing::OfficeSession session("visible");
  QuietProfile(session.profile_folder);
  const CalcOptions options = session.options;
  TableWorkbookWriter() = WorkbookWriter(
      [options](const std::string&) { return std::make_unique<CalcApp>(options); });
  // Whatever fails below, the office this test started does not outlive it.
  struct EndsTheOffice {
    ~EndsTheOffice() {
      WorkbookWriter& writer = TableWorkbookWriter();
      if (auto* office = dynamic_cast<CalcApp*>(writer.App.get())) office->EndOwnOffice(0);
      writer.App.reset();
    }
  } ends_the_office;

  TTablOprtWnd window;
  window.SGT.SetSize(3, 3);
  const char* cells[3][3] = {{"n", "T [K]", "x"}, {"1", "298.15", "0.25"}, {"2", "1000", "0.5"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) window.SGT.SetCell(c, r, cells[r][c]);
  QAction* to_excel = nullptr;
  for (QAction* action : window.findChildren<QAction*>())
    if (action->text() == QStringLiteral("To LibreOffice Calc")) to_excel = action;
  ASSERT_NE(to_excel, nullptr);
  const auto triggered = Clock::now();
  to_excel->trigger();
  const auto export_seconds =
      std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - triggered).count();

  WorkbookWriter& writer = TableWorkbookWriter();
  std::string log;
  for (const auto& entry : AplMsg().Entries()) log += "\n" + entry.Id + " " + entry.Event;
  ASSERT_TRUE(writer.App && writer.App->Connected())
      << "no office was reached after " << export_seconds << " s (one that does not answer a call "
      << "within " << options.CallTimeoutMs / 1000 << " s is given up and ended):" << log;
  auto* office = static_cast<CalcApp*>(writer.App.get());
  EXPECT_TRUE(office->StartedHere());
  EXPECT_FALSE(office->StartedHeadless());
  QString book;
  for (const WorkbookInfo& info : office->Workbooks())
    if (info.Id == writer.Book) book = QString::fromStdString(info.Name);
  ASSERT_FALSE(book.isEmpty());
  EXPECT_EQ(office->CellValue(writer.Book, 1, 2, 2), "298.15");

  EXPECT_TRUE(WaitForWindow(book, true, 120)) << book.toStdString() << " not in\n"
                                              << WindowList().toStdString();

  // Unsaved, the workbook stays with the user: a quit leaves the office and its window.
  EXPECT_THROW(office->Quit(), SheetError);
  ASSERT_TRUE(office->Connected());
  EXPECT_EQ(office->CellValue(writer.Book, 1, 2, 2), "298.15");
  EXPECT_TRUE(WindowList().contains(book)) << "the unsaved workbook was closed";

  // Saved, it may go.
  office->SaveWorkbookAs(writer.Book, session.profile_folder + "/export.xlsx");
  office->Quit();
  EXPECT_TRUE(office->OfficeGone()) << "office process group " << office->OfficePid();
  EXPECT_TRUE(WaitForWindow(QStringLiteral("export.xlsx"), false, 10)) << "still shown";
  writer.App.reset();
}

}  // namespace
}  // namespace kelmor
