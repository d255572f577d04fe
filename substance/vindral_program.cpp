/*
 * Builds the windows in a fixed order: the calculator window has to exist before StartCalculator
 * takes it by reference.
 */
#include "substance/vindral_program.h"

namespace kelmor {

VindralProgram::VindralProgram(const QStringList& arguments) {
  CreateWindows(QStringLiteral("Kelmor Pure Substance"), "Vindral");
  PSubstWnd = std::make_unique<TPSubstWnd>();
  StartCalculator(*PSubstWnd, PSubstSubWindow, arguments);
}

VindralProgram::~VindralProgram() = default;

}  // namespace kelmor
