/*
 * Reads a TAB-separated dataset file into parallel columns, as text and, for the numeric fields,
 * also as numbers, all addressed by the same row index. An index by formula is rebuilt after
 * reading. Searches take two steps: CollectDatasets marks rows as candidates, then FindDataset
 * picks the best of them for a temperature and copies it into CurrentDataset. Reading a database
 * drops the candidates, so collecting must be repeated after it.
 */
#include "common/data/database.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "common/data/message_log.h"
#include "common/data/text_encoding.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

constexpr int kInitialCapacity = 3900;
constexpr int kCapacityStep = 32;

bool IsAnyPhase(std::string_view phase) { return phase == "(u)" || phase == "(*)"; }

}  // namespace

bool ReportCutShortDatabase(std::string_view text, std::string_view file_name) {
  // The last character that is no line break. A text without one has no last line to judge.
  const size_t end = text.find_last_not_of("\r\n");
  if (end == std::string_view::npos) return false;
  // True when a line feed follows the last written character, so that the last line was finished.
  const bool ended = text.find('\n', end) != std::string_view::npos;
  // The search backwards starts on a character that is no line feed, so it finds the end of the
  // line before; with none, the text is a single line.
  const size_t before = text.rfind('\n', end);
  const size_t begin = before == std::string_view::npos ? 0 : before + 1;
  std::string line(text.substr(begin, end + 1 - begin));
  std::erase(line, '\r');
  // A written line holds 21 TABs, also when its last fields are empty.
  if (ended && std::count(line.begin(), line.end(), '\t') >= dfComment) return false;
  // Lines are counted from 1 by the line feeds before the last one, blank lines included, so the
  // number matches what an editor shows.
  const auto number = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(begin), '\n') + 1;
  constexpr size_t kShown = 80;  // characters of the line in the message
  if (line.size() > kShown) line = line.substr(0, kShown) + "...";
  AplMsg().AddMessage(mlWarning, 526,
                      (file_name.empty() ? std::string("The database") : std::string(file_name)) +
                          ", line " + std::to_string(number) +
                          ": the last dataset lacks its line end or fields, the file may be "
                          "cut short: " + line);
  return true;
}

KelmorDatabase::KelmorDatabase() { InitDatabase(); }

// Gives the number columns their first capacity and sets status 0, with which FindDataset answers
// -1 until a text has been read. The gas constant starts from the default, which SetGasConstant
// may have changed.
void KelmorDatabase::InitDatabase() {
  DatabaseGasConstant = DefaultGasConstant;
  ClearCandidates();
  DatasetCandidates.reserve(256);
  DatabaseState.Status = 0;
  DatabaseState.Capacity = kInitialCapacity;
  DatabaseState.Count = 0;
  for (auto& numbers : DatabaseNumbers) numbers.assign(kInitialCapacity, 0.0);
}

// Assigning new containers releases the memory, which clear() need not do. Index and candidate
// marks must go together with the columns, since they hold row numbers.
void KelmorDatabase::FreeDatabase() {
  for (auto& column : DatabaseColumns) column = {};
  for (auto& numbers : DatabaseNumbers) numbers = {};
  DatasetCandidates = {};
  is_candidate_ = {};
  by_formula_.clear();
  DatabaseState.Capacity = 0;
  DatabaseState.Count = 0;
}

void KelmorDatabase::SetGasConstant(double r) {
  DatabaseGasConstant = r;
  // Stored as the default too, so that a later InitDatabase keeps the chosen value.
  DefaultGasConstant = r;
}

// The old rows are dropped before the file is opened, so after a failure the database is empty and
// does not show data of the former file.
int KelmorDatabase::ReadDatabase(const std::string& file_name) {
  for (auto& column : DatabaseColumns) column.clear();
  DatabaseState.Count = 0;
  DatabaseState.FileName = file_name;
  std::optional<std::string> bytes = ReadFileBytes(file_name);
  if (!bytes) {
    // Tell a missing file from one that exists but cannot be read or is no file; asked
    // without opening it, which would wait on a pipe.
    std::error_code error;
    // Only a definite answer that the file does not exist gives -1; when the check itself fails,
    // the result is -2.
    if (!std::filesystem::exists(file_name, error) && !error) {
      DatabaseState.Status = -1;
      // The index still holds rows of the old file and would point into emptied columns.
      RebuildIndex();
      return -1;
    }
    RebuildIndex();
    return -2;
  }
  return ReadDatabaseText(*bytes);
}

// Splits decoded text into rows and returns their number, row 0 included, which FindDataset passes
// over. Every row gets a value in each text column, so all columns keep the same length and one
// index fits them all.
int KelmorDatabase::ReadDatabaseText(std::string_view bytes) {
  for (auto& column : DatabaseColumns) column.clear();
  DatabaseState.Count = 0;
  const std::string text = DecodeFileText(bytes);

  std::string line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();  // a last line without LF still counts
    line.assign(text, start, end - start);
    start = end + 1;
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    // A blank line takes no row number, so a row index can be smaller than the line's position in
    // the file.
    if (line.empty()) continue;

    const int index = DatabaseState.Count;
    std::string_view rest(line);
    size_t first_tab = rest.find('\t');
    // The file's own first field is dropped, as column 0 receives the row index instead. A line
    // without any TAB is kept whole and becomes field 1.
    if (first_tab != std::string_view::npos) rest.remove_prefix(first_tab + 1);

    std::array<std::string_view, kDatabaseColumnCount> fields{};
    int field = 1;
    bool irregular = false;
    // A TAB at the very end closes the last field and opens no empty one.
    while (!rest.empty()) {
      size_t tab = rest.find('\t');
      std::string_view piece = rest.substr(0, tab);
      // Fields beyond the last column are not stored. The row is still kept with the fields that
      // fit, and a warning names it.
      if (field < kDatabaseColumnCount) {
        fields[static_cast<size_t>(field)] = TrimView(piece);
      } else {
        irregular = true;
        break;
      }
      ++field;
      if (tab == std::string_view::npos) break;
      rest.remove_prefix(tab + 1);
    }
    if (irregular) {
      AplMsg().AddMessage(mlWarning, 526,
                          "Dataset " + std::to_string(index + 2) + ": (" + std::to_string(index) +
                              ") is possibly irregular " + " (KelmorDatabase)");
    }

    DatabaseState.Count = index + 1;
    DatabaseColumns[0].push_back(std::to_string(index));
    // Fields that a short line lacks are stored as empty texts.
    for (int k = 1; k < kDatabaseColumnCount; ++k)
      DatabaseColumns[static_cast<size_t>(k)].emplace_back(fields[static_cast<size_t>(k)]);
    // The capacity is kept above the count: when row 3899 makes the count 3900, it grows to 3932.
    // After FreeDatabase it grows from 0 in the same steps.
    while (DatabaseState.Count >= DatabaseState.Capacity) {
      DatabaseState.Capacity += kCapacityStep;
      for (auto& numbers : DatabaseNumbers)
        numbers.resize(static_cast<size_t>(DatabaseState.Capacity), 0.0);
    }
    // The numeric fields are adjacent in the column order, so this range must hold no text column.
    for (int k = dfTMin; k <= dfOmega; ++k)
      DatabaseNumbers[static_cast<size_t>(k)][static_cast<size_t>(index)] =
          FieldToFloat(fields[static_cast<size_t>(k)]);
  }
  ReportCutShortDatabase(text, DatabaseState.FileName);
  // Needs the finished columns; it also sizes the candidate marks to the new number of rows.
  RebuildIndex();
  DatasetCandidates.reserve(static_cast<size_t>(DatabaseState.Count));
  DatabaseState.Status = 1;
  return DatabaseState.Count;
}

void KelmorDatabase::ClearCandidates() {
  DatasetCandidates.clear();
  // One mark per row. List and marks must be emptied together, or a marked row would not enter the
  // list again.
  is_candidate_.assign(DatabaseColumns[0].size(), 0);
}

void KelmorDatabase::RebuildIndex() {
  by_formula_.clear();
  const auto& formulas = DatabaseColumns[dfSubstance];
  // Rows are entered in ascending order, on which FindDataset and FirstDataset rely for the
  // earliest match.
  for (size_t i = 0; i < formulas.size(); ++i)
    by_formula_[formulas[i]].push_back(static_cast<int>(i));
  ClearCandidates();
}

// Copies a row into CurrentDataset and returns its index, or -1 when the index is out of range or
// the row is not of this formula and phase. The range limits belong to the range. A temperature
// outside sets RangeFlag to -1 below or 1 above, and the row is still loaded unless check_only is
// set.
int KelmorDatabase::LoadDataset(int index, bool check_only, std::string_view formula,
                                std::string_view phase, double t) {
  if (index < 0 || index >= static_cast<int>(DatabaseColumns[0].size())) return -1;
  const auto i = static_cast<size_t>(index);
  if (DatabaseColumns[dfSubstance][i] != formula || DatabaseColumns[dfPhase][i] != phase) return -1;
  TDS& d = CurrentDataset;
  d.TMin = DatabaseNumbers[dfTMin][i];
  d.TMax = DatabaseNumbers[dfTMax][i];
  if (t < d.TMin || t > d.TMax) {
    d.RangeFlag = t < d.TMin ? -1 : 1;
    // By now TMin, TMax and RangeFlag describe the new row while the other fields keep the former
    // one, so CurrentDataset is not a whole dataset after this return.
    if (check_only) return index;
  } else {
    d.RangeFlag = 0;
  }
  d.Formula.assign(formula);
  d.Phase.assign(phase);
  d.TRef = DatabaseNumbers[dfTRef][i];
  d.HRef = DatabaseNumbers[dfHRef][i];
  d.SRef = DatabaseNumbers[dfSRef][i];
  d.CpA = DatabaseNumbers[dfCpA][i];
  d.CpB = DatabaseNumbers[dfCpB][i];
  d.CpC = DatabaseNumbers[dfCpC][i];
  d.CpD = DatabaseNumbers[dfCpD][i];
  d.CpE = DatabaseNumbers[dfCpE][i];
  d.CpF = DatabaseNumbers[dfCpF][i];
  d.Tc = DatabaseNumbers[dfTc][i];
  d.Pc = DatabaseNumbers[dfPc][i];
  d.Omega = DatabaseNumbers[dfOmega][i];
  d.MolDef = DatabaseColumns[dfMolDef][i];
  d.Descr = DatabaseColumns[dfDescr][i];
  d.Ref = DatabaseColumns[dfRef][i];
  return index;
}

// Returns the first candidate whose range contains t, else the one with the nearest range limit.
// For ranges 300 to 500 and 800 to 1000, t = 600 lies 100 from the first and 200 from the second,
// so the first is loaded with RangeFlag 1.
int KelmorDatabase::FindDataset(std::string_view formula, std::string_view phase, double t) {
  if (DatabaseState.Status < 1) return -1;
  auto found = by_formula_.find(formula);
  if (found == by_formula_.end()) return -1;
  // The collected datasets of one formula and phase are always in index order, so
  // walking the formula's datasets in index order sees them as the candidate list would.
  int nearest = -1;
  double nearest_distance = 0;
  for (int index : found->second) {
    const auto i = static_cast<size_t>(index);
    if (index < 1 || !is_candidate_[i] || DatabaseColumns[dfPhase][i] != phase) continue;
    const double t_min = DatabaseNumbers[dfTMin][i];
    const double t_max = DatabaseNumbers[dfTMax][i];
    if (t >= t_min && t <= t_max) return LoadDataset(index, false, formula, phase, t);
    const double distance = std::min(std::fabs(t - t_min), std::fabs(t - t_max));
    // A strict comparison, so the earlier row wins between equal distances.
    if (nearest < 0 || distance < nearest_distance) {
      nearest = index;
      nearest_distance = distance;
    }
  }
  if (nearest < 0) return -1;
  return LoadDataset(nearest, false, formula, phase, t);
}

// Returns how many rows match, not how many were added, so a repeated call gives the same number.
int KelmorDatabase::CollectDatasets(std::string_view formula, std::string_view phase) {
  auto found = by_formula_.find(formula);
  if (found == by_formula_.end()) return 0;
  const bool any_phase = IsAnyPhase(phase);
  int matching = 0;
  for (int index : found->second) {
    const auto i = static_cast<size_t>(index);
    if (!any_phase && DatabaseColumns[dfPhase][i] != phase) continue;
    ++matching;
    // Each dataset is a candidate once: repeated collection must not grow the list.
    if (!is_candidate_[i]) {
      is_candidate_[i] = 1;
      DatasetCandidates.push_back(index);
    }
  }
  return matching;
}

int KelmorDatabase::FirstDataset(std::string_view formula, std::string_view phase) const {
  auto found = by_formula_.find(formula);
  if (found == by_formula_.end()) return -1;
  // Rows are ascending, so this is the first match in the file; candidates and temperature play no
  // part. Only "(*)" stands for any phase here, while "(u)" is compared as it is.
  for (int index : found->second)
    if (phase == "(*)" || DatabaseColumns[dfPhase][static_cast<size_t>(index)] == phase)
      return index;
  return -1;
}

std::string KelmorDatabase::MolDefOf(std::string_view formula, std::string_view phase) const {
  int index = FirstDataset(formula, phase);
  return index < 0 ? std::string() : DatabaseColumns[dfMolDef][static_cast<size_t>(index)];
}

bool KelmorDatabase::DatasetPassesFilter(int index, std::string_view phase_letter,
                                         std::string_view element_filter) const {
  if (index < 0 || index >= static_cast<int>(DatabaseColumns[0].size())) return false;
  const auto i = static_cast<size_t>(index);
  if (phase_letter != "*") {
    const std::string& phase = DatabaseColumns[dfPhase][i];
    // The letter is the second character of the stored phase, as the g in "(g)". A phase too short
    // to have one fails.
    if (phase.size() < 2 || phase_letter.empty() || phase[1] != phase_letter.front()) return false;
  }
  std::string symbols = MolDefSymbols(DatabaseColumns[dfMolDef][i]);
  // A plain text search within the symbols; a blank filter lets every row pass this test.
  if (!TrimView(element_filter).empty() && symbols.find(element_filter) == std::string::npos)
    return false;
  if (SelectedElements) {
    // Every occurrence: a mol definition may name an element twice (C1H3C1O2H1).
    for (const std::string& element : *SelectedElements) {
      if (element.empty()) continue;
      for (size_t at = symbols.find(element); at != std::string::npos; at = symbols.find(element))
        symbols.erase(at, element.size());
    }
  }
  return TrimView(symbols).empty();
}

KelmorDatabase& Database() {
  static KelmorDatabase database;
  return database;
}

// Accepts a decimal comma, so "298,15" is read as 298.15. Fields shorter than the buffer are
// changed on the stack, which spares an allocation for each number of a large file; longer ones
// take the slower way with the same result.
double FieldToFloat(std::string_view s) {
  char buffer[64];
  if (s.size() >= sizeof buffer) {
    std::string t(s);
    std::replace(t.begin(), t.end(), ',', '.');
    double x = 0;
    TryParseDecimal(t, x);
    return x;
  }
  std::copy(s.begin(), s.end(), buffer);
  std::replace(buffer, buffer + s.size(), ',', '.');
  double x = 0;
  TryParseDecimal(std::string_view(buffer, s.size()), x);
  return x;
}

bool TryFieldToFloat(std::string_view s, double& x) { return TryTextToFloat(s, x); }

// Blanks out the amounts and keeps the symbols at their places. The scan runs backwards, and a
// capital letter says that digits before it are the amount of the preceding element. "H2O1" loses
// the 1, keeps O, loses the 2 and keeps H, which leaves "H O ".
std::string MolDefSymbols(std::string_view mol_def) {
  std::string t(TrimView(mol_def));
  if (t.empty()) return t;
  auto in_number_range = [](char c) { return c >= '.' && c <= '9'; };
  // A text that ends in a digit or point ends in an amount, with no capital letter after it to say
  // so.
  bool counting = (t.back() >= '0' && t.back() <= '9') || t.back() == '.';
  for (size_t k = t.size(); k-- > 0;) {
    const char c = t[k];
    // Any character that is no part of a number ends the amount, so digits directly before a small
    // letter stay.
    if (!in_number_range(c)) counting = false;
    if (c == '+' || c == ',' || c == '-' || c == '.' || counting) t[k] = ' ';
    if (c >= 'A' && c <= 'Z') counting = true;
  }
  return t;
}

}  // namespace kelmor
