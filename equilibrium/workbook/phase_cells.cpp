/*
 * Turns the texts of a phase sheet into kinds, slots, unit codes and numbers, and makes the
 * property header that goes back onto the sheet. Apart from PhaseSlots, which remembers the slots
 * it has handed out, the functions work on their arguments alone. PropertyColumnOfHeader and
 * PropertyHeader must be changed together, because the next run reads the header the last one
 * wrote.
 */
#include "equilibrium/workbook/phase_cells.h"

#include <cmath>

#include "common/data/text_tools.h"

namespace kelmor {

namespace {

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace

PhaseKind PhaseKindOfHeader(std::string_view a1) {
  std::string kind = LowerAscii(TrimView(a1));
  if (kind.starts_with("(g)") || kind.starts_with("gas")) return PhaseKind::Gas;
  if (kind.starts_with("(l)") || kind.starts_with("liq")) return PhaseKind::Liquid;
  if (kind.starts_with("(s)") || kind.starts_with("sol")) return PhaseKind::Solid;
  return PhaseKind::None;
}

// Blanks alone count as an empty A1. A text of no known kind, such as "comment", still settles the
// matter as None, whatever the names say.
PhaseKind PhaseKindOfSheet(std::string_view a1, const std::vector<std::string>& names) {
  if (!TrimView(a1).empty()) return PhaseKindOfHeader(a1);
  for (const std::string& name : names) {
    // The blank before the tag is required, so "CH4(g)" tells nothing. With "CH4", "CO (g)", "Fe
    // (s)" the second name decides and the third is not looked at.
    if (Contains(name, " (s)")) return PhaseKind::Solid;
    if (Contains(name, " (l)")) return PhaseKind::Liquid;
    if (Contains(name, " (g)")) return PhaseKind::Gas;
  }
  return PhaseKind::None;
}

std::string TaggedName(std::string_view name, PhaseKind kind) {
  std::string tagged = Trim(name);
  if (tagged.empty() || kind == PhaseKind::None) return tagged;
  // Looser than PhaseKindOfSheet: no blank is needed and the tag of another kind counts, so
  // "CO(g)" on a liquid sheet stays as it is. Tagging a name twice changes nothing.
  for (std::string_view tag : {"(g)", "(l)", "(s)"})
    if (tagged.ends_with(tag)) return tagged;
  return tagged + " " + std::string(PhaseTag(kind));
}

// Slots count from 1 and index taken_ directly, hence its nine elements; 0 is left to mean no
// slot. A slot stays taken until Clear.
int PhaseSlots::Assign(PhaseKind kind) {
  for (int slot = FirstSlotOfKind(kind); slot <= LastSlotOfKind(kind); ++slot)
    if (!taken_[slot]) {
      taken_[slot] = true;
      return slot;
    }
  return 0;
}

PropertyColumn PropertyColumnOfHeader(std::string_view header) {
  std::string_view text = TrimView(header);
  PropertyColumn column;
  if (text.starts_with("M"))
    column.Kind = pkMolarMass;
  else if (text.starts_with("Cp"))
    column.Kind = pkHeatCapacity;
  else if (text.starts_with("H"))
    column.Kind = pkEnthalpy;
  else if (text.starts_with("S"))
    column.Kind = pkEntropy;
  else if (text.starts_with("G"))
    column.Kind = pkGibbsEnergy;
  else if (text.starts_with("Z") || text.starts_with("z"))
    // "z" too: the header written for Z begins so, and the column must survive the run.
    column.Kind = pkCompressibility;
  if (column.Kind == pkNone || column.Kind == pkCompressibility) return column;

  // The tests below overlap and the later one overrides: "kmol" contains "mol", and "kg" contains
  // "g". For "H [kJ/kg]" the part "kg]" gives 4, then 8, and the "k" before the slash makes it 80.
  size_t slash = text.find('/');
  std::string_view per = slash == std::string_view::npos ? text : text.substr(slash + 1);
  if (Contains(per, "mol")) column.Unit = 1;
  if (Contains(per, "kmol")) column.Unit = 2;
  if (Contains(per, "g")) column.Unit = 4;
  if (Contains(per, "kg")) column.Unit = 8;
  // Without a slash the "k" may belong to "kg" or "kmol", so it is not taken for kJ: "H [kg]"
  // stays 8.
  if (slash != std::string_view::npos && Contains(text.substr(0, slash), "k")) column.Unit *= 10;
  return column;
}

std::string PropertyHeader(const PropertyColumn& column, long double temperature, bool celsius) {
  // "<symbol>[<unit>]"; a unit left null is the energy per amount of the column's unit.
  struct Caption {
    int Kind;
    const char* Symbol;
    const char* Unit;
    const char* PerKelvin;
    bool AtTemperature;
  };
  static constexpr Caption kCaptions[] = {
      {pkMolarMass, "MW ", "g/mol", "", false},
      {pkHeatCapacity, "Cp", nullptr, " K", true},
      {pkEnthalpy, "H ", nullptr, "", true},
      {pkEntropy, "S ", nullptr, " K", true},
      {pkGibbsEnergy, "G ", nullptr, "", true},
      {pkCompressibility, "z ", "-", "", true},
  };
  const Caption* caption = nullptr;
  for (const Caption& c : kCaptions)
    if (c.Kind == column.Kind) caption = &c;
  if (!caption) return "";

  std::string unit;
  if (caption->Unit) {
    unit = caption->Unit;
  } else {
    // Codes above 8 are the kJ ones: 20 / 10 = 2 gives "kJ/kmol", while 8 itself is still "J/kg".
    int per = column.Unit > 8 ? column.Unit / 10 : column.Unit;
    std::string word = per == 2 ? "kmol" : per == 4 ? "g" : per == 8 ? "kg" : "mol";
    unit = (column.Unit > 8 ? "kJ/" : "J/") + word + caption->PerKelvin;
  }
  std::string header = std::string(caption->Symbol) + "[" + unit + "]";
  if (!caption->AtTemperature) return header;
  std::string rounded = std::to_string(std::llround(temperature));
  return header + " (" + rounded + (celsius ? "°C)" : " K)");
}

CoefficientCell CoefficientOfCell(std::string_view text) {
  std::string_view cell = TrimView(text);
  if (cell.empty()) return {};
  // This and the "-1" test must come before the parsing, which would make "-1" a coefficient of
  // minus one. "x (1)" gives 1 without forcing, since the mark is not at its start.
  if (Contains(cell, "(1)")) return {1, cell.starts_with("(1)")};
  if (cell == "-1") return {1, true};
  double value = 0;
  if (!TryTextToFloat(cell, value)) return {1, false, true};
  return {value, false};
}

RelationCell RelationOfCell(std::string_view text) {
  std::string_view cell = TrimView(text);
  if (cell.empty()) return {};
  double value = 0;
  if (!TryTextToFloat(cell, value)) return {1, RelationCheck::NotANumber};
  if (value < 0 || value > 1) return {1, RelationCheck::OutOfRange};
  return {value, RelationCheck::Valid};
}

}  // namespace kelmor
