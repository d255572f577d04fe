/*
 * Builds fixed equilibrium problems as complete records, pairing an entry list with temperature,
 * pressure, volume, mode and precision by position. Gases share slot 1 and condensed substances
 * follow from slot 6 upwards, so the lists come out in the slot order that AssembleSystem needs.
 * One set runs at constant volume, the other at constant pressure.
 */
#include "equilibrium/kernel/testing/named_problems.h"

namespace kelmor::testing {

namespace {

// Gases in slot 1, then each condensed substance forced in a slot of its own.
std::vector<SystemEntry> System(const std::vector<std::pair<std::string, long double>>& gases,
                                const std::vector<std::pair<std::string, long double>>& solids = {}) {
  std::vector<SystemEntry> entries;
  for (const auto& [formula, amount] : gases) entries.push_back({formula, "(g)", 1, amount});
  // Slots 2 to 5 stay empty. With CaCO3 and CaO as solids, CaCO3 gets slot 6 and CaO slot 7.
  int slot = 6;
  // An amount of 0 still makes an entry, so a solid that is no input is known to the system as
  // well.
  for (const auto& [formula, amount] : solids) entries.push_back({formula, "(s)", slot++, amount, true});
  return entries;
}

}  // namespace

std::vector<NamedProblem> VolumeReproducers() {
  // The numbers after the entries are t, p, v, mode, precision and expected_p, without names, so a
  // new field in NamedProblem must not go between them.
  constexpr int kVolume = 1;
  return {
      {"propane from methyl and vinyl at 500 K",
       System({{"CH3", 0.05079L}, {"C3H8", 0.02715L}, {"C2H3", 5.115L}}), 500.27, 1,
       0.0027466501531, kVolume, 0.01, 78.09},
      {"benzene, methyl and vinyl at 1914 K",
       System({{"CH3", 0.0316L}, {"C2H3", 0.01143L}, {"C6H6", 0.05602L}}), 1914.35, 1,
       0.048759825579, kVolume, 0.01, 0.3145},
      {"acetylene and CS in argon beside graphite at 2788 K",
       System({{"C2H2", 0.8368L}, {"CS", 0.4127L}, {"C2H3", 0}, {"Ar", 1.568L}, {"Cl", 0.01966L}},
              {{"C", 0}}),
       2788.06, 1, 30.660440814, kVolume, 0.01, 0.02145},
      {"carbon vapour and chlorine at 1660 K",
       System({{"Cl2", 0.03776L}, {"CCl4", 0}, {"C3", 0.2061L}, {"C2", 1.371L}, {"C", 0.7014L}}),
       1659.8, 1, 1.3748926688, kVolume, 0.01, 0.1396},
      {"methane and graphite from hydrocarbons at 488 K",
       System({{"C2H", 0.06756L}, {"C2H6", 0.5302L}, {"C2H2", 0.1675L}, {"C3H8", 1.632L},
               {"CH4", 0}, {"Ar", 0.03634L}},
              {{"C", 0}}),
       488.46, 1, 1.4988513881, kVolume, 0.01, 0.1137},
      {"hydrazine, nitrogen and ethylene without freedom at 3857 K",
       System({{"N2H4", 0.08272L}, {"N", 0.01095L}, {"C2H4", 0.2472L}}), 3857.31, 1,
       1.1065881856, kVolume, 0.01, 0.09879},
      {"lime and carbon dioxide in argon at 1042 K, Precision 1e-6",
       System({{"CO2", 1}, {"Ar", 0.1L}, {"Ca", 0}, {"CaO", 0}}, {{"CaCO3", 0}, {"CaO", 0.5L}}),
       1042, 1, 0.105175895, kVolume, 1e-6, 0},
  };
}

// The initialisers end at precision, so expected_p keeps its default 0; the two zeros before it
// are v and mode.
std::vector<NamedProblem> SlowPressureProblems() {
  return {
      {"cyanogen and sulfur with hydrocarbons beside graphite at 838 K",
       System({{"C3H8", 0.01394L}, {"CH3Cl", 0.0336L}, {"C2N2", 4.923L}, {"S2", 5.294L},
               {"C", 0}, {"Cl2", 0}, {"CH2", 0}, {"CH3", 0}, {"C4H10", 0}, {"C3", 0},
               {"C2H4", 0}, {"H2", 0}, {"H", 0}, {"NH2", 0}, {"C3H6", 0}, {"C2H3", 0},
               {"CH", 0}, {"N", 0}},
              {{"C", 0}}),
       837.69, 0.1185, 0, 0, 0.01},
      {"CS and hydrogen peroxide beside lime at 2473 K, Precision 1e-6",
       System({{"CS", 7.454L}, {"H2O2", 2.309L}, {"N2O4", 0.01692L}, {"NO2", 0}, {"N2O5", 0},
               {"C", 0}, {"N", 0}, {"H2S", 0}, {"H2O", 0}, {"C2N2", 0}, {"S2", 0}, {"Ca", 0},
               {"CaO", 0}},
              {{"CaO", 0.07225L}, {"C", 0}}),
       2472.64, 0.2552, 0, 0, 1e-6},
  };
}

}  // namespace kelmor::testing
