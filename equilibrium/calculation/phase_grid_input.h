// One row of a phase grid made a substance of the kernel, as Brantel's and Tavrix's
// calculation drivers both do it, with the reports of irregular input they share. The
// drivers keep what differs between them: their grid columns, the coefficient rules and
// their own messages for a missing dataset and for state functions that failed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/data/database.h"
#include "common/data/state_functions.h"
#include "common/data/string_grid.h"
#include "equilibrium/kernel/eql_result.h"

namespace kelmor {

class GasFugacities;
class TEqlKernel;

// A grid whose only row names nothing ("", "-" or "1" in column 0) holds no phase.
bool HoldsNoPhase(const StringGrid& grid);

// Error 1982: the name cell of grid row Row of the phase Caption is blank.
void ReportBlankName(int row, std::string_view caption);
// Error 1134 for an amount of the dataset that is no amount; the text is returned as the
// reason the calculation did not run.
std::string ReportIrregularInput(const TDS& dataset);
// Error 1551 after input errors; the text is returned as the reason.
std::string ReportInputErrors();

// The kernel's notes into the message log, in their order; after a refused substance and
// after every calculation.
void LogKernelNotes(TEqlKernel& kernel);
// The reason a calculation broke off or a substance was refused, as the drivers' messages
// show it; empty when it did not start for want of valid input or of a formation (its
// notes say why).
std::string KernelBreakReason(const TEqlResult& result);

// The kernel's calculation with its notes logged; Reason takes the kernel's reason when
// it gives one. True on success.
bool CalculateAndLog(TEqlKernel& kernel, std::string& reason);

// A temperature [K] as the messages show it: whole kelvin.
std::string RoundedKelvin(long double t);

// The state of a row's dataset at T [K] and P [bar].
struct RowState {
  int Dataset = 0;  // the dataset's index
  TStateFnRec Rec;
  // Without properties the dataset takes no part: it would enter with G = 0.
  bool HasProperties = false;
  // The fluid model's residual [J/mol] that Rec.G holds.
  double ResidualG = 0;
};
RowState RowStateAt(int index, long double t, long double p);

// "(ext.)" for a dataset used outside its temperature range, else empty: the row's
// information cell.
std::string RangeInfo(const TDS& dataset);
// 1 when the dataset takes part at T [K]; 0 above its critical point, without properties,
// outside its range without extrapolation, or condensed above its critical temperature.
int RowStatus(const TDS& dataset, const RowState& state, long double t);

// What a row gave the kernel, kept so that the system can be given again with the states
// of another pressure: at constant volume the gases stand at the pressure found.
struct GivenRow {
  int Slot = 0;
  int Dataset = 0;
  std::string Formula, Phase, MolDef;
  // As the kernel takes them at the conditions' pressure [J/mol].
  long double G = 0, H = 0;
  double ResidualG = 0;  // the fluid model's part of G [J/mol]
  long double N = 0, Gamma = 1, Fraction = 1;
  int Status = 0;
};
// By kernel index, from 1; entries beyond the kernel's substances are an earlier system's.
using GivenRows = std::vector<GivenRow>;

// G, H and the residual of Row from its dataset's State at T [K] and P [bar]; a row
// whose dataset has no properties takes no part.
void TakeState(GivenRow& row, const RowState& state, long double t, long double p);
// Row into the kernel, its fugacity coefficient into Fugacities. The kernel's index, below
// 1 when the kernel took no more.
int AddGivenRow(TEqlKernel& kernel, GasFugacities& fugacities, const GivenRow& row, long double t);

// The substance into the kernel's Slot: G as the kernel takes it there, the input amount
// N [mol], the coefficient Gamma, Status and the relation's Fraction; its fugacity
// coefficient into Fugacities and what it gave into Given. The kernel's index, below 1
// when the kernel took no more.
int AddRowSubstance(TEqlKernel& kernel, GasFugacities& fugacities, GivenRows& given, int slot,
                    const TDS& dataset, const RowState& state, long double t, long double p,
                    long double n, long double gamma, int status, long double fraction);

}  // namespace kelmor
