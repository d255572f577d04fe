/*
 * Turns the correlation data and the reaction data into sections of one settings text and back.
 * Saving builds the whole text in the SettingsFile and writes it to disk in a single last step;
 * loading reads the file first and touches the data only once that has succeeded. ReadValue() and
 * WriteValue() name no section, so they work on the one last passed to ReadSection(), and written
 * values are put back with WriteSection(). LoadCorrelationDocument() leaves the reaction part to
 * LoadReactionMeasurement(), which loads the same file again.
 */
#include "admin/correlation/correlation_document.h"

#include <algorithm>

#include "common/data/about_text.h"
#include "common/data/grid_files.h"
#include "common/data/grid_operations.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

constexpr const char* kRidovero = "Ridovero";
constexpr const char* kParameters = "Parameters";

// Shared by both writers. Only the correlation document passes with_choice, so only there are the
// chosen compound's index and KfTForm written.
void WriteReactionSections(SettingsFile& settings, const ReactionData& reaction,
                           bool with_choice) {
  for (int page = 0; page < ReactionData::kPageCount; ++page)
    SaveGridToSection(reaction.Tables[static_cast<size_t>(page)], ReactionData::SectionName(page),
                      settings);
  settings.ReadSection(kRidovero);
  settings.WriteValue("Equation", reaction.Equation);
  settings.WriteValue("P", reaction.PressureText);
  if (with_choice) {
    settings.WriteValue("SubIdx", std::to_string(ChosenCompoundIndex(reaction)));
    settings.WriteValue("KfTidx", std::to_string(reaction.KfTForm));
  }
  settings.WriteSection(kRidovero);
}

}  // namespace

// With compounds A, B and C and B chosen the result is 1. An empty choice gives -1 even if the
// list held an empty name.
int ChosenCompoundIndex(const ReactionData& reaction) {
  const auto& compounds = reaction.Compounds;
  const auto found = std::find(compounds.begin(), compounds.end(), reaction.ChosenCompound);
  return found == compounds.end() || reaction.ChosenCompound.empty()
             ? -1
             : static_cast<int>(found - compounds.begin());
}

void WriteCorrelationParameters(SettingsFile& settings, const CorrelationParameters& parameters) {
  settings.ReadSection(kParameters);
  settings.WriteValue("Cp(T)Idx", std::to_string(parameters.Form));
  settings.WriteValue("Cp", parameters.UseCp ? "1" : "0");
  settings.WriteValue("H", parameters.UseH ? "1" : "0");
  settings.WriteValue("S", parameters.UseS ? "1" : "0");
  settings.WriteValue("G", parameters.UseG ? "1" : "0");
  settings.WriteSection(kParameters);
}

void ReadCorrelationParameters(SettingsFile& settings, CorrelationParameters& parameters) {
  // Without the section the parameters keep their present values. With it, a missing box key reads
  // as unchecked, while a missing or irregular form leaves the form as it was; "10" is refused
  // because the forms run from 0 to 9.
  if (settings.ReadSection(kParameters) <= 0) return;
  int form = 0;
  if (TryTextToInt(Trim(settings.ReadValue("Cp(T)Idx")), form) && form >= 0 &&
      form < kCpFormCount)
    parameters.Form = form;
  parameters.UseCp = Trim(settings.ReadValue("Cp")) == "1";
  parameters.UseH = Trim(settings.ReadValue("H")) == "1";
  parameters.UseS = Trim(settings.ReadValue("S")) == "1";
  parameters.UseG = Trim(settings.ReadValue("G")) == "1";
}

int SaveCorrelationDocument(const std::string& file_name, const CorrelationData& correlation,
                            const ReactionData& reaction,
                            const std::function<void(SettingsFile&)>& write_graphic,
                            SettingsFile& settings) {
  if (file_name.empty()) return -1;
  // The SettingsFile may still hold the text of another document, whose sections would otherwise
  // be saved along with this one.
  settings.ResetSettings();
  settings.FileName = file_name;
  settings.NoBackup = true;
  settings.AddInformationBlock("Created by Kelmor - Database Administration - Correlation",
                               AboutFirstLine());
  SaveGridToSection(correlation.SGCData, "Data", settings);
  SaveGridToSection(correlation.SGCDataSet, "DataSet", settings);
  WriteReactionSections(settings, reaction, true);
  WriteCorrelationParameters(settings, correlation.Parameters);
  if (write_graphic) write_graphic(settings);
  // Backups are off only while the text is put together. They have to be on again before the save,
  // which is the step that backs up an existing file.
  settings.NoBackup = false;
  return settings.SaveSettingsFile(file_name) == 1 ? 1 : -1;
}

bool LoadCorrelationDocument(const std::string& file_name, CorrelationData& correlation,
                             ReactionData& reaction, SettingsFile& settings) {
  if (settings.LoadSettingsFile(file_name) != 1) {
    AplMsg().AddMessage(mlWarning, 281, "File does not exist: " + file_name);
    return false;
  }
  ClearCellsFrom(0, 1, correlation.SGCData);
  // Leaves the header and one empty data row, so that a document shorter than the table before it
  // does not keep that table's tail.
  correlation.SGCData.SetRowCount(2);
  LoadGridFromSection(correlation.SGCData, "Data", settings);
  for (int page = 0; page < ReactionData::kPageCount; ++page)
    LoadGridFromSection(reaction.Tables[static_cast<size_t>(page)], ReactionData::SectionName(page),
                        settings);
  // Documents of older versions kept the references alone.
  if (settings.ReadSection("References") > 0) {
    // These values go in before the "DataSet" section is loaded, so where a document has both, the
    // section's values are written over them.
    const std::pair<const char*, int> keys[] = {
        {"Tref", dfTRef}, {"Href", dfHRef}, {"Sref", dfSRef}, {"Tc", dfTc}, {"Pc", dfPc}};
    for (const auto& [key, row] : keys)
      correlation.SGCDataSet.SetCell(1, row, Trim(settings.ReadValue(key)));
  }
  ReadCorrelationParameters(settings, correlation.Parameters);
  LoadGridFromSection(correlation.SGCDataSet, "DataSet", settings);
  // Puts back the field names, the "Corr.:" label and the column headers, which the loaded
  // sections may have overwritten.
  correlation.SetupGrids();
  correlation.FileName = file_name;
  LoadReactionMeasurement(file_name, reaction, settings);
  correlation.Changed = false;
  return true;
}

int SaveReactionMeasurement(const std::string& file_name, const ReactionData& reaction,
                            SettingsFile& settings) {
  if (file_name.empty()) return -1;
  settings.ResetSettings();
  // A missing file gives an empty text: the new file holds only the reaction data.
  settings.LoadSettingsFile(file_name);
  settings.NoBackup = true;
  // The sections are removed before they are written anew. Otherwise WriteReactionSections() would
  // read the old Ridovero section and carry its SubIdx and KfTidx along, which it does not write
  // here.
  for (int page = 0; page < ReactionData::kPageCount; ++page)
    settings.DeleteSection(ReactionData::SectionName(page));
  settings.DeleteSection(kRidovero);
  WriteReactionSections(settings, reaction, false);
  settings.NoBackup = false;
  return settings.SaveSettingsFile(file_name) == 1 ? 1 : -1;
}

bool LoadReactionMeasurement(const std::string& file_name, ReactionData& reaction,
                             SettingsFile& settings) {
  if (settings.LoadSettingsFile(file_name) != 1) {
    AplMsg().AddMessage(mlError, 324, "File does not exist: " + file_name);
    return false;
  }
  reaction.Equation.clear();
  for (int page = 0; page < ReactionData::kPageCount; ++page) {
    StringGrid& table = reaction.Tables[static_cast<size_t>(page)];
    // Starts at column 1 and row 1, so headings survive while values of the previous measurement
    // cannot show through where the file has none.
    ClearCellsFrom(1, 1, table);
    LoadGridFromSection(table, ReactionData::SectionName(page), settings);
  }
  int sub_index = -1;
  if (settings.ReadSection(kRidovero) > 0) {
    reaction.Equation = settings.ReadValue("Equation");
    reaction.PressureText = settings.ReadValue("P");
    sub_index = TextToInt(settings.ReadValue("SubIdx"));
    reaction.KfTForm = Trim(settings.ReadValue("KfTidx")) == "1" ? 1 : 0;
  }
  reaction.PEqualsK = Trim(reaction.PressureText) == "K";
  reaction.SyncUnitCombos();
  reaction.SetupHeaders();
  // The order of the conditions matters: the index is compared with the compounds only after
  // Check() has accepted the equation. An index outside the list leaves ChosenCompound as it is.
  if (!Trim(reaction.Equation).empty() && reaction.Check() && sub_index >= 0 &&
      sub_index < static_cast<int>(reaction.Compounds.size()))
    reaction.ChosenCompound = reaction.Compounds[static_cast<size_t>(sub_index)];
  reaction.RidoveroChecked = -1;
  // The document does not tell which road filled the compound's table.
  reaction.ResultsIdeal = false;
  // Cleared last, after the calls above that work on the reaction, so that a freshly loaded
  // measurement counts as unchanged.
  reaction.Changed = false;
  return true;
}

}  // namespace kelmor
