/*
 * Creates Ridovero's common windows first, then the reaction window, which StartCalculator
 * receives together with the command line.
 */
#include "substance/ridovero_program.h"

namespace kelmor {

RidoveroProgram::RidoveroProgram(const QStringList& arguments) {
  CreateWindows(QStringLiteral("Kelmor Ridovero"), "Ridovero");
  ReactWnd = std::make_unique<TReactWnd>();
  StartCalculator(*ReactWnd, ReactSubWindow, arguments);
}

RidoveroProgram::~RidoveroProgram() = default;

}  // namespace kelmor
