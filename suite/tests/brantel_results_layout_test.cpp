// Brantel's main road as a new user walks it, read off the screen: after compounds are
// added the substance names stay in view, and after a calculation every number and the
// status texts show whole.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "common/data/behaviour_of_system.h"
#include "common/data/element_table.h"
#include "common/ui/elements_dlg.h"
#include "common/ui/testing/text_fit.h"
#include "equilibrium/calculation/phase_grid.h"
#include "equilibrium/kernel_window/compounds_dlg.h"
#include "equilibrium/program/tests/brantel_fixture.h"

namespace kelmor {
namespace {

using testing::CutCells;
using testing::CutTexts;
using testing::Describe;

class BrantelReadableTest : public BrantelTest {};

TEST_F(BrantelReadableTest, NamesStayInViewAndResultsShowWhole) {
  TDynOprt().SetFluidModel(fmIdealGas);
  main_->resize(900, 650);
  QCoreApplication::processEvents();
  // The conditions and Calculation are in sight, not in the tool bar's overflow.
  for (QAction* condition : main_->InputBarTools->actions())
    EXPECT_TRUE(main_->InputBarTools->widgetForAction(condition)->isVisible())
        << main_->InputBarTools->widgetForAction(condition)->objectName().toStdString();
  main_->MnuWndClick(1);
  TElementsDlg& elements = *program_->ElementsDlg;
  for (const char* symbol : {"H", "C", "O"})
    elements.ElementClick(Periodica().ElementIndex(symbol));
  elements.BtnAccept->click();
  // The gas compounds picked in the dialog, as a user picks them.
  const QStringList gases = {"CH4", "CO", "CO2", "H2", "H2O", "O2"};
  exec_ = [&gases](QDialog& dialog) {
    auto& compounds = static_cast<TCompoundsDlg&>(dialog);
    compounds.LVSrc->clearSelection();
    for (int i = 0; i < compounds.LVSrc->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = compounds.LVSrc->topLevelItem(i);
      if (gases.contains(item->text(0).section('(', 0, 0).trimmed())) item->setSelected(true);
    }
    compounds.IncludeBtn->click();
    compounds.ButtonOk->click();
    return 1;
  };
  main_->Slots.CurrentSlot = 1;
  main_->BtnCompClick();
  TPhaseWnd& gas = *Phase(1);
  GridView* view = gas.SGPhase;
  ASSERT_EQ(gas.Grid().RowCount(), 7);
  QCoreApplication::processEvents();
  EXPECT_EQ(view->columnViewportPosition(pcSubstance), 0) << "the substance names scrolled away";

  for (int row = 1; row < gas.Grid().RowCount(); ++row) {
    const std::string name = gas.Grid().Cell(pcSubstance, row);
    if (name.starts_with("CH4")) gas.Grid().SetCell(pcIn, row, "1");
    if (name.starts_with("O2")) gas.Grid().SetCell(pcIn, row, "1.5");
  }
  main_->EditTsys->setText("1200");
  main_->EditPVsys->setText("1");
  main_->BtnCalc->click();
  ASSERT_TRUE(main_->State.CalcSuccess);
  QCoreApplication::processEvents();

  const auto cells = CutCells(view, pcIn, pcInfo);
  EXPECT_TRUE(cells.empty()) << "numbers cut:\n" << Describe(cells);
  EXPECT_EQ(view->columnViewportPosition(pcSubstance), 0) << "the substance names scrolled away";
  view->setCurrentIndex(view->model()->index(2, pcOut));  // the status bar names the cell
  QCoreApplication::processEvents();
  const auto main_texts = CutTexts(main_);
  EXPECT_TRUE(main_texts.empty()) << Describe(main_texts);
}

}  // namespace
}  // namespace kelmor
