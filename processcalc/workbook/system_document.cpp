/*
 * Builds an equilibrium document from the state of a calculation and the option settings, and
 * saves it through the shared document writer. Building touches no file, so the document can be
 * had without saving it.
 */
#include "processcalc/workbook/system_document.h"

#include "common/data/behaviour_of_system.h"
#include "common/data/document_history.h"
#include "common/data/element_table.h"
#include "equilibrium/kernel/eql_kernel.h"

namespace kelmor {

namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

EqlDocument SystemDocument(const EqlCalculation& calc, const std::string& path,
                           const SystemDocumentSettings& settings) {
  EqlDocument document;
  document.CreatedBy = "Created by:";
  document.AboutLine = settings.AboutLine;
  EqlSystemSection& s = document.System;
  // The database path is made relative to the folder the document goes to, so the result depends
  // on the target path; a bare file name gives an empty folder.
  s.Database = RelativeToFolder(settings.DatabaseFile, FolderOf(path));
  s.ne = SelectedElementsValue(settings.Elements);
  s.Elements = ElementSymbolsValue(settings.Elements, Periodica());
  s.T = TemperatureValue(calc.EditTsys, calc.MnuTempC);
  s.PVCont = std::to_string(calc.PVMode);
  // EditPVsys holds one number for both meanings, and the mode decides whether it goes out as
  // volume or pressure. The other field is left as it was constructed.
  if (calc.PVMode != cmConstantPressure)
    s.V = calc.EditPVsys;
  else
    s.P = calc.EditPVsys;
  s.CalcEnv = "0";
  s.IterStep = settings.IterLimit;
  s.Precision = settings.Precision;
  s.IFa = settings.ApprFactor;
  s.Extrapolation = settings.Extrapolation ? "1" : "0";
  s.MaxEntropy = settings.HighEntropy ? "1" : "0";
  s.AutoCorr = settings.AutoApprFactor ? "1" : "0";
  s.FluidModel = std::to_string(FluidModel);
  for (int slot = 1; slot <= kPhaseSlotCount; ++slot) {
    const CalcPhaseSlot& phase = calc.Slots[static_cast<size_t>(slot)];
    // Hidden slots are left out without renumbering the rest: slot 6 keeps the keys DI6, DO6 and
    // CC6 even when it is the second one shown.
    if (!phase.Shown) continue;
    const std::string n = std::to_string(slot);
    s.SlotUnits.push_back({"DI" + n, std::to_string(phase.InputUnit)});
    s.SlotUnits.push_back({"DO" + n, std::to_string(phase.OutputUnit)});
    s.SlotUnits.push_back({"CC" + n, std::to_string(phase.ConcUnit)});
    document.Phases.push_back(EqlPhaseSection{slot, phase.Caption, phase.Grid});
  }
  return document;
}

int WriteSystemFile(SettingsFile& engine, const std::string& path, const EqlCalculation& calc,
                    const SystemDocumentSettings& settings) {
  return SaveEqlDocument(engine, path, SystemDocument(calc, path, settings));
}

}  // namespace kelmor
