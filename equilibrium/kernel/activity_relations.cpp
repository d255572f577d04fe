/*
 * Keeps the list of relations, evaluates them and stores them in a settings section. Parameter
 * texts are turned into finite numbers when a relation is made or parsed, so evaluation works from
 * numbers alone. EvaluateRelation resolves a reference and passes the numbers to AfcRelationValue,
 * whose empty result it turns into the coefficient 1 with a warning. SaveRelations and
 * LoadRelations exchange the list with the settings engine through RelationLine and
 * ParseRelationLine, one line per relation, and position in the list is the relation's number.
 */
#include "equilibrium/kernel/activity_relations.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "common/data/text_tools.h"

namespace kelmor {

namespace {

constexpr long double kLn10 = 2.302585092994045684017991454684364208L;

// Uses 10^v = exp(v ln 10); v = 2 gives 100.
long double PowerOfTen(long double v) {
  return std::exp(kLn10 * v);
}

// A comment is one line of the document: control characters would split it.
std::string OneLine(std::string_view text) {
  std::string line(text);
  // The cast matters where char is signed: bytes above 127, as in UTF-8 text, would otherwise be
  // negative and be blanked too.
  for (char& c : line)
    if (static_cast<unsigned char>(c) < ' ') c = ' ';
  return line;
}

// Text and value are kept side by side: a parameter that does not parse still shows as typed while
// it counts as 0.
AfcRelation MakeRelation(int type, std::string_view a_text, std::string_view b_text,
                         std::string_view comment) {
  return {type,
          AfcParameterValue(a_text),
          AfcParameterValue(b_text),
          std::string(a_text),
          std::string(b_text),
          OneLine(comment)};
}

}  // namespace

// An empty result means that the formula has no usable value; the caller chooses the substitute.
// The cases set v, and the range checks after the switch apply to all of them.
std::optional<double> AfcRelationValue(int type, double a_value, double b_value, double x_value,
                                       double t_value) {
  const long double a = a_value, b = b_value, x = x_value, t = t_value;
  const long double y = 1 - x;
  long double v = 1;
  switch (type) {
    case 0:
    case 1: {
      // At x = 1 y is 0 and x / y would divide by zero; the pure substance gets 1. The same exit
      // keeps t = 0 out of the division below.
      if (x >= 1 || t <= 0) return 1.0;
      // With A=2, B=300, x=0.5 and T=300, d is 3 for both types. Type 0 gives exp(300/300/9) =
      // 1.118, type 1 gives exp(600/300/9) = 1.249.
      const long double d = type == 0 ? 1 + a * x / y : a + x / y;
      const long double divisor = d * d;
      if (divisor == 0) return std::nullopt;
      v = std::exp((type == 0 ? b : a * b) / t / divisor);
      break;
    }
    case 2:
    case 3: {
      // Type 3 is type 2 with A and B exchanged.
      const long double p = type == 2 ? a : b, q = type == 2 ? b : a;
      // p / q below needs a non-zero q: B for type 2, A for type 3.
      if (q == 0) return std::nullopt;
      const long double d = y + x * p / q;
      const long double divisor = d * d;
      if (divisor == 0) return std::nullopt;
      // Type 2 with A=1, B=2, x=0.5: d = 0.5 + 0.25 = 0.75, the exponent is 0.25 / 0.5625 = 0.444
      // and gamma is 2.78.
      v = PowerOfTen(p * y * y / divisor);
      break;
    }
    case 4:
      // Types 4 and 5 differ by an exchange of A and B. With A=1, B=2, x=0.5 type 4 gives 10^0.25
      // = 1.778 and type 5 gives 10^0.5 = 3.162.
      v = PowerOfTen(y * y * (b + 2 * x * (a - b)));
      break;
    case 5:
      v = PowerOfTen(y * y * (a + 2 * x * (b - a)));
      break;
    case 6:
      v = y * a + b;
      break;
    case 7:
      v = t > 0 ? b * std::exp(y * a / t) : 1;
      break;
    case 8:
      v = t > 0 ? b * std::exp(a / t) : 1;
      break;
    case 9:
      // Equals e^B times x^A, so A=2, B=0, x=0.5 gives 0.25. The logarithm needs x > 0; other
      // fractions get 1.
      v = x > 0 ? std::exp(a * std::log(x) + b) : 1;
      break;
    default:
      return std::nullopt;
  }
  // Catches overflow and NaN of the long double formulas. A value can pass here and still be too
  // large for a double, hence the second check after the conversion.
  if (!std::isfinite(v)) return std::nullopt;
  const double gamma = static_cast<double>(v);
  // A coefficient that a double cannot hold would reach the kernel as inf or as 0, and 0
  // switches the substance off.
  if (!std::isfinite(gamma) || (v != 0 && std::fabs(gamma) < DBL_MIN)) return std::nullopt;
  return gamma;
}

double AfcParameterValue(std::string_view text) {
  const double v = TextToFloat(text);
  return std::isfinite(v) ? v : 0;
}

std::string ActivityRelations::ReferenceText(int k) {
  return "[" + std::to_string(k) + "]";
}

void ActivityRelations::AddRelation(int type, std::string_view a_text, std::string_view b_text,
                                    std::string_view comment) {
  relations_.push_back(MakeRelation(type, a_text, b_text, comment));
}

bool ActivityRelations::ReplaceRelation(int k, int type, std::string_view a_text,
                                        std::string_view b_text, std::string_view comment) {
  if (k < 1 || k > Count()) return false;
  relations_[static_cast<size_t>(k - 1)] = MakeRelation(type, a_text, b_text, comment);
  return true;
}

bool ActivityRelations::DeleteRelation(int k) {
  if (k < 1 || k > Count()) return false;
  relations_.erase(relations_.begin() + (k - 1));
  return true;
}

AfcValue ActivityRelations::EvaluateRelation(std::string_view ref, std::string_view x_text,
                                             double t) {
  // Stored before the reference is checked, so it is updated even when the result is a warning.
  Temperature = t;
  const std::string_view trimmed_x = TrimView(x_text);
  const double x = trimmed_x.empty() ? 1.0 : TextToFloat(trimmed_x);

  // Stays 0 for text that is not in brackets, which then ends as an unknown reference. The length
  // check also protects front and back from an empty text.
  int k = 0;
  if (ref.size() >= 2 && ref.front() == '[' && ref.back() == ']')
    k = TextToInt(ref.substr(1, ref.size() - 2));
  if (k < 1 || k > Count()) {
    std::string text = "Activity coefficient relation \"" + std::string(ref) + "\" not found (";
    text += Count() > 0 ? "defined: [1] to " + ReferenceText(Count()) : "none defined";
    text += "); the coefficient 1 is used. Correct the reference or add the relation";
    return {1, MessageNote{mlWarning, kAfcMsgUnknownReference, std::move(text)}};
  }

  const AfcRelation& r = relations_[static_cast<size_t>(k - 1)];
  // Tested before the evaluation because the warning further down uses the type as an index into
  // kAfcEquationNames.
  if (r.Type < 0 || r.Type >= kAfcEquationCount) {
    return {1, MessageNote{mlWarning, kAfcMsgNotEvaluated,
                           "Activity coefficient relation " + ReferenceText(k) +
                               " has the unknown equation type " + std::to_string(r.Type) +
                               "; the coefficient 1 is used. Replace the relation with a type "
                               "of the list"}};
  }
  const std::optional<double> gamma = AfcRelationValue(r.Type, r.A, r.B, x, t);
  if (!gamma) {
    return {1,
            MessageNote{mlWarning, kAfcMsgNotEvaluated,
                        "Activity coefficient relation " + ReferenceText(k) + " (" +
                            std::string(kAfcEquationNames[static_cast<size_t>(r.Type)]) +
                            ", A=" + FloatToText8(r.A) + ", B=" + FloatToText8(r.B) +
                            ") can not be evaluated at x=" + FloatToText8(x) +
                            ", T[K]=" + FloatToText8(t) +
                            ": a divisor is 0 or the value is out of range; the coefficient 1 is "
                            "used. Check A and B"}};
  }
  return {*gamma, std::nullopt};
}

// Writes the values, not the edit texts, so a parameter that did not parse is stored as 0. The
// comment is cleaned again because one taken over by ParseRelationLine has not passed through
// MakeRelation.
std::string ActivityRelations::RelationLine(const AfcRelation& relation) {
  return "Idx:" + std::to_string(relation.Type) + ";A:" + FloatToText(relation.A) +
         ";B:" + FloatToText(relation.B) + ";C:" + OneLine(relation.Comment) + ";";
}

AfcRelation ActivityRelations::ParseRelationLine(std::string_view line) {
  AfcRelation relation;
  relation.Type = KeyInt("Idx:", line);
  relation.A = KeyFloat("A:", line);
  relation.B = KeyFloat("B:", line);
  if (!std::isfinite(relation.A)) relation.A = 0;
  if (!std::isfinite(relation.B)) relation.B = 0;
  relation.AText = FloatToText(relation.A);
  relation.BText = FloatToText(relation.B);
  // The comment is the last field: it runs to the line's closing ";".
  const size_t at = line.find("C:");
  if (at != std::string_view::npos) {
    // Starts at the first "C:", so later ones belong to the comment. "C:a;b;" gives "a;b".
    std::string_view comment = line.substr(at + 2);
    // Removes a single ";", the one RelationLine adds; a comment that itself ends in ";" keeps its
    // own.
    if (comment.ends_with(';')) comment.remove_suffix(1);
    relation.Comment = std::string(comment);
  }
  return relation;
}

void ActivityRelations::SaveRelations(SettingsFile& settings) const {
  if (relations_.empty()) {
    int first = -1, last = -1;
    settings.FindSection(kAfcSection, first, last);
    if (first < 0) return;
  }
  settings.ReadSection(kAfcSection);
  // Rebuilt as a whole: keys of relations deleted since the last save must not stay.
  if (settings.SectionLines.empty())
    settings.SectionLines.push_back("[" + std::string(kAfcSection) + "]");
  // Keeps the header line alone. The header is added above when the section is new, so the resize
  // does not create a blank first line.
  settings.SectionLines.resize(1);
  settings.WriteValue("Count", std::to_string(Count()));
  for (int k = 1; k <= Count(); ++k)
    settings.WriteValue(std::to_string(k), RelationLine(relations_[static_cast<size_t>(k - 1)]));
  // The values so far went into the section's working lines; this puts them back into the engine's
  // document.
  settings.WriteSection(kAfcSection);
}

std::vector<MessageNote> ActivityRelations::LoadRelations(SettingsFile& settings) {
  relations_.clear();
  std::vector<MessageNote> warnings;
  if (settings.ReadSection(kAfcSection) <= 0) return warnings;
  // Every relation has a line of its own, which bounds what a damaged Count can ask for.
  const int lines = static_cast<int>(settings.SectionLines.size()) - 1;
  const std::string count_text = settings.ReadValue("Count");
  int count = 0;
  // A bad Count draws a warning only if there are lines below the header; a bare header reads
  // quietly as an empty list.
  if (!TryTextToInt(count_text, count) || count < 0) {
    if (lines > 0) {
      warnings.push_back({mlWarning, kAfcMsgSectionIncomplete,
                          std::string(kAfcSection) + ": Count=" + count_text +
                              " is no number of relations; no relation read"});
    }
    return warnings;
  }
  // Goes down from the smaller of Count and lines to the last key that has a value. With Count=5
  // and keys 1, 2 and 4 there are four lines, so n starts and stays at 4.
  int n = std::min(count, lines);
  while (n > 0 && settings.ReadValue(std::to_string(n)).empty()) --n;
  if (n < count) {
    warnings.push_back({mlWarning, kAfcMsgSectionIncomplete,
                        std::string(kAfcSection) + ": Count=" + std::to_string(count) +
                            ", but the last relation found is " + std::to_string(n) + "; " +
                            std::to_string(n) + " relations read"});
  }
  relations_.reserve(static_cast<size_t>(n));
  for (int k = 1; k <= n; ++k) {
    const std::string line = settings.ReadValue(std::to_string(k));
    // The gap is filled, not skipped, so that the relations behind it keep their numbers and "[4]"
    // still finds relation 4. Type 0 with A=0 and B=0 has d = 1 and yields exp(0) = 1.
    if (line.empty()) {
      warnings.push_back({mlWarning, kAfcMsgSectionIncomplete,
                          std::string(kAfcSection) + ": relation " + std::to_string(k) +
                              " is missing; read as type 0 with A=0, B=0 (coefficient 1)"});
    }
    relations_.push_back(ParseRelationLine(line));
  }
  return warnings;
}

}  // namespace kelmor
