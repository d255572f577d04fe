/*
 * Walks the rows of the table one at a time from the shown row until one satisfies the typed
 * criteria or an end is reached. Search first has Prepare trim the criteria and split the mol
 * definition into parallel lists of symbols and amounts, which RowMatches and MolDefMatches then
 * read for every row tested. A hit is remembered by its cell texts rather than its row number, so
 * the next step can tell whether the shown row is still that hit. ContinueSearch links the steps:
 * while it is false, the shown row itself is examined first.
 */
#include "admin/database/dataset_search.h"

#include <algorithm>
#include <cmath>

#include "common/data/database.h"
#include "common/data/element_table.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

constexpr double kNoAmount = 1e-23;  // [mol] a count below this is no count
// Relative, not absolute: searching 2 accepts a row with 2.01 (2/2.01 is 0.5 % off) but not one
// with 2.03 (1.5 % off).
constexpr double kAmountTolerance = 0.01;

bool IsCapital(char c) {
  return c >= 'A' && c <= 'Z';
}

// The element entries of a mol definition: a capital letter starts each, blanks are
// dropped ('Fe2 O3' gives 'Fe2', 'O3').
std::vector<std::string> CutAtCapitals(std::string_view text) {
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : text) {
    if (c == ' ') continue;
    // A moved-from string has no specified content, so it is cleared before the next entry is
    // collected. Text before the first capital forms an entry of its own.
    if (IsCapital(c) && !piece.empty()) pieces.push_back(std::move(piece)), piece.clear();
    piece += c;
  }
  if (!piece.empty()) pieces.push_back(std::move(piece));
  return pieces;
}

// A number, and a finite one, by the suite's reading.
bool ReadNumber(std::string_view text, double& x) {
  x = 0;
  if (!IsFloatText(text)) return false;
  x = TextToFloat(text);
  return std::isfinite(x);
}

// An empty part is contained in every cell, so callers test for an empty criterion first.
bool Contains(std::string_view cell, std::string_view part) {
  return LowerAscii(cell).find(LowerAscii(part)) != std::string::npos;
}

}  // namespace

// 'Fe2 O3' is closed up to 'Fe2O3' and cut into 'Fe2' and 'O3'; stripping the trailing count
// characters leaves 'Fe' and 'O'. A symbol written twice is listed twice.
bool DatasetSearch::PrepareMolDef(std::string_view text) {
  SearchSymbols.clear();
  SearchAmounts.clear();
  std::string typed(TrimView(text));
  typed.erase(std::remove(typed.begin(), typed.end(), ' '), typed.end());
  for (std::string symbol : CutAtCapitals(typed)) {
    while (!symbol.empty() &&
           std::string_view("0123456789+,-.").find(symbol.back()) != std::string_view::npos)
      symbol.pop_back();
    // An entry of count characters alone, such as '12', leaves no symbol and is dropped.
    if (symbol.empty()) continue;
    // The amount is read before the next line moves the symbol away; both lists must stay
    // index-aligned for MolDefMatches.
    SearchAmounts.push_back(ElementCount(symbol, typed));
    SearchSymbols.push_back(std::move(symbol));
  }
  return !SearchSymbols.empty();
}

// With no prepared symbols, modes 0 and 1 would accept every non-empty cell, so RowMatches calls
// this only when PrepareMolDef found some.
bool DatasetSearch::MolDefMatches(std::string_view cell, int mode) {
  const std::string row(TrimView(cell));
  if (row.empty()) return false;
  if (mode == 2) RowPieces = CutAtCapitals(row);
  bool all_present = true, all_matching = true;
  for (size_t i = 0; i < SearchSymbols.size(); ++i) {
    const std::string& symbol = SearchSymbols[i];
    const double searched = SearchAmounts[i];
    const double n = ElementCount(symbol, row);
    bool present = std::fabs(n) > kNoAmount;
    // The presence test comes first and keeps the division away from a zero count.
    bool matching = present && std::fabs(searched / n - 1) <= kAmountTolerance;
    // An element typed with amount 0 also matches a row that writes that zero out: 'O0' finds a
    // row containing 'O0', though its count is none.
    if (!present && std::fabs(searched) < kNoAmount && row.find(symbol + "0") != std::string::npos)
      present = matching = true;
    all_present = all_present && present;
    all_matching = all_matching && matching;
  }
  switch (mode) {
    case 0:
      return all_present;
    case 1:
      return all_matching;
    default:
      // Equal numbers of entries rule out extra elements: 'Fe2O3' has two, so a row 'Fe2O3H2' with
      // three fails although both searched amounts agree. The order of the entries does not
      // matter.
      return all_matching && RowPieces.size() == SearchSymbols.size();
  }
}

bool DatasetSearch::Prepare(const DatasetSearchCriteria& typed) {
  criteria_ = typed;
  for (std::string* text :
       {&criteria_.Id, &criteria_.Substance, &criteria_.Phase, &criteria_.T, &criteria_.MolDef,
        &criteria_.Descr, &criteria_.Ref, &criteria_.Time, &criteria_.Comment})
    *text = Trim(*text);
  // A text without any symbol, such as '12', leaves the flag false, and the mol definition then
  // takes no part.
  mol_def_given_ = PrepareMolDef(criteria_.MolDef);
  const DatasetSearchCriteria& c = criteria_;
  return !c.Id.empty() || !c.Substance.empty() || c.SubstanceExact || !c.Phase.empty() ||
         !c.T.empty() || mol_def_given_ || !c.Descr.empty() || c.DescrExact || !c.Ref.empty() ||
         !c.Time.empty() || !c.Comment.empty();
}

bool DatasetSearch::RowMatches(const StringGrid& table, int row) {
  const DatasetSearchCriteria& c = criteria_;
  // The start value is the neutral one: true for And, where one miss decides, and false for Or,
  // where one match decides.
  bool result = c.And;
  auto combine = [&](bool match) { result = c.And ? result && match : result || match; };
  auto cell = [&](TDatasetField field) -> const std::string& { return table.Cell(field, row); };

  if (!c.Id.empty()) {
    // A typed text that is no integer finds nothing, rather than every unnumbered row.
    int typed = 0, number = 0;
    combine(TryTextToInt(c.Id, typed) && TryTextToInt(cell(dfNumber), number) && number == typed);
  }
  if (!c.Substance.empty() || c.SubstanceExact)
    combine(c.SubstanceExact ? cell(dfSubstance) == c.Substance
                             : cell(dfSubstance).find(c.Substance) != std::string::npos);
  if (!c.Phase.empty()) combine(cell(dfPhase) == c.Phase);
  if (!c.T.empty()) {
    double t = 0, t1 = 0, t2 = 0;
    // Both ends belong to the range, so T = 298 matches a row from 298 to 800.
    combine(ReadNumber(c.T, t) && ReadNumber(cell(dfTMin), t1) && ReadNumber(cell(dfTMax), t2) &&
            t1 <= t && t <= t2);
  }
  if (mol_def_given_) combine(MolDefMatches(cell(dfMolDef), c.MolDefMode));
  if (!c.Descr.empty() || c.DescrExact) {
    const std::string descr = Trim(cell(dfDescr));
    combine(c.DescrExact ? descr == c.Descr : Contains(descr, c.Descr));
  }
  if (!c.Ref.empty()) combine(Contains(cell(dfRef), c.Ref));
  if (!c.Time.empty()) combine(Contains(cell(dfTime), c.Time));
  if (!c.Comment.empty()) combine(Contains(cell(dfComment), c.Comment));
  return result;
}

DatasetSearch::Result DatasetSearch::Search(const StringGrid& table, int current_row, int direction,
                                            const DatasetSearchCriteria& criteria) {
  const int d = direction < 0 ? -1 : 1;
  const int last = table.RowCount() - 1;
  // Without a criterion this is a plain move by one row; ContinueSearch and the remembered cells
  // stay as they are.
  if (!Prepare(criteria)) return {Outcome::Found, std::clamp(current_row + d, 1, last)};

  const int start = current_row >= 1 && current_row <= last ? current_row : 1;
  // With the last hit still shown in row 5, a forward step begins at row 6 and a backward one at
  // row 4; otherwise row 5 itself is tested first.
  int row = ContinueSearch && ShowsLastFound(table, start) ? start + d : start;
  ContinueSearch = true;
  // The bounds are tested before a row is examined: the header row is no dataset.
  for (;; row += d) {
    if (row < 1 || row > last) {
      // After running off an end, the next search examines the shown row again instead of skipping
      // it.
      ContinueSearch = false;
      return {row < 1 ? Outcome::Bof : Outcome::Eof, 0};
    }
    if (RowMatches(table, row)) {
      NoteFound(table, row);
      return {Outcome::Found, row};
    }
  }
}

bool DatasetSearch::ShowsLastFound(const StringGrid& table, int row) const {
  // Before the first hit the list is empty, so a table with columns cannot pass for the last find.
  if (static_cast<int>(found_cells_.size()) != table.ColCount()) return false;
  for (int c = 0; c < table.ColCount(); ++c)
    if (table.Cell(c, row) != found_cells_[static_cast<size_t>(c)]) return false;
  return true;
}

void DatasetSearch::NoteFound(const StringGrid& table, int row) {
  found_cells_.clear();
  for (int c = 0; c < table.ColCount(); ++c) found_cells_.push_back(table.Cell(c, row));
}

}  // namespace kelmor
