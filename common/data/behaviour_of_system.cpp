#include "common/data/behaviour_of_system.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/data/element_table.h"
#include "common/data/file_backup.h"
#include "common/data/message_log.h"
#include "common/data/physical_constants.h"
#include "common/data/settings_file.h"
#include "common/data/state_functions.h"
#include "common/data/text_encoding.h"
#include "common/data/text_tools.h"

namespace kelmor {

TFluidModel FluidModel = kDefaultFluidModel;
std::string ProjectFolder;
TDS GasDataset, LiquidDataset, SolidDataset, StableDataset;

namespace {

namespace fs = std::filesystem;
constexpr double kLowestR = 8.314;    // a user gas constant must lie inside [J/(mol K)]
constexpr double kHighestR = 8.315;

// The body lines of the engine's current section (its header dropped).
std::vector<std::string> SectionBody(const SettingsFile& engine) {
  // With fewer than two lines there is no body, and begin() + 1 would pass the end of an empty
  // list.
  if (engine.SectionLines.size() < 2) return {};
  return {engine.SectionLines.begin() + 1, engine.SectionLines.end()};
}

}  // namespace

bool IsWebAddress(std::string_view text) {
  const std::string lower = LowerAscii(TrimView(text));
  return lower.starts_with("http://") || lower.starts_with("https://");
}

void BehaviourOfSystem::Startup() {
  SettingsFile& settings = AplStgs();
  // The hook keeps a pointer to this object, which must therefore outlive it or be shut down
  // first; Shutdown clears the hook.
  settings.OnSettingsSaved = [this](const std::string& file_name) { RefFileSaved(file_name); };
  // Once started, the database in use and the element table with the reference file's
  // user elements stay: a second call must not switch back to the default database or
  // drop elements that loaded datasets use.
  if (Started) return;

  // The path beside the program is only a fallback and is not tested here: SetDatabase checks that
  // the file exists before it reads.
  DatabaseFileName = ExpandAppPath(settings.AppDir, "../data/Kelmor.tdb");
  if (!IsRegularFile(DatabaseFileName)) DatabaseFileName = settings.AppDir + "Kelmor.tdb";
  // The table must stand before SetDatabase, since the reference file's section Elements is parsed
  // into it.
  Periodica().CreateElementTable();
  Periodica().DefineElement("D", "Deuterium", 1, 2.01410175, {});

  // Shutdown leaves the database with no capacity, so a start after it needs the number columns
  // laid out again.
  Database().InitDatabase();
  // Must follow the default path above, which the settings may replace, and come before the load,
  // which uses the result.
  ReadSystemSettings();
  if (LoadOnStartup) SetDatabase(DatabaseFileName);
  Started = true;
}

void BehaviourOfSystem::ReadSystemSettings() {
  SettingsFile& settings = AplStgs();
  // Without a readable system file or a section General, the defaults set so far stay in force.
  if (settings.LoadSettingsFile(settings.SystemFile) != 1) return;
  if (settings.ReadSection("General") <= 0) return;

  std::string given = Trim(settings.ReadValue("Database"));
  // The second key counts only when the first is absent or blank; a first key that names a missing
  // file is reported and does not lead here.
  if (given.empty()) given = Trim(settings.ReadValue("ActDataBase"));
  if (!given.empty()) {
    const std::string path = ExpandAppPath(settings.AppDir, given);
    if (IsRegularFile(path)) {
      // Taken only when the file exists, otherwise the default path from Startup remains and error
      // 180 names the path that failed.
      DatabaseFileName = path;
    } else {
      AplMsg().AddMessage(mlError, 180,
                          path + " :Database does not exists, given in \"Kelmor.sys\"");
    }
  }

  const std::string project = Trim(settings.ReadValue("PrjDir"));
  if (!project.empty()) ProjectFolder = ExpandAppPath(settings.AppDir, project);

  // Web addresses are taken in lower case; file names keep their case, which matters here.
  auto help_file = [&](const std::string& text) {
    const std::string path = ExpandAppPath(settings.AppDir, text);
    // A help file that does not exist leaves the former HelpIndexPath unchanged, without a
    // message.
    if (IsRegularFile(path)) settings.HelpIndexPath = path;
  };
  const std::string help = Trim(settings.ReadValue("HelpIndex"));
  if (!help.empty()) {
    if (IsWebAddress(help))
      settings.HelpIndexPath = LowerAscii(help);
    else
      help_file(help);
  } else {
    // Consulted only when HelpIndex is blank. It is treated as a file name, with no test for a web
    // address.
    const std::string html_help = Trim(settings.ReadValue("HTHelpIndex"));
    if (!html_help.empty()) help_file(html_help);
  }
}

void BehaviourOfSystem::Shutdown() {
  KelmorDatabase& database = Database();
  database.FreeDatabase();
  // Also resets the default that InitDatabase copies, so a user gas constant does not survive into
  // the next Startup.
  database.SetGasConstant(kDefaultGasConstant);
  ElementTable& elements = Periodica();
  elements.FillElementTable();
  elements.SetAmountGasConstant(kDefaultGasConstant);
  elements.ElementSourceName.clear();
  // Cleared before the object is reset, so that a later save does not call into a behaviour that
  // has been shut down.
  AplStgs().OnSettingsSaved = nullptr;
  FluidModel = kDefaultFluidModel;
  ProjectFolder.clear();
  GasDataset = LiquidDataset = SolidDataset = StableDataset = TDS{};
  *this = BehaviourOfSystem{};
}

// Reads a database and makes it the one in use, even when the read ends in a complaint: name, age
// and stamp are then stored as well. CheckDatabase thus compares against this very file and does
// not read the same faulty content again until the file changes. Only a file missing at the start
// leaves everything as it was.
int64_t BehaviourOfSystem::SetDatabase(const std::string& file_name) {
  if (!IsRegularFile(file_name)) {
    AplMsg().AddMessage(mlInformation, 437, DatabaseFileName + " is using as database ");
    return 0;
  }
  AplMsg().AddMessage(mlDetail, 437, "Setting database :" + file_name);
  // Taken before reading, so that a rewrite during the read is seen by the next check.
  const int64_t age = FileModificationTime(file_name);
  const FileStamp stamp = StampOfFile(file_name);
  // The count includes row 0, which the searches skip, so 1 means that no usable dataset follows
  // it. Negative values are failures: -1 for a missing file, -2 for one that could not be read.
  const int count = Database().ReadDatabase(file_name);
  std::string complaint;
  switch (count) {
    case 0:
      complaint = "No dataset in database " + file_name;
      break;
    case 1:
      complaint = "Irregular database or no dataset in database " + file_name;
      break;
    case -2:
      complaint = "database file can not be opened. File Access Error:" + file_name;
      break;
    case -1:
      complaint = "database file can not be found :" + file_name;
      break;
    default:
      break;
  }
  if (!complaint.empty())
    AplMsg().AddMessage(mlError, 240, complaint);
  else if (OnDatabaseShown)
    OnDatabaseShown(file_name);
  // Must be set before LoadReferences, whose first call derives the reference file's name from it.
  DatabaseFileName = file_name;
  LoadReferences();
  DatabaseAge = age;
  database_stamp_ = stamp;
  return DatabaseAge;
}

int64_t BehaviourOfSystem::ChooseDatabase(const std::string& chosen) {
  if (chosen.empty()) return 0;
  if (!IsRegularFile(chosen)) {
    AplMsg().AddMessage(mlError, 189, "Open Datasource " + chosen + " does not exist");
    return -1;
  }
  const int64_t result = SetDatabase(chosen);
  AplMsg().AddMessage(mlInformation, 194, "Curent Database: " + chosen);
  return result;
}

bool BehaviourOfSystem::CheckDatabase(std::string_view) {
  // Not the time alone: a file put in place with its time kept (a copy that keeps times,
  // a restore) differs in size or is another file.
  if (StampOfFile(DatabaseFileName) == database_stamp_) return false;
  return SetDatabase(DatabaseFileName) != DatabaseAge;
}

void BehaviourOfSystem::LoadReferences() {
  SettingsFile& settings = AplStgs();
  // Done once, so a database chosen later keeps the reference file of the first. From
  // "data/Kelmor.tdb" come the path "data/Kelmor.ref" and the element source name "Kelmor.ref".
  if (!references_created_) {
    ReferenceFileName = fs::path(DatabaseFileName).replace_extension(".ref").string();
    Periodica().ElementSourceName = fs::path(ReferenceFileName).filename().string();
    references_created_ = true;
  }
  // Starting again from the fixed entry keeps a reload from doubling the list.
  References.assign(1, std::string(kReferenceZero));
  const int loaded = settings.LoadSettingsFile(ReferenceFileName);
  if (loaded == 1) {
    ReadReferenceSection();
  } else if (loaded == 0) {
    // The engine forgets a missing file's predecessor, so the system settings file that
    // stands in for a missing reference file is read explicitly.
    settings.LoadSettingsFile(settings.SystemFile);
  }
  // Reads from whichever file the engine holds now, so no other settings file may be loaded
  // between the steps above and this call.
  ReadElementsAndConstants();
}

// Turns each body line with a colon into one list entry. The line "K1: Some text; more" is split
// at its first colon and cut at the semicolon, which gives "[K1]: Some text". Without a semicolon
// the text is trimmed, so "K1: Some text" gives "[K1]:Some text". Later colons belong to the text.
void BehaviourOfSystem::ReadReferenceSection() {
  SettingsFile& settings = AplStgs();
  if (settings.ReadSection("Reference") <= 0) return;
  for (const std::string& body_line : SectionBody(settings)) {
    const std::string line = Trim(body_line);
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string rest = line.substr(colon + 1);
    const size_t semicolon = rest.find(';');
    const std::string text =
        semicolon == std::string::npos ? Trim(rest) : rest.substr(0, semicolon);
    // The key is put in brackets so that ReferenceText can compare it with the bracketed tokens of
    // a dataset field as they stand.
    References.push_back("[" + Trim(line.substr(0, colon)) + "]:" + text);
  }
}

void BehaviourOfSystem::ReadElementsAndConstants() {
  SettingsFile& settings = AplStgs();
  if (settings.ReadSection("Elements") > 0) {
    std::vector<std::string> lines = SectionBody(settings);
    // Blank lines of the section are no element definitions and are taken out before parsing.
    std::erase_if(lines, [](const std::string& line) { return TrimView(line).empty(); });
    Periodica().ParseElementLines(lines);
  }
  if (settings.ReadSection("Constants") > 0) {
    const std::string text = settings.ReadValue("R");
    const double r = TextToFloat(text);
    // Both limits are excluded: 8.31446 is accepted, 8.314 and 8.315 are refused. A refused value
    // leaves the constant in use as it was.
    if (r > kLowestR && r < kHighestR) {
      // The element table and the database each hold a gas constant of their own. Both must get
      // the same value, or amounts and dataset calculations would disagree.
      Periodica().SetAmountGasConstant(r);
      Database().SetGasConstant(r);
      AplMsg().AddMessage(mlInformation, 126, "user defined  R=" + text);
    } else {
      AplMsg().AddMessage(mlError, 128, "R=" + text + " my be incorrect");
    }
  }
}

// Collects the list entries for the bracketed keys of one dataset, in the order of the field. The
// result is also kept in LastReferenceText, which is emptied first so that a bad index does not
// show the text of an earlier call.
std::string BehaviourOfSystem::ReferenceText(int index) {
  if (!references_created_) LoadReferences();
  LastReferenceText.clear();
  const std::vector<std::string>& fields = Database().DatabaseColumns[dfRef];
  if (index < 0 || index >= static_cast<int>(fields.size())) return LastReferenceText;
  const std::string& field = fields[static_cast<size_t>(index)];
  for (size_t open = field.find('['); open != std::string::npos; open = field.find('[', open + 1)) {
    const size_t close = field.find(']', open);
    // An opening bracket without a closing one ends the scan; what was found before it is kept.
    if (close == std::string::npos) break;
    const std::string token = field.substr(open, close - open + 1);
    for (const std::string& entry : References) {
      // The token includes its closing bracket, so "[1]" does not match an entry "[10]:". The
      // first match wins, so a key 0 in the reference file cannot displace the built-in entry. An
      // unknown key adds nothing.
      if (entry.starts_with(token)) {
        LastReferenceText += entry + "; ";
        break;
      }
    }
  }
  return LastReferenceText;
}

// FindDataset sees only collected candidates, so a miss may just mean that the formula was not
// collected yet. Collecting all its phases also serves later searches for another phase, since
// candidates stay until the next load or clearing.
int BehaviourOfSystem::FindDatasetAnyPhase(std::string_view formula, std::string_view phase,
                                           double t) {
  KelmorDatabase& database = Database();
  int index = database.FindDataset(formula, phase, t);
  if (index < 1) {
    database.CollectDatasets(formula, "(*)");
    index = database.FindDataset(formula, phase, t);
  }
  return index;
}

int BehaviourOfSystem::TemperatureRange(std::string_view formula, std::string_view phase,
                                        double& t_min, double& t_max) const {
  const KelmorDatabase& database = Database();
  const auto& formulas = database.DatabaseColumns[dfSubstance];
  const auto& phases = database.DatabaseColumns[dfPhase];
  int count = 0;
  t_min = t_max = -1;
  // Row 0 is no dataset and is skipped, as in FindDataset.
  for (size_t i = 1; i < formulas.size(); ++i) {
    if (formulas[i] != formula || phases[i] != phase) continue;
    const double low = database.DatabaseNumbers[dfTMin][i];
    const double high = database.DatabaseNumbers[dfTMax][i];
    // The first match replaces the -1 markers, which would otherwise win every minimum. Ranges of
    // 298 to 1000 and 1200 to 3000 give 298, 3000 and a count of 2; the gap between them is not
    // reported.
    t_min = count == 0 ? low : std::min(t_min, low);
    t_max = count == 0 ? high : std::max(t_max, high);
    ++count;
  }
  return count;
}

std::string BehaviourOfSystem::DatasetColumn(std::string_view formula_with_phase,
                                             TDatasetField column) const {
  std::string formula, phase;
  if (!SplitFormulaPhase(formula_with_phase, formula, phase)) {
    AplMsg().AddMessage(mlError, 519,
                        "Substance " + std::string(formula_with_phase) + " does not exists");
    return "Error";
  }
  if (column < 0 || column >= kDatabaseColumnCount) return "Error";
  const KelmorDatabase& database = Database();
  const auto& formulas = database.DatabaseColumns[dfSubstance];
  const auto& phases = database.DatabaseColumns[dfPhase];
  const auto& texts = database.DatabaseColumns[static_cast<size_t>(column)];
  // Takes the first match in file order, whatever its temperature range.
  for (size_t i = 1; i < formulas.size() && i < texts.size(); ++i)
    if (formulas[i] == formula && phases[i] == phase) return texts[i];
  return " not exist";
}

double BehaviourOfSystem::NormalAmountToMol(std::string_view amount, int index) const {
  TStateFnRec state;
  StateFunctions(index, FluidModel, state, kNormalT, kNormalP);
  // A Z that is not positive cannot be a divisor; 1 then treats the gas as ideal.
  const double z = state.Z > 0 ? state.Z : 1;
  double n = 0;
  // A real gas at pressure p holds as many mol per volume as an ideal gas at p / Z. With Z = 0.5
  // the doubled pressure gives twice the ideal amount.
  if (!Periodica().AmountToMol(amount, StableDataset.MolDef, n, kNormalT, kNormalP / z)) return 0;
  return n;
}

void BehaviourOfSystem::RefFileSaved(const std::string& file_name) {
  // Letter case is ignored in the comparison. An empty name means that no references were loaded
  // yet, so there is nothing to refresh.
  if (!ReferenceFileName.empty() && LowerAscii(file_name) == LowerAscii(ReferenceFileName))
    LoadReferences();
}

// An item out of range changes nothing. Otherwise the global model and ModelIndex are set together
// and must stay equal.
void BehaviourOfSystem::SetFluidModel(int item) {
  if (item < 0 || item >= kFluidModelCount) return;
  // A direct choice ends the memory of an earlier model, so closing a document later does not undo
  // it. TakeDocumentFluidModel has to put the memory back after its call for this reason.
  model_before_documents_.reset();
  FluidModel = static_cast<TFluidModel>(item);
  ModelIndex = item;
  // The models before this one need no notes, and for them the message log is left uncleared.
  if (item < fmRedlichKwongVLE) return;
  MessageLog& log = AplMsg();
  log.Clear();
  // AddInfo lists whatever the filter and brings the message window to the front.
  log.AddInfo(mlInformation, 267,
              "The algoritm of [" + std::string(FluidModelText(item)) + "]" +
                  " should only be used for equilibrium of pure substances");
  log.AddInfo(mlInformation, 269,
              "The algoritm of [" + std::string(FluidModelText(kDefaultFluidModel)) +
                  "] should be used for systems with multiple compounds");
}

std::optional<TFluidModel> FluidModelOfText(std::string_view value) {
  int item = -1;
  // A number outside the known items is refused here, before the cast could make an enum value
  // with no model behind it.
  if (!TryTextToInt(Trim(value), item) || item < 0 || item >= kFluidModelCount) return {};
  return static_cast<TFluidModel>(item);
}

void BehaviourOfSystem::TakeDocumentFluidModel(const std::optional<std::string>& value,
                                               std::string_view path) {
  const std::optional<TFluidModel> model = value ? FluidModelOfText(*value) : std::nullopt;
  // A document that names the model already in use leaves no trace, neither a message nor a
  // remembered model.
  if (!model || *model == FluidModel) return;
  const std::string before(FluidModelText(FluidModel));
  // Keeps the user's own model through several documents. With model 0 in use, a document with 3
  // and then one with 5 both leave 0 remembered. It is read before SetFluidModel, which clears it.
  const TFluidModel users = model_before_documents_.value_or(FluidModel);
  SetFluidModel(*model);
  model_before_documents_ = users;
  // Listed whatever the filter, with the message window in front: the results of what
  // follows depend on it.
  AplMsg().AddInfo(mlInformation, 271,
                   std::filesystem::path(std::string(path)).filename().string() +
                       ": fluid model [" + std::string(FluidModelText(*model)) +
                       "] in use in place of [" + before + "]");
}

void BehaviourOfSystem::RestoreFluidModel() {
  const std::optional<TFluidModel> users = model_before_documents_;
  // The models can agree although documents replaced them: from 0 to 3 by one document and back to
  // 0 by another. Then only the memory is dropped.
  if (!users || *users == FluidModel) {
    model_before_documents_.reset();
    return;
  }
  const std::string before(FluidModelText(FluidModel));
  // Comes before the message below, because it may clear the log, and also resets the remembered
  // model.
  SetFluidModel(*users);
  AplMsg().AddMessage(mlInformation, 272,
                      "fluid model [" + std::string(FluidModelText(*users)) +
                          "] in use again in place of [" + before + "] of the document closed");
}

BehaviourOfSystem& TDynOprt() {
  static BehaviourOfSystem behaviour;
  return behaviour;
}

}  // namespace kelmor
