// The correlation document (.tdc): the data table, the correlation dataset, the reaction
// data's tables and equation, the fit parameters and the chart section, as a settings
// text. The reaction measurement document (.rms, .dms): the reaction data alone, written
// into an existing file in place of its own sections so that the file's other sections
// stay. Each has this one reader and one writer.
#pragma once

#include <functional>
#include <string>

#include "admin/correlation/correlation_data.h"
#include "admin/correlation/reaction_data.h"
#include "common/data/settings_file.h"

namespace kelmor {

// The [Parameters] lines into the settings text in memory; read from it (the form when
// it is one of the ten, each box checked only by "1").
void WriteCorrelationParameters(SettingsFile& settings, const CorrelationParameters& parameters);
void ReadCorrelationParameters(SettingsFile& settings, CorrelationParameters& parameters);

// WriteGraphic appends the chart's section to the text before it is saved. 1 saved
// (an existing file backed up first), -1 failed (error 241) or no name.
int SaveCorrelationDocument(const std::string& file_name, const CorrelationData& correlation,
                            const ReactionData& reaction,
                            const std::function<void(SettingsFile&)>& write_graphic,
                            SettingsFile& settings = AplStgs());
// False (warning 281) when the file cannot be loaded; nothing changes then. The chart's
// section is left to the caller.
bool LoadCorrelationDocument(const std::string& file_name, CorrelationData& correlation,
                             ReactionData& reaction, SettingsFile& settings = AplStgs());

// 1 saved, -1 failed or no name.
int SaveReactionMeasurement(const std::string& file_name, const ReactionData& reaction,
                            SettingsFile& settings = AplStgs());
// False (error 324) when the file cannot be loaded. Checks a loaded equation and chooses
// the compound the document names.
bool LoadReactionMeasurement(const std::string& file_name, ReactionData& reaction,
                             SettingsFile& settings = AplStgs());

// The chosen compound's place among those offered; -1 when none.
int ChosenCompoundIndex(const ReactionData& reaction);

}  // namespace kelmor
