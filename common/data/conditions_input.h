// The conditions of the main windows' input bar without its widgets: the temperature
// with its unit, and the pressure or the volume of one gas phase, chosen by the
// pressure/volume choice.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kelmor {

class ConditionsInput {
 public:
  // A gas window whose volume can be held constant.
  struct GasWindow {
    int Slot = 1;
    std::string Caption;
  };

  // "T[ C ]" or "T[ K ]".
  std::string LabelT() const;
  // "P [bar]" at constant pressure, else "V [m3]".
  std::string LabelPV() const;
  // Status panel 0: the temperature in the other unit ("T[K]298.15"); only "T[K]" or
  // "T[C]" while the text is no number.
  std::string OtherUnitText() const;
  // The temperature [K]; nothing while the text is no number.
  std::optional<double> TemperatureKelvin() const;
  // The kind of the unit conversion of an edit: 'T', or 'P' or 'V' by the choice.
  char ConversionKind(bool temperature_edit) const;

  // The choice refilled: "P Const.", then "V Const.(" caption ")" for each gas window
  // in slot order. A volume chosen before stays chosen while its gas window exists,
  // else constant pressure is chosen.
  void SetGasWindows(std::vector<GasWindow> gases);
  std::vector<std::string> PVItems() const;
  int PVItem() const { return pv_item_; }
  // An item of the choice; one outside it means constant pressure.
  void ChoosePVItem(int item);
  // Kernel condition mode: 0 constant pressure, else the slot of the gas whose volume
  // is held (1 or 2), whatever the position of its item.
  int PVMode() const;
  // The user chose another item. A number typed for a pressure is no volume, nor the
  // other way round: it becomes Carried, the new quantity of the last result in the new
  // unit, or the edit is emptied; PVNote says which. Between two volumes it stays.
  void ChangePVItem(int item, std::optional<double> carried);
  // A new system: constant pressure, 1 bar in place of a volume typed, no note.
  void ResetToConstantPressure();

  // Beside the pressure or volume: the pressure a constant-volume calculation found, or
  // what became of the number when the choice changed; empty otherwise.
  std::string PVNote;

  std::string TemperatureText = "25";  // [°C] or [K] by Celsius
  std::string PVText = "1";            // [bar] or [m3] by the choice
  bool Celsius = true;

 private:
  std::vector<GasWindow> gases_;
  int pv_item_ = 0;
};

// The note of a constant-volume result: the pressure [bar] found.
std::string FoundPressureNote(long double p);

}  // namespace kelmor
