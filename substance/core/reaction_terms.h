// The terms of a parsed reaction equation and the reaction quantities at one temperature
// and pressure: dCp, dH, dS, dG, the gases' volume change and ln K, products minus
// reactants, each term with the dataset of its phase at that state. A term written
// without phase whose substance has datasets in more than one phase follows its stable
// phase; a term with a phase takes the dataset whose range holds T.
//
// The table's rows and the chart's points use it alike; only rows (Notes) give the notes
// and the phase-change mark.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/data/database.h"
#include "common/data/state_functions.h"
#include "common/reaction/reaction_term.h"

namespace kelmor {

inline constexpr int kMaxReactionTerms = 64;  // per side

class ReactionTerms {
 public:
  // -1 invalid input (T or P not positive, a side without terms), 0 no value at this state
  // (a term above its Tc, outside its range without extrapolation, or without data), 1
  // the sums and LnK hold the reaction's values. T [K], P [bar]. Rows: the notes of the
  // row go to the message log (each once per ResetNotes) and PhaseChangeNote; DisplayOffset
  // shows temperatures in the display unit there.
  int RidoveroValues(bool rows, double t, double p, double display_offset);
  // Every note may be given once more.
  void ResetNotes() { notes_.fill(true); }

  std::vector<ReactionTerm> Reactants, Products;
  // Only while set do follow-stable terms look their stable phase up again.
  bool FollowStableRows = true;
  // The next evaluation looks every fixed-phase term up again.
  bool ForceFind = false;
  // Terms with a phase are looked up again when T leaves their dataset (rows over T and
  // chart columns over T); over P the temperature, and with it the dataset, stays.
  bool OverTemperature = true;

  long double SumDCp = 0;  // [J/(mol K)]
  long double SumDH = 0;   // [J/mol]
  long double SumDS = 0;   // [J/(mol K)]
  long double SumDG = 0;   // [J/mol]
  long double SumDVg = 0;  // [m³/mol], gases only
  long double LnK = 0;
  std::string PhaseChangeNote;  // "{ C (s)->(l) }" of the last row evaluated

 private:
  enum Note : size_t {
    ReactantTc,
    ProductTc,
    ReactantRange,
    ProductRange,
    ReactantModel,
    ProductModel,
    ReactantRealGas,
    ProductRealGas,
    kNoteCount
  };
  // False when the term has no value at this state.
  bool AddTerm(ReactionTerm& term, bool product, bool rows, double t, double p,
               double display_offset);
  bool Once(Note note);

  std::array<bool, kNoteCount> notes_{};
};

}  // namespace kelmor
