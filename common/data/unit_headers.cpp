/*
 * Finds units in column header texts by substring search, where a later match replaces an earlier
 * one, so the order of the tests decides.
 */
#include "common/data/unit_headers.h"

#include <string>
#include <utility>

#include "common/data/text_tools.h"

namespace kelmor {

TAmountUnit AmountUnitOfHeader(std::string_view header) {
  // Case matters here, and "[lb" has to stay behind "[l", which it contains.
  static constexpr std::pair<std::string_view, TAmountUnit> kTests[] = {
      {"[g", auGram},       {"[kg", auKilogram},        {"[l", auLitre},
      {"[lb", auPound},     {"[m3", auCubicMetre},      {"[m³", auCubicMetre},
      {"[ft", auCubicFoot}, {"[Nm", auNormalCubicMetre}};
  TAmountUnit unit = auMol;
  for (const auto& [text, match] : kTests)
    if (header.find(text) != std::string_view::npos) unit = match;
  return unit;
}

std::optional<TConcUnit> ConcUnitOfHeader(std::string_view header) {
  const std::string lower = LowerAscii(header);
  std::optional<TConcUnit> unit;
  if (lower.find('x') != std::string::npos) unit = cuMoleFraction;
  if (lower.find('w') != std::string::npos) unit = cuMassFraction;
  // Has to come after the test for "w", which "w%" also passes.
  if (lower.find("w%") != std::string::npos) unit = cuMassPercent;
  return unit;
}

}  // namespace kelmor
