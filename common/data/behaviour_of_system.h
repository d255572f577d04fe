// What ties a program to its thermodynamic data: the database file in use and when it
// must be reloaded, its reference file (literature references, user elements, a user
// gas constant), the system settings file's section General, and the fluid model of
// every state-function call. The "Behaviour of System" window is a view of it.
//
// Reference file (the database's path with ".ref"), three sections:
//   [Reference]  key ":" text, the text ending at the first ";"
//   [Elements]   element definition lines (ElementTable::ParseElementLine)
//   [Constants]  R=<gas constant [J/(mol K)]>, accepted only inside (8.314, 8.315)
// Without a reference file, Elements and Constants come from the system settings file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/database.h"
#include "common/data/file_backup.h"
#include "common/data/real_gas_models.h"

namespace kelmor {

// The fluid model that callers pass to StateFunctions.
extern TFluidModel FluidModel;

// The key under which documents and user settings keep the fluid model: its item, 0 to 6.
// Documents older than the key lack it; the model in use then stands.
inline constexpr std::string_view kFluidModelKey = "FluidModel";
// The model a stored value names; nothing for an empty or irregular value.
std::optional<TFluidModel> FluidModelOfText(std::string_view value);
// Folder of the user's documents for the open and save dialogs (PrjDir of Kelmor.sys).
extern std::string ProjectFolder;
// Filled by the stable-phase selection: the gas, liquid and solid datasets found and a
// copy of the chosen one.
extern TDS GasDataset, LiquidDataset, SolidDataset, StableDataset;

// The first entry of the reference list, which dataset references "[0]" name.
inline constexpr std::string_view kReferenceZero =
    "[0]: correlation or interpolation or extrapolation";

// A help index or address beginning with "http://" or "https://".
bool IsWebAddress(std::string_view text);

class BehaviourOfSystem {
 public:
  // Once per program: element table, system settings file, and (with LoadOnStartup) the
  // database and its references; sets the settings engine's OnSettingsSaved. A second
  // call only sets that hook again.
  void Startup();
  // Frees the database, the element table and the references and returns to the state
  // at creation (the program's behaviour window is gone).
  void Shutdown();

  // The file's modification time [ns], 0 when it does not exist (the database in use
  // stays then). Loads the database and its references.
  int64_t SetDatabase(const std::string& file_name);
  // After the open dialog: Chosen empty (cancelled) gives 0; a missing file -1 (error
  // 189); else SetDatabase's result.
  int64_t ChooseDatabase(const std::string& chosen);
  // Reloads the database when its file changed since the last load. True only when the
  // file is then missing. Called before searches and calculations.
  bool CheckDatabase(std::string_view text = {});
  void LoadReferences();
  // The reference texts of every "[key]" in the dataset's "Ref." field, each followed by
  // "; "; empty outside the database.
  std::string ReferenceText(int index);

  // FindDataset, and when that gives less than 1 again after collecting every phase of
  // the formula.
  int FindDatasetAnyPhase(std::string_view formula, std::string_view phase, double t);
  // Count of the datasets with exactly this formula and phase; the lowest TMin and the
  // highest TMax [K] among them, both -1 when there is none.
  int TemperatureRange(std::string_view formula, std::string_view phase, double& t_min,
                       double& t_max) const;
  // The column of the first dataset of 'H2O(g)' (phase "(u)" when none is given);
  // " not exist" when there is none, "Error" for an empty formula (error 519).
  std::string DatasetColumn(std::string_view formula_with_phase, TDatasetField column) const;
  // Mol of a normal-volume amount ('2 Nm3') with the real-gas Z of dataset Index at
  // 273.15 K and 1.01325 bar; 0 when the conversion fails.
  double NormalAmountToMol(std::string_view amount, int index) const;
  // The settings engine's OnSettingsSaved: a saved reference file is read again.
  void RefFileSaved(const std::string& file_name);
  // The choice of "Behaviour of Fluids"; items 4 to 6 come with two notes on their use.
  void SetFluidModel(int item);
  // The model a document names (its stored value) becomes the one in use; information
  // 271 names the document's file and both models when it differs, since results depend
  // on it. An absent or irregular value leaves the model in use.
  void TakeDocumentFluidModel(const std::optional<std::string>& value, std::string_view path);
  // A document was closed: the model in use before documents replaced it comes back, with
  // information 272; nothing when the user chose one since or no document replaced it.
  void RestoreFluidModel();

  std::string DatabaseFileName;   // full path of the database in use
  std::string ReferenceFileName;  // fixed by the first LoadReferences
  int64_t DatabaseAge = 0;        // modification time of the database at its last load [ns]
  bool LoadOnStartup = true;      // cleared by the administration program
  bool Started = false;
  int ModelIndex = kDefaultFluidModel;
  // "Extrapolation": datasets may be used outside their temperature range.
  bool Extrapolation = true;
  std::vector<std::string> References;  // "[key]:text" entries, kReferenceZero first
  std::string LastReferenceText;

  // Called with the file name when a database was loaded without complaint (the window
  // shows it).
  std::function<void(const std::string&)> OnDatabaseShown;

 private:
  void ReadSystemSettings();
  void ReadReferenceSection();
  void ReadElementsAndConstants();

  bool references_created_ = false;
  FileStamp database_stamp_;  // of the database's file at its last load
  // The model the user had before the documents opened since replaced it.
  std::optional<TFluidModel> model_before_documents_;
};

// The behaviour of the running program.
BehaviourOfSystem& TDynOprt();

}  // namespace kelmor
