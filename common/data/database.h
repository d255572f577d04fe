// The thermodynamic database in memory and the search for datasets in it. A
// dataset is one substance in one phase over one temperature range, one line of
// the .tdb file: a running number and 21 TAB-separated fields.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelmor {

// Column of the file and of the in-memory lists; row of the grids showing one dataset.
enum TDatasetField : int {
  dfNumber = 0,
  dfSubstance,
  dfPhase,
  dfTMin,
  dfTMax,
  dfTRef,
  dfHRef,
  dfSRef,
  dfCpA,
  dfCpB,
  dfCpC,
  dfCpD,
  dfCpE,
  dfCpF,
  dfTc,
  dfPc,
  dfOmega,
  dfMolDef,
  dfDescr,
  dfRef,
  dfTime,
  dfComment,
};

constexpr int kDatabaseColumnCount = 23;   // lists 0 to 22; 22 takes a field after "Comment"
constexpr int kDatabaseNumberCount = 17;   // arrays 3 to 16 are used
constexpr double kDefaultGasConstant = 8.3143;  // J/(mol K)

// The dataset record that a search fills.
struct TDS {
  std::string Formula, Phase;
  double TMin = 0, TMax = 0;  // valid range [K]
  double TRef = 0;            // reference temperature [K]
  double HRef = 0;            // enthalpy at TRef [J/mol]
  double SRef = 0;            // entropy at TRef [J/(mol K)]
  double CpA = 0, CpB = 0, CpC = 0, CpD = 0, CpE = 0, CpF = 0;
  double Tc = 0;     // critical temperature [K], 0 when none
  double Pc = 0;     // critical pressure [bar], 0 when none
  double Omega = 0;  // acentric factor
  std::string MolDef, Descr, Ref;
  int RangeFlag = 0;  // -1 searched T below TMin, 0 inside, 1 above TMax
};

struct TDatabaseState {
  std::string FileName;
  int Status = 0;  // 0 nothing loaded yet, 1 loaded, -1 file missing
  int Capacity = 0;
  int Count = 0;   // lines read, header included
};

// Warning 526 with the line's number and text when the database text's last line looks
// cut short: no line end, or fewer fields than a written line holds. True when reported.
bool ReportCutShortDatabase(std::string_view text, std::string_view file_name);

class KelmorDatabase {
 public:
  KelmorDatabase();

  void InitDatabase();
  void FreeDatabase();
  void SetGasConstant(double r);

  // Count of lines read (header included); -1 file missing, -2 not readable.
  int ReadDatabase(const std::string& file_name);
  // The same from file bytes already in memory.
  int ReadDatabaseText(std::string_view bytes);

  // Index, or -1 when beyond the data or formula or phase differ.
  int LoadDataset(int index, bool check_only, std::string_view formula, std::string_view phase,
                  double t);
  // Among the collected candidates: the first whose range holds T, else the nearest.
  int FindDataset(std::string_view formula, std::string_view phase, double t);
  // Makes every dataset of the formula and phase ("(u)" or "(*)": any phase) a
  // candidate; returns how many datasets match.
  int CollectDatasets(std::string_view formula, std::string_view phase);
  int FirstDataset(std::string_view formula, std::string_view phase) const;
  std::string MolDefOf(std::string_view formula, std::string_view phase) const;
  bool DatasetPassesFilter(int index, std::string_view phase_letter,
                           std::string_view element_filter) const;
  int DatasetCount() const { return DatabaseState.Count; }

  std::array<std::vector<std::string>, kDatabaseColumnCount> DatabaseColumns;
  std::array<std::vector<double>, kDatabaseNumberCount> DatabaseNumbers;
  TDatabaseState DatabaseState;
  // Collected dataset indices in the order of collection, each once.
  std::vector<int> DatasetCandidates;
  TDS CurrentDataset;
  // Element symbols each followed by one blank ("H "), set by the compound dialog.
  const std::vector<std::string>* SelectedElements = nullptr;
  double DatabaseGasConstant = kDefaultGasConstant;
  double DefaultGasConstant = kDefaultGasConstant;

  void ClearCandidates();
  // After DatabaseColumns were changed directly (the database editor keeps them in
  // step with its table).
  void RebuildIndex();

 private:
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<int>, StringHash, std::equal_to<>> by_formula_;
  std::vector<char> is_candidate_;
};

// The database of the running program.
KelmorDatabase& Database();

double FieldToFloat(std::string_view s);
bool TryFieldToFloat(std::string_view s, double& x);
// Counts and signs replaced by blanks: H2O1 gives 'H O ', Na1E-1 gives 'Na E  '.
std::string MolDefSymbols(std::string_view mol_def);

}  // namespace kelmor
