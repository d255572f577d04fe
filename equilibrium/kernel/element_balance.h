// The balance of one element over the phases of an equilibrium system: for every
// substance of every phase grid, the input and output amounts (columns 1 and 2) in mol,
// times the element's count in the substance, with the element's mass and its share of
// the system total. The phase grids are read, never written. Amounts convert with the
// rules the calculation uses, so a balance of a calculated system closes as the kernel's
// element balance does. Irregular rows are noted for the caller to log (TakeNotes).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/element_table.h"
#include "common/data/message_log.h"
#include "common/data/string_grid.h"
#include "equilibrium/kernel/eql_kernel.h"

namespace kelmor {

// Columns of a balance grid; E is the element: "E [mol] (in)".
enum BalanceColumn : int {
  bcCompound = 0,
  bcTotalIn,    // the substance [mol]
  bcElementIn,  // the element in it [mol]
  bcMassIn,     // the element in it [kg]
  bcShareIn,    // its share of the element in the whole system's input
  bcTotalOut,
  bcElementOut,
  bcMassOut,
  bcShareOut,
};
constexpr int kBalanceColumnCount = 9;

// A phase slot as the balance reads it; no grid for a slot without a phase window.
struct BalanceSource {
  const StringGrid* Grid = nullptr;
  TAmountUnit InputUnit = auMol;
  TAmountUnit OutputUnit = auMol;
};

class ElementBalance {
 public:
  ElementBalance();

  // Pressure or volume of the input bar, the gas pressures of slots 1 and 2 [bar] from
  // the last calculation, T [K]. A gas pressure not above 0 takes the input-bar value.
  void SetBalanceConditions(double input_p_or_v, double gas1, double gas2, double t);
  // Empties every balance grid; the symbols of the selected elements (index 0 to 110),
  // sorted, for the element choice.
  std::vector<std::string> PrepareElementList(
      const std::array<unsigned char, kMaxElementCount>& selected_flags);
  // "Update": the balance of the element in every slot with a source grid.
  void Update(std::string_view symbol);
  // The notes of irregular rows since they were last taken, in their order: AskContinue
  // is asked after the note that names its substance.
  std::vector<MessageNote> TakeNotes();

  std::string Caption() const;  // "Elementar Balance: C"
  // Panels 0 to 4: in, out, difference [mol]; in, out [kg].
  std::array<std::string, 5> StatusTexts() const;

  // The data rows of a slot's grid sorted; the "Sum" row stays last.
  void SortByName(int slot);
  void SortByValue(int slot, int col, bool descending);
  // Rows of the slot's grid that hold substances (the "Sum" row not counted).
  int DataRowCount(int slot) const;

  std::array<BalanceSource, kPhaseSlotCount + 1> Sources{};  // index 0 unused
  std::array<StringGrid, kPhaseSlotCount + 1> Grids;
  // Every named row listed at its source row; otherwise the carriers, one after another.
  bool ShowAllCompounds = false;
  // The OK/Cancel box of a substance without data (its text); false ends that slot's
  // balance. Unset: OK.
  std::function<bool(const std::string& text)> AskContinue;

  // ---- conditions ----
  double InputPorV = 1;
  std::array<double, 3> GasPressure{};  // [bar], slots 1 and 2
  double T = 298.15;                    // [K]

  // ---- the last update ----
  std::string Symbol;
  double ElementMolarMass = 0;                                // [g/mol]
  std::array<long double, kPhaseSlotCount + 1> ElementIn{};   // [mol] per slot
  std::array<long double, kPhaseSlotCount + 1> ElementOut{};  // [mol] per slot
  long double TotalIn = 0;                                    // [mol] of the element, whole system
  long double TotalOut = 0;                                   // [mol]

 private:
  void BalanceSlot(int slot);
  void RelativeColumns(int slot);
  void SortDataRows(int slot, const std::function<void(StringGrid&)>& sort);

  std::vector<MessageNote> notes_;
};

}  // namespace kelmor
