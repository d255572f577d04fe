// What the cells of a phase sheet mean. One worksheet per phase: A1 the phase kind, A2
// onward the substances to "EOT"; row 1 holds the headers of columns B to J (units,
// concentration kind, property kinds), the rows below one substance each. Texts are taken
// as read and trimmed again.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/element_table.h"
#include "common/data/unit_headers.h"
#include "equilibrium/kernel/phase_kind.h"

namespace kelmor {

// Columns of a phase sheet, from 1.
constexpr int kNameColumn = 1;           // A: kind in A1, substance names below
constexpr int kInputColumn = 2;          // B: input unit, input amounts
constexpr int kOutputColumn = 3;         // C: output unit, output amounts
constexpr int kConcentrationColumn = 4;  // D
constexpr int kActivityColumn = 5;       // E: fugacity [bar] or activity
constexpr int kCoefficientColumn = 6;    // F: fugacity or activity coefficient
constexpr int kRelationColumn = 7;       // G: reacting fraction 0 to 1
constexpr int kInfoColumn = 8;           // H: kernel status, "(ext.)"
constexpr int kFirstPropertyColumn = 9;  // I, then J
constexpr int kPhaseSheetColumns = 10;   // A to J

// A1 in lower case beginning with "(g)" or "gas", "(l)" or "liq", "(s)" or "sol".
PhaseKind PhaseKindOfHeader(std::string_view a1);
// The kind of a sheet from A1 and the names below it: A1 decides; only an empty A1 lets
// the first name that contains " (g)", " (l)" or " (s)" decide, " (s)" before " (l)"
// before " (g)" within one name.
PhaseKind PhaseKindOfSheet(std::string_view a1, const std::vector<std::string>& names);
// The name with " (g)", " (l)" or " (s)" of the kind appended unless it already ends in
// "(g)", "(l)" or "(s)"; an empty name stays empty.
std::string TaggedName(std::string_view name, PhaseKind kind);

// The eight phase slots of a run, taken by the phase sheets in row-4 order.
class PhaseSlots {
 public:
  // The first free slot of the kind, now taken; 0 when none is free or the kind is none.
  int Assign(PhaseKind kind);
  bool Taken(int slot) const { return slot >= 1 && slot <= 8 && taken_[slot]; }
  void Clear() { taken_ = {}; }

 private:
  std::array<bool, 9> taken_{};
};

enum TPropertyKind : int {
  pkNone = 0,
  pkMolarMass,
  pkHeatCapacity,
  pkEnthalpy,
  pkEntropy,
  pkGibbsEnergy,
  pkCompressibility,
};

// A property column (I or J): the kind and the unit code, 1 per mol, 2 per kmol, 4 per g,
// 8 per kg, each times 10 for kJ instead of J.
struct PropertyColumn {
  int Kind = pkNone;
  int Unit = 1;
  friend bool operator==(const PropertyColumn&, const PropertyColumn&) = default;
};

// The kind from the first letters ("M", "Cp", "H", "S", "G", "Z" or the written "z"), the
// unit word after the "/" (anywhere without one; the last of "mol", "kmol", "g", "kg"
// wins), "k" before the "/" for kJ. Z has no unit. Any other text: no property.
PropertyColumn PropertyColumnOfHeader(std::string_view header);
// The header written with the results, e.g. 'H [kJ/kg] (25°C)': every kind but molar mass
// ends with the calculation temperature (the unit of B2) rounded to an integer. Read back
// by PropertyColumnOfHeader it gives the same column. "" for no property.
std::string PropertyHeader(const PropertyColumn& column, long double temperature, bool celsius);

// Column F of one substance.
struct CoefficientCell {
  double Value = 1;
  // A pure condensed phase (activity 1); only liquid and solid phases are forced.
  bool Forces = false;
  // The text is no number; it counts as 1 and deserves a warning.
  bool NotANumber = false;
};
// Empty: 1. A text with "(1)": 1, forcing when it begins so. "-1": 1, forcing. Any other
// number is the coefficient; text that is no number is 1 (read as 0 it would switch the
// substance off without a word).
CoefficientCell CoefficientOfCell(std::string_view text);

// Column G of one substance: the reacting fraction.
enum class RelationCheck { Valid, NotANumber, OutOfRange };
struct RelationCell {
  double Value = 1;
  RelationCheck Check = RelationCheck::Valid;  // anything but Valid deserves a warning
};
// Empty: 1. A number from 0 to 1: itself. No number, or one outside 0 to 1: 1.
RelationCell RelationOfCell(std::string_view text);

}  // namespace kelmor
