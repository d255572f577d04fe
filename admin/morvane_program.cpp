#include "admin/morvane_program.h"

#include <QCheckBox>

namespace kelmor {

MorvaneProgram::MorvaneProgram() {
  StartProgram(QStringLiteral("Kelmor Thermodynamic Database"), "Morvane");
  AdmMainWnd = std::make_unique<TAdmMainWnd>();
  Shared = std::make_unique<SharedWindows>(SharedWindows::DatabaseAtStart::LeaveToProgram);
  Shared->TDynOprtWnd->CBExtrapolation->setChecked(false);
  AdmMainWnd->show();
}

}  // namespace kelmor
