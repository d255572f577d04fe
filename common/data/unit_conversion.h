// Conversion of one typed value from a customary unit into the unit the programs
// work in (J, J/K, bar, K or °C, g or kg, m³).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelmor {

struct UnitChoice {
  std::string Name;               // the quantity's name shown beside the value
  std::vector<std::string> From;  // sorted as the lists show them
  std::vector<std::string> To;
};

// Nothing for a kind outside the table ("C", "S", "E", "G", "H", "M", "P", "T", "V").
std::optional<UnitChoice> UnitsOfKind(char kind, bool celsius_target);

// x in unit From converted into unit To; nothing for a kind outside the table.
// A From unit that the kind does not offer leaves x unchanged.
std::optional<double> ConvertUnit(char kind, std::string_view from, std::string_view to, double x,
                                  bool celsius_target);

// The state of the conversion dialog without its widgets.
class UnitConversion {
 public:
  enum class Outcome { Done, IrregularValue, NotPossible };

  // Stores the kind and the value text and selects the first unit of each list.
  void Prepare(char kind, std::string_view value_text);
  // Reads ValueText and converts from From to To.
  Outcome Convert();

  bool CelsiusTarget = false;
  char Kind = 0;
  std::string ValueText;
  std::string From, To;
  double Value = 0;
  bool UnitConversionDone = false;
};

}  // namespace kelmor
