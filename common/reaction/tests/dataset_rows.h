// Small databases typed inline: one row per dataset, with the constant heat capacity a
// that makes the expected values easy to write down.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/data/text_tools.h"

namespace kelmor {

struct DatasetRow {
  std::string formula, phase;
  double t_min = 200, t_max = 1000;  // [K]
  double t_ref = 298.15;             // [K]
  double h_ref = 0;                  // [J/mol]
  double s_ref = 0;                  // [J/(mol K)]
  double a = 0;                      // constant Cp [J/(mol K)]
  double tc = 0, pc = 0;             // [K], [bar]
  std::string omega;                 // the "w" field as typed
  std::string ref = "[test]";
  double d = 0, e = 0, f = 0;  // only empirical datasets use them
};

inline DatasetRow Row(std::string formula, std::string phase, double t_min = 200,
                      double t_max = 1000) {
  DatasetRow row;
  row.formula = std::move(formula);
  row.phase = std::move(phase);
  row.t_min = t_min;
  row.t_max = t_max;
  return row;
}

// The database file's bytes: the header line, then the rows numbered from 1.
inline std::string DatabaseText(const std::vector<DatasetRow>& rows) {
  std::string text =
      "n\tSubstance\tPhase\tT[K]>\tT[K]<\tTo [K]\tHo [J/mol]\tSo [J/mol K]\ta\tb\tc\td\te\tf\t"
      "Tc [K]\tPc [bar]\tw\tMol-Definition\tDescr.\tRef.\tTime\tComment\r\n";
  int n = 0;
  for (const DatasetRow& r : rows) {
    const double numbers[] = {r.t_min, r.t_max, r.t_ref, r.h_ref, r.s_ref, r.a, 0,
                              0,       r.d,     r.e,     r.f,     r.tc,    r.pc};
    text += std::to_string(++n) + "\t" + r.formula + "\t" + r.phase;
    for (double x : numbers) text += "\t" + FloatToText(x);
    text += "\t" + r.omega + "\t\t\t" + r.ref + "\t\t\r\n";
  }
  return text;
}

}  // namespace kelmor
