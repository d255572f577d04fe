// Ridovero's keys in the calculator file format: its ".req" documents and its user
// settings file hold the same keys; only a document restores the database, the basis list,
// the mass unit and the chart's mode.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "substance/core/calculator_document.h"
#include "substance/core/reaction_table.h"

namespace kelmor {

inline constexpr std::string_view kRidoveroCreatedBy = "Created by Kelmor Ridovero";
inline constexpr std::string_view kRidoveroExtension = ".req";
inline constexpr std::string_view kRidoveroHistorySection = "RidoveroHistory";

CalculatorDocument RidoveroDocument(const ReactionTable& table, const CalculatorView& view,
                                    std::vector<std::string> graph_lines);

struct RidoveroFileRead {
  CalculatorFile File;
  std::optional<bool> Source;  // a document's "GrfSrc"
};

// Loads FileName and applies its keys to the table and View (the frame's placement is the
// window's to read). The stored range, constant and edit texts come back as they were
// stored, and the equation as understood until the next update; a document also sets the
// database it names (relative to its folder), the basis list and the mass unit. The table
// is not rebuilt.
RidoveroFileRead ReadRidoveroDocument(SettingsFile& settings, const std::string& file_name,
                                      ReactionTable& table, CalculatorView& view);

}  // namespace kelmor
