// The units a phase grid's column headers name, as the equilibrium document and the
// process workbook's phase sheets both write them: "In [kg]", "Out [Nm3]", "x", "w%".
#pragma once

#include <optional>
#include <string_view>

#include "common/data/element_table.h"

namespace kelmor {

// Mol unless a unit text follows; the last of "[g", "[kg", "[l", "[lb", "[m³" or "[m3",
// "[ft", "[Nm" found wins ("[lb]" is a pound although it holds "[l", "[Nm³]" a normal
// cubic metre).
TAmountUnit AmountUnitOfHeader(std::string_view header);
// In lower case the last of "x", "w", "w%" found wins; nothing when none is named.
std::optional<TConcUnit> ConcUnitOfHeader(std::string_view header);

}  // namespace kelmor
