// A user's whole road through Brantel on an example document, by the main window's menu
// items: open, calculate, add a record variable, vary, plot, save under a new name and
// reopen it from the recent documents.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <filesystem>

#include "common/data/text_tools.h"
#include "equilibrium/program/tests/brantel_fixture.h"

namespace kelmor {
namespace {

class WholeRoadTest : public BrantelTest {
 protected:
  // A menu item of the main window (or of another window of the program) as the user
  // finds it: there and enabled.
  static void Choose(QObject& window, const char* name) {
    QAction* item = window.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(item, nullptr) << name;
    ASSERT_TRUE(item->isEnabled()) << name;
    item->trigger();
  }
  const StringGrid& Records() const { return program_->TablOprtWnd->SGT; }
  std::string Path(const std::string& name) const { return home_.Path() + "/" + name; }
};

TEST_F(WholeRoadTest, OpenCalculateRecordVaryPlotSaveReopen) {
  const std::string example = Path("calcite.eql");
  std::filesystem::copy_file(KELMOR_SOURCE_DIR "/examples/limestone_decomposition.eql", example);

  // Open.
  chosen_path_ = QString::fromStdString(example);
  Choose(*main_, "MnuOpen");
  ASSERT_EQ(main_->FileName().toStdString(), example);
  ASSERT_EQ(Records().RowCount(), 17);
  EXPECT_EQ(Phase(7)->windowTitle(), "Lime");

  // Calculate: at the document's 1250 K one more record row.
  Choose(*main_, "MnuCalculation");
  ASSERT_EQ(Records().RowCount(), 18);
  EXPECT_EQ(Records().Cell(1, 17), "1250");

  // Record the lime as well.
  exec_ = [](QDialog& dialog) {
    auto& records = static_cast<TRcrdDefDlg&>(dialog);
    records.CBWnd->setCurrentIndex(records.CBWnd->findText("Lime"));
    records.CBWndChange();
    records.CBRow->setCurrentIndex(1);  // CaO (s)
    records.CBRowChange();
    records.CBCol->setCurrentIndex(1);  // out
    records.ButtonAdd1->click();
    records.ButtonAccept->click();
    return static_cast<int>(QDialog::Accepted);
  };
  Choose(*main_, "MnuRecordVar");
  exec_ = nullptr;
  ASSERT_EQ(Records().ColCount(), 6);
  EXPECT_EQ(Records().Cell(5, 0), "CaO (s) | out - Lime");

  // Vary over the document's range into an emptied record table.
  Choose(*main_, "MnuRecords");
  dialogs_.Answers = {true};  // "Clear Data?"
  Choose(*program_->TablOprtWnd, "ToolBtnDelAll");
  exec_ = [](QDialog& dialog) {
    static_cast<TCalcVarDlg&>(dialog).ButtonStart->click();
    return static_cast<int>(QDialog::Accepted);
  };
  Choose(*main_, "MnuCalcVar");
  exec_ = nullptr;
  ASSERT_EQ(Records().RowCount(), 17);
  for (int r = 1; r <= 16; ++r) {
    EXPECT_EQ(Records().Cell(1, r), std::to_string(1090 + 10 * r));
    // Every calcium in calcite or lime (5 mol).
    EXPECT_NEAR(TextToFloat(Records().Cell(4, r)) + TextToFloat(Records().Cell(5, r)), 5, 1e-6);
  }

  // Plot: the chart window holds one point per record, the CO2 fugacity over temperature.
  Choose(*main_, "MnuGraphic");
  TGrfWnd& chart = *program_->Charts->GrfWnd;
  EXPECT_TRUE(chart.isVisible());
  ASSERT_EQ(chart.Count(), 16);
  EXPECT_TRUE(chart.Curves[1].Visible);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(chart.RawX(i), 1100 + 10 * i);
    EXPECT_DOUBLE_EQ(chart.Value(i, 1), TextToFloat(Records().Cell(2, i + 1)));
  }

  // Save under a new name, close, reopen from the recent documents.
  chosen_path_ = QString::fromStdString(Path("road"));
  Choose(*main_, "MnuSaveAs");
  ASSERT_EQ(main_->FileName().toStdString(), Path("road.eql"));
  Choose(*main_, "MnuClose");
  ASSERT_EQ(Records().RowCount(), 2);
  ASSERT_EQ(chart.Count(), 0);
  Choose(*main_, "MnuHst0");
  ASSERT_EQ(main_->FileName().toStdString(), Path("road.eql"));
  EXPECT_EQ(Records().RowCount(), 17);
  EXPECT_EQ(Records().Cell(5, 0), "CaO (s) | out - Lime");
  EXPECT_EQ(Records().Cell(5, 16), Phase(7)->Grid().Cell(pcOut, 1));
  EXPECT_EQ(program_->RcrdDefDlg->Definition.RecordVariableCount(), 5);
  EXPECT_EQ(program_->CalcVarDlg->Variation.Cell(vcLimit, 1), "1250");
  EXPECT_EQ(chart.Count(), 16);
  EXPECT_TRUE(chart.Curves[1].Visible);
  EXPECT_EQ(chart.Caption, "Decomposition pressure of calcite");
  EXPECT_FALSE(main_->State.Document.Modified());
}

}  // namespace
}  // namespace kelmor
