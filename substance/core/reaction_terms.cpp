/*
 * Evaluates a reaction at one temperature and pressure by adding each term's signed share to
 * running sums. RidoveroValues clears the sums, passes the reactants and then the products through
 * AddTerm, and derives LnK once all of them have succeeded. AddTerm may first exchange the term's
 * dataset, which stays in the term for the next call, so results depend on the state the previous
 * evaluation left. A term without a value ends the evaluation at once, leaving partial sums and
 * the earlier LnK, so callers must check for 1 before using them.
 */
#include "substance/core/reaction_terms.h"

#include <cmath>

#include "common/data/behaviour_of_system.h"
#include "common/data/message_log.h"
#include "common/data/physical_constants.h"
#include "common/data/real_gas_models.h"
#include "common/data/text_tools.h"
#include "common/reaction/dataset_state_functions.h"
#include "common/reaction/stable_phase.h"
#include "substance/core/substance_list.h"

namespace kelmor {

namespace {

bool Finite(const TStateFnRec& rec) {
  return std::isfinite(rec.Cp) && std::isfinite(rec.H) && std::isfinite(rec.S) &&
         std::isfinite(rec.G) && std::isfinite(rec.Z);
}

}  // namespace

// The flags start false, so nothing is reported until ResetNotes. Callers test this last in their
// conditions, because calling it uses up the note.
bool ReactionTerms::Once(Note note) {
  const bool first = notes_[note];
  notes_[note] = false;
  return first;
}

bool ReactionTerms::AddTerm(ReactionTerm& term, bool product, bool rows, double t, double p,
                            double display_offset) {
  KelmorDatabase& database = Database();
  MessageLog& log = AplMsg();
  TDS& d = term.Dataset;
  if (term.FollowStable) {
    if (FollowStableRows) {
      const int index = SelectStablePhase(term.Formula, t, p);
      if (index > 0) {
        // Must come before the assignment below, since it compares the new phase with the one the
        // term still holds.
        if (rows && ::kelmor::StableDataset.Phase != d.Phase)
          PhaseChangeNote = "{ " + ::kelmor::StableDataset.Formula + " " + d.Phase + "->" +
                            ::kelmor::StableDataset.Phase + " }";
        d = ::kelmor::StableDataset;
        term.Index = index;
      }
    }
  } else if (OverTemperature &&
             (ForceFind || (d.RangeFlag == -1 && t >= d.TMin) || (d.RangeFlag == 0 && t > d.TMax))) {
    // A term without phase has one phase only: its dataset's.
    const std::string tag = term.Tag == "(u)" && !d.Phase.empty() ? d.Phase : term.Tag;
    const int index = database.FindDataset(term.Formula, tag, t);
    if (index > 0) {
      d = database.CurrentDataset;
      term.Index = index;
      if (rows) LogDataset(database, index, product ? 1501 : 1453);
    }
  }
  const std::string name = term.Formula + " " + d.Phase;
  auto shown = [display_offset](double t_k) { return FloatToText8(t_k - display_offset); };
  if (d.Tc > 0 && t > d.Tc && d.Phase != "(g)") {
    if (rows && Once(product ? ProductTc : ReactantTc))
      log.AddMessage(mlWarning, product ? 1116 : 1064,
                     name + " can not exist T=" + shown(t) + (product ? "> Tc" : " > Tc"));
    return false;
  }
  if (d.RangeFlag != 0 && !TDynOprt().Extrapolation) {
    if (rows && Once(product ? ProductRange : ReactantRange)) {
      const std::string text =
          "Extrapolation  disabled !The data of " + name + " valid for " +
          std::to_string(std::lround(d.TMin - display_offset)) + "< T <" +
          std::to_string(std::lround(d.TMax - display_offset));
      if (product)
        log.AddMessage(mlWarning, 710, text);
      else
        log.AddInfo(mlInformation, 661, text);
    }
    return false;
  }
  // Relies on the order of the fluid model enumerators.
  if (FluidModel > fmGeneralizedRK && d.RangeFlag < 0 && TDynOprt().Extrapolation && rows &&
      d.Phase != "(s)" && Once(product ? ProductModel : ReactantModel))
    log.AddMessage(mlWarning, product ? 1464 : 1387,
                   std::string(FluidModelText(FluidModel)) + " for " + name +
                       ", calculations may be unusable, when extrapolation is enabled");
  // Without a reference temperature a dataset has no state functions.
  if (term.Index < 1 || !DatasetGibbsEnergyDefined(database, term.Index, t, p)) return false;
  TStateFnRec rec;
  StateFunctions(term.Index, FluidModel, rec, t, p);
  // A failed real-gas calculation is not rejected here: its values are still summed, after a note.
  if (rec.Status == sfAboveCritical || !Finite(rec)) return false;
  if (rec.Status == sfFailed && rows && Once(product ? ProductRealGas : ReactantRealGas))
    log.AddMessage(mlInformation, product ? 726 : 675,
                   "Calculation is for real gases not possible for " + name + " at T=" +
                       shown(t) + "; P=" + FloatToText8(p) + " calculation by ideal gas !");
  const double z = d.Phase == "(g)" ? rec.Z : 0;
  // For C + O2 = CO2 the factors are -1, -1 and +1.
  const long double nu = product ? term.Coefficient : -term.Coefficient;
  SumDCp += nu * rec.Cp;
  SumDH += nu * rec.H;
  SumDS += nu * rec.S;
  SumDG += nu * rec.G;
  SumDVg += nu * t * database.DatabaseGasConstant * z / (p * kPascalPerBar);
  return true;
}

int ReactionTerms::RidoveroValues(bool rows, double t, double p, double display_offset) {
  // Written as negated comparisons so that NaN is rejected too; the sums then keep their earlier
  // values.
  if (!(t > 0) || !(p > 0) || Reactants.empty() || Products.empty()) return -1;
  SumDCp = SumDH = SumDS = SumDG = SumDVg = 0;
  for (ReactionTerm& term : Reactants)
    if (!AddTerm(term, false, rows, t, p, display_offset)) return 0;
  for (ReactionTerm& term : Products)
    if (!AddTerm(term, true, rows, t, p, display_offset)) return 0;
  // With SumDG = -394400 J/mol at 298.15 K this gives about 159. ForceFind is cleared only here,
  // so after a state without a value the next evaluation still searches.
  LnK = -SumDG / (static_cast<long double>(Database().DatabaseGasConstant) * t);
  ForceFind = false;
  return 1;
}

}  // namespace kelmor
