/*
 * Translates between the state of the table and view and the key lists of a calculator file.
 * Writing only reads its sources and fills one CalculatorDocument. Reading works in stages: the
 * stored texts go into the edits and flags, the edits are parsed into numbers, the mode switch
 * shows them, and look and history follow. Both directions spell the key names as literals, so a
 * name changed in one has to change in the other.
 */
#include "substance/core/vindral_document.h"

#include <cmath>

#include "common/data/behaviour_of_system.h"
#include "common/data/message_log.h"
#include "common/data/physical_constants.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

// The edit's number, when it holds one.
std::optional<double> EditNumber(const std::string& text) {
  // Text that does not parse, and infinities or NaN, give nothing, so the caller leaves the
  // table's former number in place.
  double x = 0;
  if (TryTextToFloat(Trim(text), x) && std::isfinite(x)) return x;
  return std::nullopt;
}

}  // namespace

CalculatorDocument VindralDocument(const PureSubstanceTable& table, const CalculatorView& view,
                                   std::vector<std::string> graph_lines) {
  CalculatorDocument document;
  document.CreatedBy = kVindralCreatedBy;
  document.System = {{"Graphic", FlagText(view.Source)}};
  document.Frame = view.Frame;
  KeyValues& keys = document.TableWnd;
  keys = {{"ConstIdx", std::to_string(table.CbxTP)},
          {"Temp", table.MnuTempC ? "C" : "K"},
          {"Vol", table.MnuDens ? "1/V" : "V"},
          {"SaveByExit", FlagText(view.SaveByExit)}};
  // Written for HTML only; a missing key stands for the other copy mode.
  if (view.HtmlCopy) keys.emplace_back("CopyMode", "HTML");
  keys.emplace_back("MsgFilter", std::to_string(view.MsgFilter.value_or(mlInformation)));
  keys.emplace_back("Energy", table.MnuEkJ ? "kJ" : "J");
  keys.emplace_back("Mass", MassText(table.MassUnit));
  keys.emplace_back("CbxTP", table.CbxTPText());
  keys.emplace_back("ETP", table.ETP);
  keys.emplace_back("V1", table.EditV1);
  keys.emplace_back("dV", table.EditdV);
  keys.emplace_back("V2", table.EditV2);
  keys.emplace_back("SGColor", std::to_string(view.Look.Color));
  keys.emplace_back("LSubstance", table.CbxSubst);
  keys.emplace_back("grl", std::to_string(FluidModel));
  keys.emplace_back("Extrapolation", FlagText(table.CBex));
  keys.emplace_back("GrfSrc", FlagText(view.Source));
  SetLookAndHistory(document, table, view, kSubstanceHistorySection, "S");
  document.HistoryBeforeLook = true;
  document.GraphLines = std::move(graph_lines);
  return document;
}

VindralFileRead ReadVindralDocument(SettingsFile& settings, const std::string& file_name,
                                    PureSubstanceTable& table, CalculatorView& view) {
  VindralFileRead read;
  read.File = LoadCalculatorFile(settings, file_name, kVindralExtension);
  // Nothing has been changed up to here, so a failed load leaves table and view as they were.
  if (!read.File.Loaded) return read;
  if (read.File.HasTableWnd) {
    settings.ReadSection(kTableWndSection);
    const SectionValues keys(settings);
    ReadCommonKeys(keys, table, view, file_name);
    keys.Take("LSubstance", table.CbxSubst);
    table.MassUnit = MassItem(keys.Value("Mass"));
    table.MnuDens = keys.Value("Vol") == "1/V";
    // The unit in the stored text decides, not "ConstIdx": a constant in bar belongs to a table
    // over temperature, and a text without "bar" selects the pressure table.
    table.CbxTP = keys.Value("CbxTP").find("bar") != std::string::npos ? psTemperatureTable
                                                                        : psPressureTable;
    keys.Take("ETP", table.ETP);
    keys.Take("V1", table.EditV1);
    keys.Take("dV", table.EditdV);
    keys.Take("V2", table.EditV2);

    // The stored constant and ranges become the table's, so that the mode switch below
    // shows them again and the next update starts from them.
    const double offset = table.MnuTempC ? kCelsiusOffset : 0;
    const std::optional<double> constant = EditNumber(table.ETP);
    const std::optional<double> first = EditNumber(table.EditV1);
    const std::optional<double> step = EditNumber(table.EditdV);
    const std::optional<double> last = EditNumber(table.EditV2);
    if (table.PressureTable()) {
      if (constant) table.PressureConstT = *constant + offset;
      if (first) table.RangeP1 = *first;
      if (step) table.RangeDP = *step;
      if (last) table.RangeP2 = *last;
    } else {
      if (constant) table.ConstP = *constant;
      if (first) table.RangeT1 = table.EnteredT1 = *first + offset;
      // A step is a difference and takes no offset: in Celsius, a start of 25 becomes 25 +
      // kCelsiusOffset, while a step of 10 stays 10.
      if (step) table.RangeDT = *step;
      if (last) table.RangeT2 = table.EnteredT2 = *last + offset;
    }
    const std::string stored_constant = table.ETP;
    table.CbxTPChange(false);
    // Puts back the text as it was typed, since the switch shows the constant anew from its
    // number. A text that held no number is not restored.
    if (constant) table.ETP = stored_constant;
    table.WriteHeaders();

    ReadLookAndHistory(settings, table, view, kSubstanceHistorySection, "S");
  }
  // Stands outside the section test so that the factor fits the energy unit for every loaded file;
  // a tag of 1000 would give 0.001.
  table.EnergyFactor = 1.0 / table.EnergyTag();
  if (read.File.IsDocument && read.File.HasTableWnd) {
    settings.ReadSection(kTableWndSection);
    read.Source = settings.ReadValue("GrfSrc") == "1";
  }
  return read;
}

}  // namespace kelmor
