/*
 * Holds what the input bar's edits contain and turns it into labels, a temperature in kelvin and
 * the kernel's condition mode. The pressure or volume choice is a position in the list of gas
 * windows: 0 is constant pressure, and item n stands for element n - 1. Labels, PVMode and
 * ConversionKind all follow from that position, so a refilled list must set it anew.
 */
#include "common/data/conditions_input.h"
#include "common/data/kelvin_text.h"
#include "common/data/physical_constants.h"

#include <algorithm>

#include "common/data/text_tools.h"

namespace kelmor {

namespace {

// An empty text would read as 0.
bool IsNumber(const std::string& text) {
  return !TrimView(text).empty() && IsFloatText(text);
}

}  // namespace

std::string ConditionsInput::LabelT() const {
  return Celsius ? "T[ C ]" : "T[ K ]";
}

std::string ConditionsInput::LabelPV() const {
  return pv_item_ > 0 ? "V [m3]" : "P [bar]";
}

std::optional<double> ConditionsInput::TemperatureKelvin() const {
  if (!IsNumber(TemperatureText)) return std::nullopt;
  return TextToKelvin(TemperatureText, Celsius);
}

std::string ConditionsInput::OtherUnitText() const {
  // The conversion of an unreadable text would show that of 0.
  const std::string prefix = Celsius ? "T[K]" : "T[C]";
  if (!IsNumber(TemperatureText)) return prefix;
  const double value = TextToFloat(TemperatureText);
  // With Celsius set, "25" is shown as "T[K]298.15".
  return prefix + FloatToText8(Celsius ? value + kCelsiusOffset : value - kCelsiusOffset);
}

char ConditionsInput::ConversionKind(bool temperature_edit) const {
  if (temperature_edit) return 'T';
  return pv_item_ > 0 ? 'V' : 'P';
}

void ConditionsInput::SetGasWindows(std::vector<GasWindow> gases) {
  std::sort(gases.begin(), gases.end(),
            [](const GasWindow& a, const GasWindow& b) { return a.Slot < b.Slot; });
  // The slot is read from the old list before that is replaced, since positions may shift. If slot
  // 2 was item 2 and the window of slot 1 closes, slot 2 becomes item 1 and stays chosen.
  const int mode = PVMode();
  gases_ = std::move(gases);
  pv_item_ = 0;
  for (size_t i = 0; i < gases_.size(); ++i)
    if (mode > 0 && gases_[i].Slot == mode) pv_item_ = static_cast<int>(i) + 1;
}

std::vector<std::string> ConditionsInput::PVItems() const {
  std::vector<std::string> items = {"P Const."};
  for (const GasWindow& gas : gases_) items.push_back("V Const.(" + gas.Caption + ")");
  return items;
}

void ConditionsInput::ChoosePVItem(int item) {
  pv_item_ = item > 0 && item <= static_cast<int>(gases_.size()) ? item : 0;
}

int ConditionsInput::PVMode() const {
  return pv_item_ > 0 ? gases_[static_cast<size_t>(pv_item_ - 1)].Slot : 0;
}

void ConditionsInput::ChangePVItem(int item, std::optional<double> carried) {
  const bool was_volume = pv_item_ > 0;
  // Taken before the choice changes, so that the note shows the old number with its old unit.
  const std::string before = LabelPV() + " " + Trim(PVText);
  ChoosePVItem(item);
  PVNote.clear();
  const bool volume = pv_item_ > 0;
  // From one volume to another, or with no change, the number keeps its meaning and stays.
  if (volume == was_volume) return;
  const bool typed = IsNumber(PVText);
  if (carried) {
    PVText = FloatToText8(*carried);
    PVNote = "from the last result";
  } else {
    PVText.clear();
    PVNote = volume ? "enter the volume" : "enter the pressure";
  }
  if (typed) PVNote += " (was " + before + ")";
}

void ConditionsInput::ResetToConstantPressure() {
  // A typed pressure is kept; only a volume must not be left standing as a pressure.
  if (pv_item_ > 0) PVText = "1";
  pv_item_ = 0;
  PVNote.clear();
}

std::string FoundPressureNote(long double p) {
  return "P found: " + FloatToText8(p) + " bar";
}

}  // namespace kelmor
