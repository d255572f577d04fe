// A mol definition and an amount text as phase grids and datasets hold them: the molar
// mass, element counts, the amount in mol, the element symbols and the phase tag.
#include <cmath>

#include "common/data/database.h"
#include "common/data/element_table.h"
#include "fuzz/fuzz_support.h"

using namespace kelmor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto [mol_def, amount] = fuzz::SplitAt(fuzz::Text(data, size), '\n');
  const ElementTable& table = Periodica();
  const double mass = table.MolarMass(mol_def);
  for (const char* symbol : {"H", "O", "C", "Cl", "E"})
    fuzz::Require(std::isfinite(ElementCount(symbol, mol_def)), "an element count is finite");
  MolDefSymbols(mol_def);
  double n = 0;
  for (double t : {298.15, 0.0, -1.0, 1e308}) table.AmountToMol(amount, mol_def, n, t, 1.01325);
  std::string formula, phase;
  SplitFormulaPhase(mol_def, formula, phase);
  fuzz::Require(phase.size() == 3, "a phase tag has three characters");
  fuzz::Require(std::isfinite(mass), "a molar mass is a finite number");
  return 0;
}
