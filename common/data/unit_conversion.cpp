/*
 * Converts a typed number from a customary unit into the working unit of its quantity, chosen by a
 * one-letter kind. UnitsOfKind gives the unit lists, Prepare selects the first entry of each, and
 * Convert parses the text and hands it with the selected units to ConvertUnit. The unit texts
 * serve both as list entries and as the keys ConvertUnit compares, so a text changed in one place
 * alone would let values through unconverted. CelsiusTarget has to be set before Prepare and stay
 * the same until Convert, since it decides both the temperature lists and the result.
 */
#include "common/data/unit_conversion.h"
#include "common/data/physical_constants.h"

#include <algorithm>

#include "common/data/text_tools.h"

namespace kelmor {

namespace {

const std::vector<std::string> kEnergyUnits = {"cal", "kcal", "btu", "kWh", "ft.lb(f)", "hp.h", "kJ"};
const std::vector<std::string> kEntropyUnits = {"cal/K", "btu/R"};

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return LowerAscii(a) < LowerAscii(b);
}

// Sorts both lists of its own copy without regard to case, so kcal, kJ and kWh stand in that
// order. Prepare takes the front entry, which makes btu the preselected energy unit.
UnitChoice Sorted(UnitChoice choice) {
  std::stable_sort(choice.From.begin(), choice.From.end(), LessIgnoringCase);
  std::stable_sort(choice.To.begin(), choice.To.end(), LessIgnoringCase);
  return choice;
}

}  // namespace

std::optional<UnitChoice> UnitsOfKind(char kind, bool celsius_target) {
  switch (kind) {
    case 'C':
      return Sorted({"Heat Cap.", kEntropyUnits, {"J/K"}});
    case 'S':
      return Sorted({"Entropy", kEntropyUnits, {"J/K"}});
    case 'E':
      return Sorted({"Energy", kEnergyUnits, {"J"}});
    case 'G':
      return Sorted({"Free Energy", kEnergyUnits, {"J"}});
    case 'H':
      return Sorted({"Enthalpy", kEnergyUnits, {"J"}});
    case 'M':
      return Sorted({"Mass", {"lb", "oz"}, {"g", "kg"}});
    case 'P':
      return Sorted({"Press.",
                     {"atm", "inHg", "N/m\u00B2", "Pa", "kPa", "mmHg", "psi [lb(f)/in\u00B2]", "Torr"},
                     {"bar"}});
    case 'T':
      if (celsius_target) return Sorted({"Temperature", {" K ", " F ", " R "}, {" C "}});
      return Sorted({"Temperature", {" C ", " F ", " R "}, {" K "}});
    case 'V':
      return Sorted({"Volume", {"ft\u00B3", "l", "gal(UK)", "gal(US)"}, {"m\u00B3"}});
    default:
      return std::nullopt;
  }
}

std::optional<double> ConvertUnit(char kind, std::string_view from, std::string_view to, double x,
                                  bool celsius_target) {
  switch (kind) {
    case 'C':
    case 'S':
      if (from == "cal/K") return x * 4.184;
      // A btu is 1/9.4783e-4 J, about 1055.04 J, and one degree R is 5/9 K, so 1 btu/R gives about
      // 1899 J/K.
      if (from == "btu/R") return x / 9.4783e-4 / 5 * 9;
      return x;
    case 'E':
    case 'G':
    case 'H':
      if (from == "cal") return x * 4.184;
      if (from == "kcal") return x * 4.184 * 1000;
      if (from == "btu") return x / 9.4783e-4;
      if (from == "kWh") return x * 3.6e6;
      if (from == "ft.lb(f)") return x / 0.73756;
      if (from == "hp.h") return x / 3.7251e-7;
      if (from == "kJ") return x * 1000;
      return x;
    case 'M':
      // The value is brought to grams first, and only then does To decide: 16 oz become 453.59237
      // g, or 0.45359237 kg.
      if (from == "lb") x *= 453.59237;
      if (from == "oz") x = x * 453.59237 / 16;
      return to == "kg" ? x / 1000 : x;
    case 'P':
      if (from == "atm") return x * 1.01325;
      if (from == "psi [lb(f)/in\u00B2]") return x * 1.01325 / 14.696;
      if (from == "mmHg" || from == "Torr") return x * 1.01325 / 760;
      if (from == "inHg") return x * 1.01325 / 29.921;
      if (from == "Pa") return x * 1.01325 / 101325;
      if (from == "kPa") return x * 1.01325 / 101.325;
      if (from == "N/m\u00B2") return x / 1e5;
      return x;
    case 'T': {
      // The list texts carry blanks around the letter, so they are trimmed before comparing. The
      // way leads through kelvin: 212 F gives 100 plus the offset, and a Celsius target takes the
      // offset off again, leaving 100.
      std::string_view unit = TrimView(from);
      if (unit == "C") x += kCelsiusOffset;
      if (unit == "F") x = (x - 32) * 5 / 9 + kCelsiusOffset;
      if (unit == "R") x = x * 5 / 9;
      return celsius_target ? x - kCelsiusOffset : x;
    }
    case 'V':
      if (from == "ft\u00B3") return x * 0.028316;
      if (from == "l") return x / 1000;
      if (from == "gal(UK)") return x / 220;
      if (from == "gal(US)") return x / 264.17;
      return x;
    default:
      return std::nullopt;
  }
}

void UnitConversion::Prepare(char kind, std::string_view value_text) {
  Kind = kind;
  ValueText = std::string(value_text);
  From.clear();
  To.clear();
  if (auto units = UnitsOfKind(kind, CelsiusTarget)) {
    From = units->From.front();
    To = units->To.front();
  }
}

UnitConversion::Outcome UnitConversion::Convert() {
  UnitConversionDone = false;
  double x = 0;
  if (!TryTextToFloat(ValueText, x)) {
    Value = 0;
    return Outcome::IrregularValue;
  }
  std::optional<double> converted = ConvertUnit(Kind, From, To, x, CelsiusTarget);
  if (!converted) return Outcome::NotPossible;
  Value = *converted;
  UnitConversionDone = true;
  return Outcome::Done;
}

}  // namespace kelmor
