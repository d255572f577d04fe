#include "equilibrium/kernel/testing/named_problems.h"

namespace kelmor::testing {

namespace {

// Gases in slot 1, then each condensed substance forced in a slot of its own.
std::vector<SystemEntry> System(const std::vector<std::pair<std::string, long double>>& gases,
                                const std::vector<std::pair<std::string, long double>>& solids = {}) {
  std::vector<SystemEntry> entries;
  for (const auto& [formula, amount] : gases) entries.push_back({formula, "(g)", 1, amount});
  int slot = 6;
  for (const auto& [formula, amount] : solids) entries.push_back({formula, "(s)", slot++, amount, true});
  return entries;
}

}  // namespace

std::vector<NamedProblem> VolumeReproducers() {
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

}  // namespace kelmor::testing
