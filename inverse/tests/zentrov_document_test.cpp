// Zentrov's documents in the running program: Save as, Open, Save, the command line, a
// write that fails, and an equilibrium document opened as references.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <filesystem>
#include <fstream>

#include "common/data/behaviour_of_system.h"
#include "common/data/document_history.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "inverse/core/ref_phase_commands.h"
#include "inverse/tests/zentrov_fixture.h"

namespace kelmor {
namespace {

class ZentrovDocumentTest : public ZentrovTest {
 protected:
  std::string File(const char* name) const {
    return (std::filesystem::path(home_.Path()) / name).string();
  }

  // A small system as a user builds it: kelvin, two gases and a solid, a memo.
  void BuildSystem() {
    main_->MnuTempK->trigger();
    main_->EditTsys->setText("1000");
    main_->EditPsys->setText("2");
    grids_[0]->SetRowCount(3);
    grids_[0]->SetCell(0, 1, "H2");
    grids_[0]->SetCell(1, 1, "0.3");
    grids_[0]->SetCell(2, 1, "1");
    grids_[0]->SetCell(0, 2, "H2O");
    grids_[0]->SetCell(1, 2, "0.2");
    grids_[0]->SetCell(2, 2, "x");
    grids_[2]->SetCell(0, 1, "C");
    grids_[2]->SetCell(5, 1, "graphite");
    ElementSelection& selection = program_->ElementsDlg->Selection();
    selection.SelectedFlags = {};
    selection.SelectedFlags[1] = selection.SelectedFlags[8] = 1;
    program_->Shared->AplStgsWnd->Memo->setPlainText("first line\n#second");
    main_->State.MarkModified();
  }
};

TEST_F(ZentrovDocumentTest, ASavedSystemOpensAgainAsItWas) {
  BuildSystem();
  chosen_path_ = QString::fromStdString(File("run"));
  main_->findChild<QAction*>("MnuSaveAs")->trigger();
  const std::string path = File("run.zvr");
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(main_->State.Document.Path(), path);
  EXPECT_FALSE(main_->State.Document.Modified());
  EXPECT_EQ(main_->windowTitle().toStdString(), "Zentrov [" + path + "]");
  EXPECT_EQ(program_->TablOprtWnd->windowTitle().toStdString(), "Records [" + path + "]");
  const std::string saved = ReadFileBytes(path).value_or("");
  EXPECT_NE(saved.find("T=1000 ;K \r\n"), std::string::npos);
  EXPECT_NE(saved.find("ne=1,8.\r\n"), std::string::npos);

  // A new start, the document from the command line.
  Start({QString::fromStdString(path)});
  EXPECT_EQ(main_->State.Document.Path(), path);
  EXPECT_FALSE(main_->State.Document.Modified());
  EXPECT_EQ(main_->EditTsys->text(), "1000");
  EXPECT_EQ(main_->EditPsys->text(), "2");
  EXPECT_EQ(main_->LabelT->text(), "T[ K ]");
  EXPECT_EQ(grids_[0]->RowCount(), 3);
  EXPECT_EQ(grids_[0]->Cell(0, 2), "H2O");
  EXPECT_EQ(grids_[0]->Cell(2, 2), "x");
  EXPECT_EQ(grids_[0]->Cell(1, 0), "f (m)");
  EXPECT_EQ(grids_[2]->Cell(5, 1), "graphite");
  EXPECT_EQ(program_->Shared->AplStgsWnd->Memo->toPlainText(), "first line\n#second");
  EXPECT_EQ(program_->ElementsDlg->Selection().SelectedCount, 2);
  EXPECT_EQ(main_->StatusPanels[0]->text(), "Elements:2");
  EXPECT_EQ(History().Paths.front(), path);

  // Saved, opened and saved again unchanged, the file is the same.
  main_->findChild<QAction*>("MnuSave")->trigger();
  const std::string resaved = ReadFileBytes(path).value_or("");
  Start({QString::fromStdString(path)});
  main_->findChild<QAction*>("MnuSave")->trigger();
  EXPECT_EQ(ReadFileBytes(path).value_or(""), resaved);

  // Close empties it; Reopen brings it back.
  main_->MnuCloseClick(true);
  EXPECT_EQ(grids_[0]->RowCount(), 2);
  EXPECT_TRUE(main_->FileName().isEmpty());
  main_->MnuHstClick(path);
  EXPECT_EQ(grids_[0]->Cell(0, 1), "H2");
}

TEST_F(ZentrovDocumentTest, AFailedWriteLeavesTheSystemChanged) {
  BuildSystem();
  // A folder where the file should be: it cannot be written.
  const std::string blocked = File("blocked.zvr");
  std::filesystem::create_directory(blocked);
  main_->State.Document.Opened(blocked);
  main_->State.MarkModified();
  chosen_path_.clear();  // the offered Save as is cancelled
  main_->findChild<QAction*>("MnuSave")->trigger();
  EXPECT_TRUE(main_->State.Document.Modified());
  ASSERT_EQ(requests_.size(), 1u) << "Save as is offered";
  EXPECT_EQ(requests_[0].Title, "Save Zentrov File as");
  EXPECT_EQ(main_->State.Document.Path(), blocked);
}

TEST_F(ZentrovDocumentTest, AMissingDocumentIsReportedAndLeavesTheSystemClosed) {
  BuildSystem();
  History().AddToHistory(File("gone.zvr"));
  EXPECT_EQ(main_->OpenSystemFile(QString::fromStdString(File("gone.zvr"))), 0);
  ASSERT_FALSE(AplMsg().Entries().empty());
  EXPECT_EQ(AplMsg().Entries().front().Id, "E:688");
  EXPECT_EQ(grids_[0]->Cell(0, 1), "");
  EXPECT_TRUE(History().Paths.empty() || History().Paths.front() != File("gone.zvr"));
}

// A file that is no document is refused before anything is closed: the system shown, its
// title and its name stay, and the message says which file and what is wrong with it.
TEST_F(ZentrovDocumentTest, AFileThatIsNoDocumentIsRefusedAndTheSystemStays) {
  BuildSystem();
  chosen_path_ = QString::fromStdString(File("run"));
  main_->findChild<QAction*>("MnuSaveAs")->trigger();
  const std::string path = File("run.zvr");
  const QString title = main_->windowTitle();
  struct Case {
    const char* name;
    std::string bytes;
    const char* problem;
  } cases[] = {
      {"empty.zvr", "", "The file is empty"},
      {"utf16.zvr", std::string("\xFF\xFE[\0S\0]\0", 8), "UTF-16"},
      {"binary.zvr", std::string("\x89PNG\r\n\x1A\n\0\0", 10), "binary data"},
      {"text.zvr", "just some words\r\n", "no section header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AplMsg().Clear();
    {
      std::ofstream out(File(c.name), std::ios::binary);
      out << c.bytes;
    }
    EXPECT_FALSE(main_->Documents->OpenFile(QString::fromStdString(File(c.name))));
    ASSERT_EQ(AplMsg().Entries().size(), 1u);
    EXPECT_EQ(AplMsg().Entries()[0].Id, "E:688");
    EXPECT_TRUE(AplMsg().Contains(File(c.name) + ": ")) << AplMsg().Entries()[0].Event;
    EXPECT_TRUE(AplMsg().Contains(c.problem)) << AplMsg().Entries()[0].Event;
    EXPECT_EQ(main_->State.Document.Path(), path);
    EXPECT_EQ(main_->windowTitle(), title);
    EXPECT_EQ(grids_[0]->Cell(0, 2), "H2O");
    EXPECT_EQ(main_->EditTsys->text(), "1000");
  }
}

}  // namespace
}  // namespace kelmor

namespace kelmor {
namespace {

TEST_F(ZentrovTest, TheExampleDocumentCalculatesFromItsReferences) {
  Start({QString::fromStdString(std::string(KELMOR_SOURCE_DIR) + "/examples/reforming.zvr")});
  ASSERT_EQ(grids_[0]->RowCount(), 7);
  const std::string expected_co = grids_[0]->Cell(kRefMeasuredColumn, 3);
  for (int row = 1; row <= 6; ++row) grids_[0]->SetCell(kRefComputedColumn, row, "");
  main_->BtnCalcClick();
  ASSERT_EQ(main_->State.CalcResult, 1);
  EXPECT_NEAR(main_->State.Corr, 1, 1e-9);
  EXPECT_NEAR(TextToFloat(grids_[0]->Cell(kRefComputedColumn, 3)) / TextToFloat(expected_co), 1,
              1e-3);
}

// The example's gas was calculated by the equilibrium program with ideal gases and the
// document names that model: opened while the real-gas default is in use, it brings its
// model back, and its fugacities come out as saved, CH4 included, and again after a save
// and a reopening.
TEST_F(ZentrovTest, TheExampleCalculatesWithItsOwnFluidModel) {
  TDynOprt().SetFluidModel(kDefaultFluidModel);
  const std::string saved = home_.Path() + "/ideal.zvr";
  for (const std::string& path :
       {std::string(KELMOR_SOURCE_DIR) + "/examples/reforming.zvr", saved}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(main_->Documents->OpenFile(QString::fromStdString(path)));
    EXPECT_EQ(FluidModel, fmIdealGas);
    ASSERT_EQ(grids_[0]->RowCount(), 7);
    std::vector<std::string> expected;
    for (int row = 1; row <= 6; ++row) {
      expected.push_back(grids_[0]->Cell(kRefComputedColumn, row));
      grids_[0]->SetCell(kRefComputedColumn, row, "");
    }
    main_->BtnCalcClick();
    ASSERT_EQ(main_->State.CalcResult, 1);
    EXPECT_EQ(main_->StatusPanels[3]->text(), "Ideal Gas - Clapeyron, 1834");
    for (int row = 1; row <= 6; ++row)
      EXPECT_NEAR(TextToFloat(grids_[0]->Cell(kRefComputedColumn, row)) /
                      TextToFloat(expected[static_cast<size_t>(row - 1)]),
                  1, 2e-6)
          << grids_[0]->Cell(0, row);
    if (path != saved) {
      ASSERT_EQ(main_->SaveSystemFile(QString::fromStdString(saved)), 1);
    }
    TDynOprt().SetFluidModel(kDefaultFluidModel);
  }
}

}  // namespace
}  // namespace kelmor
