/*
 * Runs the window that selects the fluid model and the thermodynamic database against a temporary
 * program folder. The window edits process-wide data: FluidModel, the fields of TDynOprt() and the
 * datasets of Database(). Startup takes the settings window, loads the database and the reference
 * file, and must come before the tests of choosing or saving files. Destroying the window unloads
 * that data again.
 */
#include "common/ui/tdyn_oprt_wnd.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/element_table.h"
#include "common/data/testing/program_folder.h"
#include "common/ui/apl_stgs_wnd.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/testing/test_application.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

// Builds a tab-separated database with CRLF line ends: a header of 22 columns, then one argon row
// per dataset, numbered from 1. Each row must keep the 22 fields, empty ones included, or the
// values slide under the wrong title. The tests expect DatasetCount() to be one more than the
// argument.
std::string DatabaseText(int datasets) {
  std::string text =
      "n\tSubstance\tPhase\tT[K]>\tT[K]<\tTo [K]\tHo [J/mol]\tSo [J/mol K]\ta\tb\tc\td\te\tf\t"
      "Tc [K]\tPc [bar]\tw\tMol-Definition\tDescr.\tRef.\tTime\tComment\r\n";
  for (int n = 1; n <= datasets; ++n) {
    text +=
        std::to_string(n) +
        "\tAr\t(g)\t298.15\t6000\t298.15\t0\t154.8\t20.786\t0\t0\t0\t0\t0\t\t\t\tAr1\tArgon\t[1]"
        "\t2024.03.07  09:05:00\t\r\n";
  }
  return text;
}

class TDynOprtWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    ASSERT_TRUE(folder_.Valid());
    // The dialog functions are process-wide. A test may replace them with a lambda that refers to
    // its own local variables, so TearDown must put the saved ones back.
    saved_open_ = AppOpenDialog();
    saved_save_ = AppSaveDialog();
    folder_.Write("bin/Kelmor.tdb", DatabaseText(3));
    folder_.Write("bin/Kelmor.ref", CrLfText({"[Reference]", "  1: First;"}));
    settings_window_ = std::make_unique<TAplStgsWnd>();
    window_ = std::make_unique<TTDynOprtWnd>();
  }
  void TearDown() override {
    // The window goes before the settings window it was given in Startup, in reverse order of
    // creation.
    window_.reset();
    settings_window_.reset();
    AppOpenDialog() = saved_open_;
    AppSaveDialog() = saved_save_;
  }

  ProgramFolder folder_;
  FileDialogFunction saved_open_, saved_save_;
  std::unique_ptr<TAplStgsWnd> settings_window_;
  std::unique_ptr<TTDynOprtWnd> window_;
};

TEST_F(TDynOprtWndTest, ShowsTheFluidModelsAndTheDatabase) {
  EXPECT_EQ(window_->windowTitle(), "Behaviour of System");
  EXPECT_EQ(window_->RGgrlBox->title(), "Behaviour of Fluids");
  ASSERT_EQ(window_->RGgrl->buttons().size(), kFluidModelCount);
  for (int item = 0; item < kFluidModelCount; ++item)
    EXPECT_EQ(window_->RGgrl->button(item)->text().toStdString(), FluidModelText(item));
  EXPECT_EQ(window_->RGgrl->checkedId(), 3);
  EXPECT_EQ(window_->CBExtrapolation->text(), "Extrapolation");
  EXPECT_TRUE(window_->CBExtrapolation->isChecked());
  EXPECT_TRUE(window_->CBExtrapolation->isHidden());
  EXPECT_EQ(window_->ButtonDB->text(), ". . .");
  EXPECT_EQ(window_->ButtonClose->text(), "Close");

  window_->Startup(settings_window_.get());
  EXPECT_TRUE(settings_window_->BtnOpen->isHidden());
  EXPECT_TRUE(settings_window_->BtnSave->isHidden());
  EXPECT_EQ(window_->EditDB->text().toStdString(), folder_.Bin() + "/Kelmor.tdb");
  // Three rows in the file make a count of 4.
  EXPECT_EQ(Database().DatasetCount(), 4);

  // The window goes, and the program's data with it.
  window_.reset();
  EXPECT_FALSE(TDynOprt().Started);
  EXPECT_EQ(Database().DatasetCount(), 0);
  // The callback must be gone too, or a later save would call into a destroyed window.
  EXPECT_FALSE(AplStgs().OnSettingsSaved);
}

TEST_F(TDynOprtWndTest, ItemsAndExtrapolationAreTheCoresFields) {
  window_->RGgrl->button(fmPengRobinson)->click();
  EXPECT_EQ(FluidModel, fmPengRobinson);
  EXPECT_EQ(TDynOprt().ModelIndex, 6);
  // One click logs each of the two messages once; a handler that ran twice would double them.
  EXPECT_EQ(ProgramFolder::Logged("I:267").size(), 1u);
  EXPECT_EQ(ProgramFolder::Logged("I:269").size(), 1u);

  // Setting the item from code must reach the global model as well as the checked button.
  window_->SetItemIndex(fmIdealGas);
  EXPECT_EQ(FluidModel, fmIdealGas);
  EXPECT_EQ(window_->RGgrl->checkedId(), 0);

  // A model set elsewhere shows when the window opens.
  FluidModel = fmVanDerWaals;
  TDynOprt().Extrapolation = false;
  // The assignments above bypass the window, so showing it has to read the values afresh.
  window_->show();
  EXPECT_EQ(window_->RGgrl->checkedId(), 1);
  EXPECT_FALSE(window_->CBExtrapolation->isChecked());
  window_->CBExtrapolation->setChecked(true);
  EXPECT_TRUE(TDynOprt().Extrapolation);
}

TEST_F(TDynOprtWndTest, ChooseDatabaseThroughTheOpenDialog) {
  window_->Startup(settings_window_.get());
  folder_.Write("other/Other.tdb", DatabaseText(5));
  FileDialogRequest request;
  QString answer;
  // The answer is captured by reference, so the test changes the reply between calls without
  // installing a new function. The request is kept to check what the dialog was offered.
  AppOpenDialog() = [&](QWidget*, const FileDialogRequest& r) {
    request = r;
    return answer;
  };

  EXPECT_EQ(window_->ChooseDatabase(), 0);
  EXPECT_EQ(request.Title, "Open Datasource");
  EXPECT_EQ(request.Filter, "Kelmor Database (*.tdb)|*.tdb|All Files(*)|*.*");
  EXPECT_EQ(request.FileName, "Kelmor.tdb");
  EXPECT_EQ(request.Folder.toStdString(), folder_.Bin());

  answer = QString::fromStdString(folder_.Path("other/None.tdb"));
  // The three results are 0 when no file is chosen, -1 when it cannot be opened and a positive
  // number on success. After a failure the old path stays in the field.
  EXPECT_EQ(window_->ChooseDatabase(), -1);
  EXPECT_EQ(window_->EditDB->text().toStdString(), folder_.Bin() + "/Kelmor.tdb");

  answer = QString::fromStdString(folder_.Path("other/Other.tdb"));
  EXPECT_GT(window_->ChooseDatabase(), 0);
  EXPECT_EQ(window_->EditDB->text(), answer);
  EXPECT_EQ(Database().DatasetCount(), 6);
}

// The user edits the reference file in the settings window and saves it: the
// references and user elements are read again at once.
TEST_F(TDynOprtWndTest, SavedReferenceFileTakesEffectAtOnce) {
  window_->Startup(settings_window_.get());
  // The built-in zero reference comes first, followed by the one entry in Kelmor.ref.
  ASSERT_EQ(TDynOprt().References.size(), 2u);
  const QString file = QString::fromStdString(TDynOprt().ReferenceFileName);
  settings_window_->OpenInEditor(file, "Database Reference File (*.ref)|*.ref");
  // Continues the reference list and then opens a second section, so one save has to refresh both
  // references and elements.
  settings_window_->Memo->appendPlainText("  2: Second;\n[Elements]\n  Xy = Xylium; m:300;");
  // Nothing is called on window_ after this, so the save alone must trigger the reading.
  ASSERT_TRUE(settings_window_->SaveToFile(file));
  EXPECT_EQ(TDynOprt().References,
            (Strings{std::string(kReferenceZero), "[1]: First", "[2]: Second"}));
  EXPECT_GT(Periodica().ElementIndex("Xy"), 0);
}

}  // namespace
}  // namespace kelmor
