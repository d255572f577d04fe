/*
 * Converts the calculator's state to a document for saving and restores it from a settings file.
 * Writing is a plain mapping of table and view into keys, with temperatures shifted to the display
 * unit. Reading depends on order: the unit comes before the temperatures, the ranges before the
 * mode switch, and the stored edit texts after it. Database and basis list follow for documents
 * only, and each value is read after its section has been selected.
 */
#include "substance/core/ridovero_document.h"

#include <cmath>
#include <filesystem>

#include "common/data/behaviour_of_system.h"
#include "common/data/message_log.h"
#include "common/data/physical_constants.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

// Keeps the trailing separator and accepts both kinds: "a/b.x" gives "a/", and a name without a
// separator gives an empty string.
std::string Folder(const std::string& file_name) {
  const size_t slash = file_name.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : file_name.substr(0, slash + 1);
}

}  // namespace

CalculatorDocument RidoveroDocument(const ReactionTable& table, const CalculatorView& view,
                                    std::vector<std::string> graph_lines) {
  CalculatorDocument document;
  document.CreatedBy = kRidoveroCreatedBy;
  document.System = {{"Ridovero", table.EquationText}, {"Graphic", FlagText(view.Source)}};
  BasisItems basis;
  // The equation item at the front is left out, so the list must not be empty. The index still
  // counts it: 2 means the second stored substance, 0 the equation.
  basis.Items.assign(table.RefItems.begin() + 1, table.RefItems.end());
  basis.Index = table.CbxRef;
  document.Basis = basis;
  document.Frame = view.Frame;
  // Temperatures in the display unit, as the edits show them.
  const double offset = table.MnuTempC ? kCelsiusOffset : 0;
  // Decides which of "T" and "P" carries the text of the constant; the other repeats the start of
  // its range. A temperature table in Celsius from 298.15 K writes 25 under both "T" and "T1", and
  // ETP under "P". The step "dT" is a difference and takes no offset.
  const bool pressure = table.PressureTable();
  KeyValues& keys = document.TableWnd;
  keys = {{"ConstIdx", std::to_string(table.CbxTP)},
          {"Temp", table.MnuTempC ? "C" : "K"},
          {"SaveByExit", FlagText(view.SaveByExit)},
          {"CopyMode", view.HtmlCopy ? "HTML" : "Text"},
          {"MsgFilter", std::to_string(view.MsgFilter.value_or(mlInformation))},
          {"Energy", table.MnuEkJ ? "kJ" : "J"},
          {"Mass", MassText(table.MassUnit)},
          {"T", pressure ? table.ETP : FloatToText(table.RangeT1 - offset)},
          {"T1", FloatToText(table.RangeT1 - offset)},
          {"T2", FloatToText(table.RangeT2 - offset)},
          {"dT", FloatToText(table.RangeDT)},
          {"P", pressure ? FloatToText(table.RangeP1) : table.ETP},
          {"P1", FloatToText(table.RangeP1)},
          {"P2", FloatToText(table.RangeP2)},
          {"dP", FloatToText(table.RangeDP)},
          {"SGColor", std::to_string(view.Look.Color)},
          {"EditV1", table.EditV1},
          {"EditdV", table.EditdV},
          {"EditV2", table.EditV2},
          {"LRidovero", table.CbxRidovero},
          {"grl", std::to_string(FluidModel)},
          {"Extrapolation", FlagText(table.CBex)},
          {"GrfSrc", FlagText(view.Source)}};
  SetLookAndHistory(document, table, view, kRidoveroHistorySection, "R");
  document.HistoryBeforeLook = false;
  document.GraphLines = std::move(graph_lines);
  return document;
}

RidoveroFileRead ReadRidoveroDocument(SettingsFile& settings, const std::string& file_name,
                                      ReactionTable& table, CalculatorView& view) {
  RidoveroFileRead read;
  read.File = LoadCalculatorFile(settings, file_name, kRidoveroExtension);
  // Leaves before table or view is touched, so a failed load keeps the current state.
  if (!read.File.Loaded) return read;
  const bool document = read.File.IsDocument;
  // Holds the stored mass unit aside, because MassUnit is reset below and may only return once the
  // basis is known.
  int mass_state = cmMol;
  if (read.File.HasTableWnd) {
    settings.ReadSection(kTableWndSection);
    const SectionValues keys(settings);
    ReadCommonKeys(keys, table, view, file_name);
    keys.Take("LRidovero", table.CbxRidovero);
    // Taken after the common keys, since the stored temperatures are in the unit MnuTempC names.
    const double offset = table.MnuTempC ? kCelsiusOffset : 0;
    table.DisplayOffset = offset;
    if (document) {
      mass_state = MassItem(keys.Value("Mass"));
      table.MassEnabled = true;
      table.MassUnit = mass_state;
    }
    // A key that yields no number leaves its field as it was. In Celsius a stored 25 becomes
    // 298.15 K.
    if (auto x = keys.Number("T1")) table.RangeT1 = *x + offset;
    if (auto x = keys.Number("T2")) table.RangeT2 = *x + offset;
    if (auto x = keys.Number("dT")) table.RangeDT = *x;
    if (auto x = keys.Number("T")) table.ConstT = *x + offset;
    if (auto x = keys.Number("P1")) table.RangeP1 = *x;
    if (auto x = keys.Number("P2")) table.RangeP2 = *x;
    if (auto x = keys.Number("dP")) table.RangeDP = *x;
    if (auto x = keys.Number("P")) table.ConstP = *x;
    // Any value other than "1", a missing key included, selects the temperature table. This
    // follows the ranges because CbxTPChange fills the edits from them.
    table.CbxTP = keys.Value("ConstIdx") == "1" ? cmPressureTable : cmTemperatureTable;
    // The range of the other mode stays as stored (the next update takes the constant).
    table.CbxTPChange(false);
    // The texts as stored, where the mode switch would show their numbers in its own way.
    keys.Take(table.PressureTable() ? "T" : "P", table.ETP);
    keys.Take("EditV1", table.EditV1);
    keys.Take("EditdV", table.EditdV);
    keys.Take("EditV2", table.EditV2);
    table.WriteHeaders(false);

    ReadLookAndHistory(settings, table, view, kRidoveroHistorySection, "R");
  }
  table.EnergyFactor = 1.0 / table.EnergyTag();
  // The equation as understood when the file was written, until the next update.
  if (settings.ReadSection(kCalculatorSystemSection) > 0)
    table.EquationText = table.StatusEquation = settings.ReadValue("Ridovero");
  // Other files end here, keeping the table's basis list and database.
  if (!document) return read;

  // Stays per mol unless a basis list is read below.
  table.MassUnit = cmMol;
  if (settings.ReadSection(kCalculatorSystemSection) > 0) {
    // An empty "Database" names no file (not the document's folder): the database in use
    // stays, and the behaviour says which it is.
    const std::string named = settings.ReadValue("Database");
    // A relative name is resolved against the folder of the document.
    std::string database = named.empty() ? "" : ExpandAppPath(Folder(file_name), named);
    std::error_code error;
    if (!database.empty() && std::filesystem::is_directory(database, error)) database.clear();
    // A database already in use is not set again, which also spares reloading the settings file.
    if (database != TDynOprt().DatabaseFileName) {
      TDynOprt().SetDatabase(database);
      // Loading the database's references went through the settings engine.
      settings.LoadSettingsFile(file_name);
    }
  }
  if (std::optional<BasisItemsRead> basis = ReadBasisItems(settings)) {
    table.RefItems.assign(1, std::string(kEquationItem));
    table.RefItems.insert(table.RefItems.end(), basis->Items.begin(), basis->Items.end());
    table.CbxRef = 0;
    // The stored index is used only when the list is complete: a count of 3 needs four items here,
    // the equation included. Index 1 to 3 then selects a substance, while a larger one leaves the
    // equation chosen.
    if (static_cast<int>(table.RefItems.size()) == basis->Count + 1) {
      if (basis->Index > 0 && basis->Index < static_cast<int>(table.RefItems.size()))
        table.CbxRef = basis->Index;
      // The equation chosen: per mol of it. The items stay, so that the file is written
      // again as it was read.
      else if (basis->Index <= 0)
        mass_state = cmMol;
    }
    table.MassUnit = mass_state;
    table.MassEnabled = table.SubstanceChosen();
    // Mass units need a substance to refer to, so with the equation chosen the unit falls back to
    // mol whatever was stored.
    if (!table.MassEnabled) table.MassUnit = cmMol;
  }
  // Written a second time because the basis and mass unit may have changed since the first.
  table.WriteHeaders(false);
  if (read.File.HasTableWnd) {
    // Selected again because other sections have been read in the meantime.
    settings.ReadSection(kTableWndSection);
    read.Source = settings.ReadValue("GrfSrc") == "1";
  }
  return read;
}

}  // namespace kelmor
