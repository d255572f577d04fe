// Brantel with methane burnt in air, with a little calcium chloride, calculated: the system
// whose element balance and process workbook the tests check.
#pragma once

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "common/data/behaviour_of_system.h"
#include "equilibrium/program/tests/brantel_fixture.h"

namespace kelmor {

inline QAction* MenuItem(QWidget& window, const QString& name) {
  for (QAction* action : window.findChildren<QAction*>())
    if (action->objectName() == name) return action;
  return nullptr;
}

class MethaneInAirTest : public BrantelTest {
 protected:
  void SetUp() override {
    BrantelTest::SetUp();
    TDynOprt().SetFluidModel(fmIdealGas);
    main_->MnuTempClick(false);
  }
  // One mol of methane in 2.2 mol of air (O2 + 3.76 N2), burnt at 2000 K and 1 bar.
  void CalculateMethaneInAir() {
    Typed(1, {{"CH4", "1"},
              {"O2", "2.2"},
              {"N2", "8.272"},
              {"CaCl2", "0.01"},
              {"CO2"},
              {"CO"},
              {"H2O"},
              {"H2"},
              {"OH"},
              {"NO"},
              {"HCl"},
              {"Cl2"}});
    Phase(1)->Core.SetOutputUnit(auGram);
    main_->EditTsys->setText("2000");
    main_->EditPVsys->setText("1");
    main_->BtnCalc->click();
    ASSERT_TRUE(main_->State.CalcSuccess) << program_->Calculation->Driver.BreakReason;
  }
};

}  // namespace kelmor
