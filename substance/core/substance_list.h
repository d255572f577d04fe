// The list of the "Substances" dialog: one entry per substance and phase of the database
// that passes the phase and element filters, with the temperature interval covered by all
// its datasets. Also the texts the dialog hands on: an accepted name appended to a
// reaction equation, the element filter items, and the detail line of one dataset.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/data/database.h"

namespace kelmor {

// Columns of the list; sub-item k is column k + 1.
enum SubstanceListColumn : int {
  slcSubstance = 0,
  slcDescription,
  slcInterval,
  slcComment,
  slcFirstDataset,
};
constexpr int kSubstanceListColumnCount = 5;

inline constexpr std::array<std::string_view, kSubstanceListColumnCount> kSubstanceListHeaders = {
    "Substance", "Description", "T Interval", "Comment", "n->"};
inline constexpr std::array<std::string_view, 4> kPhaseItems = {"All Phases", "Gas", "Liquid",
                                                                "Solid"};
inline constexpr std::string_view kAllElementsItem = "[all]";

struct SubstanceEntry {
  std::string Caption;                  // substance, a blank and the phase: "H2O (g)"
  std::array<std::string, 4> SubItems;  // description, interval, comment, first dataset
  // The range covered by the entry's datasets [K]; kept with the entry, so a sort
  // never parts an entry from its interval.
  double IntervalMin = 0;
  double IntervalMax = 0;
  bool IntervalSet = false;

  const std::string& Text(int column) const {
    return column <= slcSubstance ? Caption : SubItems[static_cast<size_t>(column - 1)];
  }
};

class SubstanceList {
 public:
  explicit SubstanceList(KelmorDatabase& database = Database());

  // "g", "l" or "s" for phase items 1 to 3, else "*".
  static std::string_view PhaseLetter(int phase_item);

  void Clear();
  // Adds an entry for every dataset that passes the filters. SelectedSymbols are the
  // element dialog's selection ("H "), ElementFilter one of them or empty for all.
  void FillList(std::string_view phase_letter, std::string_view element_filter,
                const std::vector<std::string>& selected_symbols);
  // The dataset SubstListDataset under Text: a new entry, or the interval of the entry of
  // that caption widened.
  void AddListEntry(std::string_view text);
  void WidenInterval(int position);
  // Case-insensitive, ascending, by the caption (0) or sub-item Column - 1.
  void SortByColumn(int column);

  const std::vector<SubstanceEntry>& Entries() const { return entries_; }
  KelmorDatabase& Data() const { return database_; }

  bool Celsius = false;       // "T Interval" in °C instead of K
  std::string ElementFilter;  // as last filled; empty for "[all]"
  int SubstListDataset = 0;   // the dataset being listed
  int SubstSortColumn = 0;    // the column of the last sort

 private:
  void WriteInterval(SubstanceEntry& entry) const;

  KelmorDatabase& database_;
  std::vector<SubstanceEntry> entries_;
  std::unordered_map<std::string, size_t> position_of_;
};

// The equation text after the name was appended as a further term: the name alone into
// an empty box, after one blank behind a trailing "=" or "+", else after " + ".
std::string AppendTerm(std::string_view box_text, std::string_view name);

// The element filter's items: "[all]" and the selected symbols.
std::vector<std::string> ElementItems(const std::vector<std::string>& selected_symbols);
// The first item equal to Remembered, else 0 ("[all]").
int ElementItemIndex(const std::vector<std::string>& items, std::string_view remembered);

// "H2O (g): 298.15<T[K]<1000   Water vapour Ref,[3]  comment" from the dataset's
// columns; empty for an index that is no dataset (the header included).
std::string LogDatasetText(const KelmorDatabase& database, int index);
// The line at detail level under number Id, unless the same line is listed already.
void LogDataset(const KelmorDatabase& database, int index, int id);

}  // namespace kelmor
