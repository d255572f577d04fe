// Start-up: the windows and their captions, the shared windows bound to the program,
// the user settings read and written by "Save Now", the document of the command line.
#include "inverse/zentrov_program.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "common/data/about_text.h"
#include "common/data/document_history.h"
#include "common/data/text_tools.h"
#include "inverse/tests/zentrov_fixture.h"

namespace kelmor {
namespace {

// Starts the program in a home folder of its own and compares the windows and the user settings
// file with what the start and a save should leave there. The first test builds the program
// itself; the others take it from the fixture, and some call Start() for a further start. A start
// reads the settings, so a test that needs certain ones writes the file first. The message filter
// and the history are reached through AplMsg() and History(), outside the program object, and are
// checked beside the windows.
TEST(ZentrovProgram, StartsWithTitleMainWindowAndMessageWindow) {
  TestApplication();
  IsolatedHome home;
  AplMsg().Clear();
  ZentrovProgram program;
  ExpectProgramDataLoaded("Zentrov", home, true);
  // The program's set-up names its message window.
  ExpectProgramStarted("Kelmor Zentrov", program.ZentrovMainWnd.get(), "Zentrov",
                       program.Shared->AplMsgWnd.get(), "Zentrov - Messages");
  // The screen is the program's, as Brantel's.
  EXPECT_TRUE(program.ZentrovMainWnd->isMaximized());
}

TEST_F(ZentrovTest, StartBindsTheSharedWindowsAndWaitsForTheLaterUnits) {
  // The input bar as designed: no user settings yet.
  EXPECT_EQ(main_->LabelT->text(), "T [ C ]");
  EXPECT_EQ(main_->EditTsys->text(), "25");
  EXPECT_EQ(main_->LabelPV->text(), "P [bar]");
  EXPECT_EQ(main_->EditPsys->text(), "1");
  EXPECT_TRUE(main_->MnuTempC->isChecked());
  EXPECT_TRUE(main_->MnuFixCol->isChecked());
  EXPECT_TRUE(main_->MnuExtrapolation->isChecked());
  EXPECT_FALSE(main_->MnuSaveByExit->isChecked());
  for (QLabel* panel : main_->StatusPanels) EXPECT_EQ(panel->width(), 128);
  EXPECT_EQ(main_->State.Corr, 0);
  EXPECT_FALSE(main_->State.NeedPhaseTotals);
  // Filling the input bar during the start must not count as an edit of the document.
  EXPECT_FALSE(main_->State.Document.Modified());

  // The record table offers the program's two commands and tells the chart of changes.
  TTablOprtWnd& table = *program_->TablOprtWnd;
  EXPECT_TRUE(table.BtnFieldDef->isVisible());
  EXPECT_TRUE(table.BtnSearch->isVisible());
  EXPECT_TRUE(table.OnTableChanged);
  TGrfWnd& chart = *program_->Charts->GrfWnd;
  EXPECT_TRUE(chart.OnAutoSizeChanged);
  EXPECT_TRUE(chart.MnuVarDef->isVisible());
  EXPECT_TRUE(chart.PopVarDef->isVisible());
  EXPECT_EQ(chart.PictureFont.family(), "Arial");
  EXPECT_EQ(chart.PictureFont.pointSize(), 10);
  // The chart writes to the same user settings file as the main window, so its own section name
  // keeps the two apart.
  EXPECT_EQ(chart.SettingsFileName, AplStgs().UserFile);
  EXPECT_EQ(chart.SettingsSection, "Graphic");
  EXPECT_FALSE(program_->ElementsDlg->ElementButtons[1]->text().isEmpty());
  EXPECT_EQ(program_->ElementsDlg->Selection().SelectedCount, 0);

  // The chart's "Variable Definition" opens the graphic variables dialog.
  chart.MnuVarDef->trigger();
  // The dialog is still up after trigger() has returned, so the command has to show it without
  // waiting for it to close.
  EXPECT_TRUE(program_->Charts->GrfVarDlg->isVisible());
  program_->Charts->GrfVarDlg->close();

  // Every command is bound from the start.
  for (const char* name :
       {"MnuOpen", "MnuSave", "MnuSaveAs", "MnuToExcel", "BtnOpen", "BtnSave", "BtnSaveAs",
        "MnuCalculation", "MnuCalcVar", "MnuRecordVar", "BtnRecordVar", "MnuSystemMatrix",
        "MnuTable", "MnuCompGas", "PopCompSolid", "BtnComp"})
    EXPECT_TRUE(main_->findChild<QAction*>(name)->isEnabled()) << name;
  EXPECT_TRUE(table.BtnFieldDef->isEnabled());
  EXPECT_TRUE(main_->BtnCalc->isEnabled());
  EXPECT_TRUE(main_->BtnComp->isEnabled());

  // The phases window is created with the program, its grids get their headers.
  ASSERT_NE(phases_, nullptr);
  EXPECT_EQ(phases_->windowTitle(), "References and Calculation");
  // An MDI area wraps each window in a QMdiSubWindow, which becomes its parent. The cast gives
  // null if the phases window stands outside such an area, and the assertion then ends the test
  // before the frame is used.
  auto* frame = qobject_cast<QMdiSubWindow*>(phases_->parentWidget());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->mdiArea(), main_->MdiArea);
  // Cell takes the column first, then the row: row 0 holds the headers, so (1, 0) heads the second
  // column.
  EXPECT_EQ(grids_[0]->Cell(1, 0), "f (m)");
  EXPECT_EQ(grids_[1]->Cell(0, 0), "Liquid");
  EXPECT_EQ(grids_[2]->Cell(3, 0), "a (c)");
  EXPECT_EQ(views_[2]->minimumHeight(), 48);
}

// The user settings file as the start finds it, and what the main window shows then.
TEST_F(ZentrovTest, StartReadsSectionMainWndOfTheUserSettings) {
  // main_wnd is the raw text placed under [MainWnd]; the other members are what the window and the
  // message filter must show after the start.
  struct Case {
    const char* main_wnd;
    const char* t;
    const char* label;
    bool save_by_exit;
    int filter;
  };
  // A section without T leaves the field empty, as in the last case, while a start without user
  // settings shows 25. A missing or negative MsgFilter leaves the filter at mlInformation.
  const Case cases[] = {
      {"  T=300\r\n  P=2\r\n  Temp=T[ K ]\r\n  SaveByExit=1\r\n  MsgFilter=6\r\n", "300", "T[ K ]",
       true, mlDetail},
      // No Temp holds no "C": kelvin.
      {"  T=40\r\n", "40", "T[ K ]", false, mlInformation},
      {"  T=40\r\n  Temp=T[ C ]\r\n  MsgFilter=2\r\n", "40", "T[ C ]", false, mlWarning},
      // A negative filter would hide every error.
      {"  Temp=T[ C ]\r\n  MsgFilter=-1\r\n", "", "T[ C ]", false, mlInformation},
  };
  for (const Case& c : cases) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Start() reads it. Binary mode keeps the \r\n as written.
    std::ofstream(AplStgs().UserFile, std::ios::binary)
        << "[MainWnd]\r\n"
        << c.main_wnd << "[History]\r\n  /tmp/old.zvr\r\n";
    // Set back for each case, or the 6 read in the first case could remain and hide what the
    // second one does without a MsgFilter.
    AplMsg().Filter = mlInformation;
    Start();
    EXPECT_EQ(main_->EditTsys->text().toStdString(), c.t) << c.main_wnd;
    EXPECT_EQ(main_->LabelT->text().toStdString(), c.label) << c.main_wnd;
    // The std::string makes this a comparison of text; two char pointers would be compared by
    // address.
    EXPECT_EQ(main_->MnuTempK->isChecked(), c.label == std::string("T[ K ]")) << c.main_wnd;
    EXPECT_EQ(main_->InputBar.Celsius, c.label == std::string("T[ C ]")) << c.main_wnd;
    EXPECT_EQ(main_->MnuSaveByExit->isChecked(), c.save_by_exit) << c.main_wnd;
    EXPECT_EQ(AplMsg().Filter, c.filter) << c.main_wnd;
    EXPECT_FALSE(main_->State.Document.Modified()) << c.main_wnd;
    EXPECT_EQ(History().Paths, (std::vector<std::string>{"/tmp/old.zvr"})) << c.main_wnd;
    EXPECT_TRUE(main_->MnuReopen->menuAction()->isVisible()) << c.main_wnd;
  }
}

TEST_F(ZentrovTest, SaveNowRebuildsItsSectionsAndKeepsForeignOnes) {
  // Holds a key the program does not know in [MainWnd] and one in [Graphic], besides a whole
  // [PhasesWnd], to show what a save carries over.
  const std::string old_text =
      "[Information]\r\n  Created by an older version\r\n[MainWnd]\r\n  T=20\r\n"
      "  Custom=7\r\n[PhasesWnd]\r\n  CW01=80\r\n[Graphic]\r\n  Foreign=3\r\n";
  std::ofstream(AplStgs().UserFile, std::ios::binary) << old_text;
  Start();
  main_->EditTsys->setText("450");
  main_->EditPsys->setText("2.5");
  main_->MnuTempK->trigger();
  main_->MnuSaveByExit->trigger();
  AplMsg().Filter = mlDetail;
  History().AddToHistory("/tmp/run.zvr");
  ASSERT_TRUE(main_->MnuSaveNowClick());

  const std::string text = UserFileText();
  EXPECT_TRUE(text.starts_with("[Information]\r\n  Created by Kelmor - Zentrov\r\n  Zentrov\r\n  " +
                               AboutText()[0] + "\r\n"))
      << text;
  EXPECT_EQ(text.find("older version"), std::string::npos) << text;
  EXPECT_NE(text.find("[System]\r\n"), std::string::npos) << text;
  // Known keys are replaced where they stand and new ones follow: T=20 becomes T=450 in first
  // place, Custom=7 stays second, then come P, Temp, SaveByExit and MsgFilter.
  EXPECT_NE(text.find("[MainWnd]\r\n  T=450\r\n  Custom=7\r\n  P=2.5\r\n  Temp=T[ K ]\r\n"
                      "  SaveByExit=1\r\n  MsgFilter=6\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("[PhasesWnd]\r\n  CW01=80\r\n"), std::string::npos) << text;
  // The history keeps paths relative to the program's folder.
  const size_t history = text.find("[History]\r\n  ");
  ASSERT_NE(history, std::string::npos) << text;
  // Skips the heading only, so the indent of the first entry is still in the cut-out text and Trim
  // takes it off.
  const size_t first = history + std::string("[History]\r\n").size();
  const std::string saved = Trim(text.substr(first, text.find("\r\n", first) - first));
  EXPECT_TRUE(saved.starts_with("..") && saved.ends_with("/run.zvr")) << text;
  const size_t graphic = text.find("[Graphic]\r\n");
  ASSERT_NE(graphic, std::string::npos) << text;
  EXPECT_NE(text.find("  Foreign=3\r\n", graphic), std::string::npos) << text;
  EXPECT_GT(text.size(), graphic + 40) << "the chart wrote its section";
  // The save keeps the previous settings, byte for byte, under the ending ~usr.
  EXPECT_EQ(ReadFileBytes(home_.Path() + "/Documents/.Kelmor/Zentrov.~usr"), old_text);

  // The next start finds everything again.
  AplMsg().Filter = mlInformation;
  Start();
  EXPECT_EQ(main_->EditTsys->text(), "450");
  EXPECT_EQ(main_->EditPsys->text(), "2.5");
  EXPECT_EQ(main_->LabelT->text(), "T[ K ]");
  EXPECT_TRUE(main_->MnuSaveByExit->isChecked());
  EXPECT_EQ(AplMsg().Filter, mlDetail);
  // Written as a relative path, the entry must come back as the absolute one that was added.
  EXPECT_EQ(History().Paths.front(), "/tmp/run.zvr");
}

TEST_F(ZentrovTest, OnlyAnExistingZvrDocumentOfTheCommandLineIsOpened) {
  BindDocuments();
  const std::filesystem::path folder = home_.Path();
  // The upper-case ending shows that case does not matter; run.eql exists too, so only its ending
  // can rule it out.
  for (const char* name : {"run.ZVR", "run.eql"}) std::ofstream(folder / name) << "[System]\r\n";
  main_->OpenStartDocument({QString::fromStdString((folder / "run.eql").string())});
  main_->OpenStartDocument({QString::fromStdString((folder / "missing.zvr").string())});
  main_->OpenStartDocument({});
  EXPECT_TRUE(opened_.empty());
  // Only the first argument counts: x.zvr adds nothing to the opened documents.
  main_->OpenStartDocument({QString::fromStdString((folder / "run.ZVR").string()), "x.zvr"});
  EXPECT_EQ(opened_, (std::vector<std::string>{(folder / "run.ZVR").string()}));
}

}  // namespace
}  // namespace kelmor
