// What the calculation drivers of Brantel and Tavrix hand to the kernel for one phase-grid
// row, and what they read back for gas volumes: the rules both drivers share, so that the
// same row gives the same substance whichever program calculates it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/data/element_table.h"
#include "common/data/state_functions.h"
#include "common/data/text_tools.h"

namespace kelmor {

// State functions that failed before computing anything leave every property at 0; an
// unconverged real-gas model leaves the ideal ones. A dataset without properties must
// not take part: it would enter with G = 0.
bool HasStateProperties(const TStateFnRec& rec);

// G of the state functions [J/mol] as the kernel takes it in Slot at T [K] and P [bar].
// The state functions put R T ln P into every gas dataset with the database's gas
// constant [J/(mol K)]; the kernel expects that term, with its own constant, in the gas
// slots only, and removes it once itself. So a gas dataset in a condensed slot loses the
// term, a condensed dataset in a gas slot gains it.
long double KernelGibbsEnergy(long double g, std::string_view dataset_phase, int slot,
                              long double t, long double p, double database_gas_constant);

// An amount text of a phase-grid row in mol. Unit 0 takes the unit written in the text
// ('12.5 kg', '2 l', '5 Nm3'); other units take a bare number. Volumes are gas at T [K] and
// P / Z [bar], normal volumes at 273.15 K and 1.01325 bar with the real-gas Z of dataset
// Index. False for a text that is no amount, a volume in a condensed slot (the gas law
// would give a wrong amount) and a negative amount.
bool InputAmountToMol(std::string_view text, TAmountUnit unit, bool gas_slot,
                      std::string_view mol_def, int dataset_index, double t, double p, double z,
                      double& n);

// What InputAmountToMol needs of the dataset of a row: its index and mol definition, and
// the compressibility factor of the fluid model in use at P [bar].
struct AmountDataset {
  int Index = 0;
  std::string MolDef;
  double Z = 1;
};
// The dataset of Formula and Phase found at T [K]; none when the database has none.
std::optional<AmountDataset> FindAmountDataset(std::string_view formula, std::string_view phase,
                                               double t, double p);
// Its compressibility factor alone.
std::optional<double> DatasetCompressibility(std::string_view formula, std::string_view phase,
                                             double t, double p);
// The compressibility factor of the fluid model in use for dataset Index at T [K] and
// P [bar]; 1 for an index outside the database.
double DatasetCompressibility(int index, double t, double p);

}  // namespace kelmor
