// The equation of the reaction against the database: its terms, the one compound that
// may be missing, and the element balance that gives the missing compound's composition.
#include <algorithm>
#include <cmath>

#include "admin/correlation/reaction_data.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/element_table.h"
#include "common/data/message_log.h"
#include "common/data/physical_constants.h"
#include "common/data/state_functions.h"
#include "common/data/text_tools.h"
#include "common/reaction/equation_parser.h"
#include "common/reaction/stable_phase.h"

namespace kelmor {

namespace {

// Parses the reaction equation, looks up a dataset for its terms and checks the element balance,
// then supplies the summed H, S and G of the known species. Check starts the run: ParseRidovero
// resets the shared term lists, ParseSide fills them left then right, ElementBalance compares the
// sides, and FillCompounds picks the default compound and pressure. One signed index addresses a
// term throughout, -i on the left and +i on the right, with 0 for none. SumKnown works on the
// lists a successful Check leaves behind and may swap a term's dataset as T changes.
constexpr double kDefaultT = 298.15;      // [K] without a first row
// Absolute, in atoms, so it absorbs rounding only: a typed coefficient 0.3333 times 3 atoms
// against 1 atom leaves 0.0001 and counts as unbalanced.
constexpr double kBalanceTolerance = 1e-12;
constexpr double kCheckPressure = 1;      // [bar] of the stable-phase choice

// The database writes phases with round brackets; "[g]" or "{s}" mean the same.
std::string LookupPhase(const std::string& tag) {
  // Tags of another length, such as "(aq)", pass unchanged. A '*' between brackets becomes "(u)",
  // which makes ParseSide ask for the stable phase.
  if (tag.size() != 3) return tag;
  if (tag[1] == '*') return "(u)";
  return std::string("(") + tag[1] + ")";
}

// FloatToText8 without trailing zeros after the point, nor a trailing point.
std::string CountText(double value) {
  std::string text = FloatToText8(value);
  // Only zeros behind a point may go: "2.500" becomes "2.5" and "2.000" becomes "2", but "10" must
  // not become "1", nor an exponent lose its last zero.
  if (text.find('.') != std::string::npos && text.find_first_of("eE") == std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}

// The number stored in the database column, followed by the index when the two differ: "57 -> 12"
// is dataset number 57 at index 12.
std::string DatasetNumber(int index) {
  const auto& numbers = Database().DatabaseColumns[dfNumber];
  const std::string number =
      index < static_cast<int>(numbers.size()) ? Trim(numbers[static_cast<size_t>(index)]) : "";
  return number == std::to_string(index) ? number : number + " -> " + std::to_string(index);
}

// How a term appears in the equation text and the compound chooser.
std::string TermText(const ReactionTerm& term) {
  // CompoundIndex compares against this exact text, so the entries offered in Compounds depend on
  // its format, including the single space before the phase.
  return term.Dataset.Phase == "(u)" ? term.Dataset.Formula
                                     : term.Dataset.Formula + " " + term.Dataset.Phase;
}

}  // namespace

// Indices start at 1 on both sides: -1 is the first left term, +1 the first right one. Zero or an
// index past the end gives nullptr, which callers use to detect that no term is chosen.
const ReactionTerm* ReactionData::Term(int index) const {
  if (index < 0 && -index <= static_cast<int>(LeftTerms.size()))
    return &LeftTerms[static_cast<size_t>(-index - 1)];
  if (index > 0 && index <= static_cast<int>(RightTerms.size()))
    return &RightTerms[static_cast<size_t>(index - 1)];
  return nullptr;
}

bool ReactionData::Check() {
  CheckValid = false;
  double t = 0;
  // The offset is added only when the cell parses; otherwise t stays 0 and the default below
  // applies. A typed 25 in Celsius thus becomes 298.15 K.
  if (TryTextToFloat(Trim(Tables[kKfT].Cell(1, 1)), t) && Celsius) t += kCelsiusOffset;
  if (!(t > 0)) t = kDefaultT;
  RidoveroChecked = ParseRidovero(t) ? 1 : -1;
  CompositionText.clear();
  if (RidoveroChecked != 1) return false;
  CheckValid = true;
  FillCompounds();
  CompositionText = UnknownMolDef;
  Changed = true;
  return true;
}

// Appends the terms of one side to its list and to EquationText. A term without a dataset is no
// failure here: it is noted in MissingText and UnknownSide, and ParseRidovero decides after both
// sides whether there are too many.
bool ReactionData::ParseSide(bool left, double t) {
  KelmorDatabase& database = Database();
  std::vector<ReactionTerm>& terms = left ? LeftTerms : RightTerms;
  const int count = static_cast<int>((left ? kelmor::LeftTerms() : kelmor::RightTerms()).size());
  if (count > kMaxTerms) {
    AplMsg().AddMessage(mlError, 1189,
                        "At most " + std::to_string(kMaxTerms) + " terms a side: " + Equation);
    return false;
  }
  for (int i = 1; i <= count; ++i) {
    ReactionTerm term;
    std::string formula, phase;
    const bool parsed = left ? LeftTerm(i, term.Coefficient, formula, phase)
                             : RightTerm(i, term.Coefficient, formula, phase);
    // ElementBalance and the derivation divide by the coefficient, so zero must not get through;
    // the negated test also rejects NaN.
    if (!parsed || !(term.Coefficient > 0)) {
      const auto& texts = left ? kelmor::LeftTerms() : kelmor::RightTerms();
      AplMsg().AddMessage(mlError, 1188,
                          "Term not recognised: '" + texts[static_cast<size_t>(i - 1)] + "'");
      return false;
    }
    term.Formula = term.Dataset.Formula = formula;
    term.Tag = phase;
    term.Dataset.Phase = LookupPhase(phase);
    database.CollectDatasets(formula, "(*)");
    // Without a given phase the stable one at t and 1 bar replaces formula and phase before the
    // search below. If none is found, the phase stays "(u)".
    if (term.Dataset.Phase == "(u)" && SelectStablePhase(formula, t, kCheckPressure) > 0)
      term.Dataset = StableDataset;
    const int found = database.FindDataset(term.Dataset.Formula, term.Dataset.Phase, t);
    const std::string side_index = std::to_string(left ? -i : i);
    if (found > 0) {
      term.Dataset = database.CurrentDataset;
      term.Index = found;
      AplMsg().AddMessage(mlDetail, left ? 184 : 221,
                          term.Dataset.Formula + ": (" + DatasetNumber(found) + ") initial, " +
                              FloatToText8(term.Dataset.TMin) + " < T < " +
                              FloatToText8(term.Dataset.TMax));
    } else {
      MissingText += TermText(term) + ", ";
      // A second missing term overwrites the first, so the value is usable only once ParseRidovero
      // has made sure that at most one is missing.
      UnknownSide = left ? -i : i;
    }
    if (i > 1) EquationText += " + ";
    EquationText += TermText(term);
    terms.push_back(term);
  }
  return true;
}

// Everything an earlier equation left is cleared first, because ParseSide appends to the lists and
// texts. The left side must be parsed before the right for EquationText to read in order.
bool ReactionData::ParseRidovero(double t) {
  Compounds.clear();
  LeftTerms.clear();
  RightTerms.clear();
  UnknownFormula.clear();
  UnknownPhase.clear();
  UnknownMolDef.clear();
  Database().ClearCandidates();
  int left_count = 0, right_count = 0;
  UnknownSide = 0;
  MissingText.clear();
  EquationText.clear();
  // Without "=" nothing is derived: a reaction needs both sides.
  if (!SplitEquation(Equation, left_count, right_count)) {
    AplMsg().AddMessage(mlError, 1188,
                        "A reaction needs terms on both sides of \"=\": " + Equation);
    return false;
  }
  if (!ParseSide(true, t)) return false;
  EquationText += " = ";
  if (!ParseSide(false, t)) return false;

  int missing = 0;
  for (const auto* side : {&LeftTerms, &RightTerms})
    for (const ReactionTerm& term : *side) missing += term.Index < 1;
  if (missing >= 2) {
    AplMsg().AddMessage(mlError, 226,
                        "The data of " + MissingText + " do not exist in the database. " +
                            "Maximum for one unknown compounds is possibel. ");
    return false;
  }
  // With every species known, each one is offered as the compound to solve for; with one missing,
  // that one alone is offered further down.
  if (missing == 0) {
    AplMsg().AddMessage(mlDetail, 1178,
                        "The data of all substances exist in the database. " + EquationText);
    for (const auto* side : {&LeftTerms, &RightTerms})
      for (const ReactionTerm& term : *side)
        Compounds.push_back(term.Dataset.Formula + " " + term.Dataset.Phase);
    UnknownSide = 0;
  }

  std::string left_excess, right_excess;
  bool impossible = false;
  const bool balanced = ElementBalance(left_excess, right_excess, impossible);
  if (impossible) return false;
  // A difference is an error only when all species are known. With an unknown term it is expected,
  // since the difference is what gives the composition.
  if (!balanced) {
    if (UnknownSide == 0) {
      // Derived values of an unbalanced reaction would be plainly wrong.
      AplMsg().AddMessage(mlError, 1186,
                          "The equation is not balanced, left - right: " + left_excess + " ; " +
                              EquationText);
      return false;
    }
    AplMsg().AddMessage(mlDetail, 1193, "Difference in element balance " + EquationText);
  }
  if (UnknownSide != 0) {
    const ReactionTerm& unknown = *Term(UnknownSide);
    UnknownFormula = unknown.Dataset.Formula;
    UnknownPhase = unknown.Dataset.Phase;
    if (!UnknownMolDef.empty()) {
      AplMsg().AddMessage(mlInformation, 152, "Elements of " + MissingText + UnknownMolDef);
    }
    Compounds.push_back(UnknownPhase == "(u)" ? UnknownFormula
                                               : UnknownFormula + " " + UnknownPhase);
    AplMsg().AddMessage(mlDetail, UnknownSide < 0 ? 1205 : 1211,
                        "Ridovero: " + UnknownFormula + " " + UnknownPhase);
  }
  return true;
}

// Sums coefficient times atom count per element on both sides. For CO + 1/2 O2 = COx with COx
// unknown, the left has C 1 and O 2 and the right nothing, so COx receives C 1 and O 2.
bool ReactionData::ElementBalance(std::string& left_excess, std::string& right_excess,
                                  bool& impossible) {
  const ElementTable& elements = Periodica();
  const ReactionTerm* unknown = Term(UnknownSide);
  std::string unknown_composition;
  bool balanced = true, negative = false;
  for (int e = 0; e <= elements.LastElementIndex(); ++e) {
    const std::string symbol = elements.ElementSymbol(e);
    if (symbol.empty()) continue;
    double left = 0, right = 0;
    for (const ReactionTerm& term : LeftTerms)
      left += term.Coefficient * ElementCount(symbol, term.Dataset.MolDef);
    for (const ReactionTerm& term : RightTerms)
      right += term.Coefficient * ElementCount(symbol, term.Dataset.MolDef);
    // Signed: the electron of a cation counts negative and must balance too.
    if ((left == 0 && right == 0) || std::fabs(left - right) <= kBalanceTolerance) continue;
    balanced = false;
    left_excess += symbol + CountText(left - right);
    right_excess += symbol + CountText(right - left);
    if (unknown) {
      // One unknown molecule carries the difference divided by its coefficient.
      const double count =
          (UnknownSide < 0 ? right - left : left - right) / unknown->Coefficient;
      unknown_composition += symbol + CountText(count);
      // A negative count at element index 0 is accepted; at any other index it makes the
      // composition impossible.
      negative = negative || (count < 0 && e != 0);
    }
  }
  // Stays empty when the known species balance by themselves, and ParseRidovero then reports no
  // elements for the unknown.
  UnknownMolDef = balanced || !unknown ? std::string() : unknown_composition;
  impossible = negative;
  // The flag can be set only inside the branch for an unknown term, so the pointer is not null
  // here.
  if (negative) {
    // Negative atoms: no compound can stand in for the unknown.
    AplMsg().AddMessage(mlError, 1187,
                        "No composition of " + unknown->Dataset.Formula +
                            " balances the equation: " + unknown_composition);
    UnknownMolDef.clear();
  }
  return balanced;
}

// Resets the choice to the first compound on each successful check; Calculate puts the user's
// earlier choice back afterwards.
void ReactionData::FillCompounds() {
  ChosenCompound = Compounds.empty() ? std::string() : Compounds.front();
  CurrentP = PressureOfEdit();
}

// While P=K the pressure belongs to a row, so this fixed value only holds until
// DeriveStateFunctions sets CurrentP from that row's K.
double ReactionData::PressureOfEdit() const {
  if (PEqualsK) return 1.01325;
  return TextToFloat(Trim(PressureText));
}

// The left side is searched first, so a compound that stands on both sides resolves to its left
// term.
int ReactionData::CompoundIndex(const std::string& text) const {
  const std::string wanted = Trim(text);
  if (wanted.empty()) return 0;
  for (size_t i = 0; i < LeftTerms.size(); ++i)
    if (TermText(LeftTerms[i]) == wanted) return -static_cast<int>(i + 1);
  for (size_t i = 0; i < RightTerms.size(); ++i)
    if (TermText(RightTerms[i]) == wanted) return static_cast<int>(i + 1);
  return 0;
}

// For CO + 1/2 O2 = COx with COx chosen, h becomes -H(CO) - 0.5 H(O2), and the reaction enthalpy
// less h is H(COx). The sums are zeroed before the checks, so a false return leaves zeros.
bool ReactionData::SumKnown(int chosen, double t, double p, double& h, double& s, double& g) {
  h = s = g = 0;
  if (!(t > 0) || !(p > 0) || LeftTerms.empty() || RightTerms.empty()) return false;
  KelmorDatabase& database = Database();
  for (int side = 0; side < 2; ++side) {
    std::vector<ReactionTerm>& terms = side == 0 ? LeftTerms : RightTerms;
    const double sign = side == 0 ? -1 : 1;
    for (size_t k = 0; k < terms.size(); ++k) {
      const int index = side == 0 ? -static_cast<int>(k + 1) : static_cast<int>(k + 1);
      ReactionTerm& term = terms[k];
      // A term without a dataset is left out even when it is not the chosen one.
      if (index == chosen || term.Index < 1) continue;
      TDS& dataset = term.Dataset;
      const bool outside = t < dataset.TMin || t > dataset.TMax;
      const bool now_inside = t > dataset.TMin && t < dataset.TMax;
      // Looks for a dataset that fits T better, for example when a row at 1200 K meets one that
      // ends at 1000 K. The swap stays in the term, so the next row starts from it; if nothing is
      // found the old dataset is kept.
      if ((outside && dataset.RangeFlag == 0) || (dataset.RangeFlag == -1 && now_inside)) {
        const int found = database.FindDataset(dataset.Formula, dataset.Phase, t);
        if (found > 0) {
          term.Index = found;
          dataset = database.CurrentDataset;
        }
      }
      const std::string name = dataset.Formula + " " + dataset.Phase;
      // Only a warning: the term still enters the sums.
      if (dataset.Tc > 0 && t > dataset.Tc && dataset.Phase != "(g)")
        AplMsg().AddMessage(mlWarning, side == 0 ? 335 : 364,
                            name + " can not exist at T= " + FloatToText8(t) + " > " +
                                FloatToText8(dataset.Tc) + " =Tc ");
      TStateFnRec rec;
      StateFunctions(database, RealGas(), term.Index, term.RealFluid ? FluidModel : fmIdealGas,
                     rec, t, p);
      if (rec.Status == sfFailed && term.RealFluid) {
        AplMsg().AddMessage(mlInformation, side == 0 ? 325 : 354,
                            "Calculation can be carried out only for ideal gas for " + name +
                                " at T= " + FloatToText8(t) + "[K] ; P= " + FloatToText8(p) +
                                "[bar]");
        // Later rows call StateFunctions with the ideal gas for this term, and the message is not
        // repeated until the terms are rebuilt.
        term.RealFluid = false;
      }
      h += sign * term.Coefficient * rec.H;
      s += sign * term.Coefficient * rec.S;
      g += sign * term.Coefficient * rec.G;
    }
  }
  return true;
}

}  // namespace kelmor
