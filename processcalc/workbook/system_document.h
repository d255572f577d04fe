// The "Thermodynamic System" as an equilibrium document that Brantel opens: its
// conditions, the kernel's options, the selected elements and one phase section per
// shown slot with all eleven grid columns. Written by the one document writer of
// equilibrium/document.
#pragma once

#include <string>
#include <vector>

#include "equilibrium/document/eql_document.h"
#include "processcalc/workbook/eql_calculation.h"

namespace kelmor {

// What the document takes from outside the system: the option texts as the options
// window shows them, the switches, and the selected element indices.
struct SystemDocumentSettings {
  std::string IterLimit, Precision, ApprFactor;
  bool Extrapolation = true;
  bool HighEntropy = true;
  bool AutoApprFactor = true;
  std::vector<int> Elements;
  std::string DatabaseFile;  // full path
  std::string AboutLine;
};

EqlDocument SystemDocument(const EqlCalculation& calc, const std::string& path,
                           const SystemDocumentSettings& settings);

// 1 written (the old file backed up first), -1 after the engine's error 241.
int WriteSystemFile(SettingsFile& engine, const std::string& path, const EqlCalculation& calc,
                    const SystemDocumentSettings& settings);

}  // namespace kelmor
