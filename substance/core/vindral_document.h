// Vindral's keys in the calculator file format: its ".sub" documents and its user settings
// file hold the same keys; only a document changes the chart's mode.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "substance/core/calculator_document.h"
#include "substance/core/pure_substance_table.h"

namespace kelmor {

inline constexpr std::string_view kVindralCreatedBy = "Created by Kelmor - Pure Substance";
inline constexpr std::string_view kVindralExtension = ".sub";
inline constexpr std::string_view kSubstanceHistorySection = "SubstanceHistory";

// The whole file: the table's inputs, units and history, the window's View and the chart's
// sections GraphLines.
CalculatorDocument VindralDocument(const PureSubstanceTable& table, const CalculatorView& view,
                                   std::vector<std::string> graph_lines);

struct VindralFileRead {
  CalculatorFile File;
  // A document's chart mode ("GrfSrc"); nothing for the user settings file.
  std::optional<bool> Source;
};

// Loads FileName and applies its keys to the table and View (the frame's placement is the
// window's to read). A file without section TableWnd changes only the energy factor. The
// constant of the table and the range edits are kept as stored, so that the mode switch
// that follows shows them. The table is not rebuilt.
VindralFileRead ReadVindralDocument(SettingsFile& settings, const std::string& file_name,
                                    PureSubstanceTable& table, CalculatorView& view);

}  // namespace kelmor
