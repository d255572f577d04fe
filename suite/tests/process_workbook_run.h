// The process calculator's equilibrium run of a workbook in the fake office, with a kernel
// of its own. Apart from the Brantel tests: the process workbook's headers and Brantel's
// main window each name a type of their own alike.
#pragma once

#include <memory>
#include <string>

#include "common/sheet/testing/fake_spreadsheet_app.h"

namespace kelmor {

// Runs the first workbook of Office from its condition sheet ConditionSheet; the kernel's
// reason when the run did not succeed, else empty.
std::string RunProcessWorkbook(const std::shared_ptr<FakeOffice>& office,
                               const std::string& condition_sheet);

}  // namespace kelmor
