/*
 * Gathers the datasets of the database into one entry per caption. FillList walks the dataset
 * indices and hands each caption that passes the filters to AddListEntry, which creates an entry
 * or finds the existing one through position_of_, then has WidenInterval extend the range and
 * rewrite its text. position_of_ holds positions in entries_, so whatever moves or removes entries
 * has to renew both. The free functions at the end use no list state.
 */
#include "substance/core/substance_list.h"

#include <algorithm>

#include "common/data/message_log.h"
#include "common/data/physical_constants.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

// Right-aligned in four characters, so that the texts of up to 9999 sort as numbers.
std::string FirstDatasetText(int index) {
  // 12 becomes "  12" and 100 becomes " 100"; a blank sorts before a digit, so 12 comes first when
  // SortByColumn compares the texts.
  std::string text = std::to_string(index);
  if (text.size() < 4) text.insert(0, 4 - text.size(), ' ');
  return text;
}

// Puts the database's element set back however the fill ends.
class SelectedElementsScope {
 public:
  SelectedElementsScope(KelmorDatabase& database, const std::vector<std::string>& symbols)
      : database_(database), saved_(database.SelectedElements) {
    // The database is given a pointer, not a copy, so the symbols have to outlive this scope.
    database_.SelectedElements = &symbols;
  }
  ~SelectedElementsScope() { database_.SelectedElements = saved_; }
  SelectedElementsScope(const SelectedElementsScope&) = delete;
  SelectedElementsScope& operator=(const SelectedElementsScope&) = delete;

 private:
  KelmorDatabase& database_;
  const std::vector<std::string>* saved_;
};

// Dataset indices 1 .. count - 1; entry 0 is the header line.
bool IsDataset(const KelmorDatabase& database, int index) {
  // Taking the smaller count keeps an accepted index inside the substance column too.
  const int count = std::min<int>(database.DatasetCount(),
                                  static_cast<int>(database.DatabaseColumns[dfSubstance].size()));
  return index >= 1 && index < count;
}

}  // namespace

SubstanceList::SubstanceList(KelmorDatabase& database) : database_(database) {}

std::string_view SubstanceList::PhaseLetter(int phase_item) {
  switch (phase_item) {
    case 1:
      return "g";
    case 2:
      return "l";
    case 3:
      return "s";
    default:
      return "*";
  }
}

void SubstanceList::Clear() {
  entries_.clear();
  position_of_.clear();
}

void SubstanceList::FillList(std::string_view phase_letter, std::string_view element_filter,
                             const std::vector<std::string>& selected_symbols) {
  ElementFilter.assign(element_filter);
  // Entries kept from an earlier fill take their interval anew from this one.
  for (SubstanceEntry& entry : entries_) entry.IntervalSet = false;
  SelectedElementsScope scope(database_, selected_symbols);
  const auto& columns = database_.DatabaseColumns;
  // The header line is no dataset, whatever its mol definition column holds.
  for (int j = 1; IsDataset(database_, j); ++j) {
    if (!database_.DatasetPassesFilter(j, phase_letter, ElementFilter)) continue;
    // AddListEntry and WidenInterval read the dataset from this member, so it has to be set before
    // the call.
    SubstListDataset = j;
    const auto i = static_cast<size_t>(j);
    AddListEntry(columns[dfSubstance][i] + " " + columns[dfPhase][i]);
  }
}

void SubstanceList::AddListEntry(std::string_view text) {
  if (!IsDataset(database_, SubstListDataset)) return;
  const auto j = static_cast<size_t>(SubstListDataset);
  const auto& columns = database_.DatabaseColumns;
  const std::string caption(text);
  if (auto found = position_of_.find(caption); found != position_of_.end()) {
    WidenInterval(static_cast<int>(found->second));
    // A blank comment is filled from a later dataset of the same caption; description and first
    // dataset stay those of the dataset that created the entry.
    std::string& comment = entries_[found->second].SubItems[slcComment - 1];
    if (TrimView(comment).empty()) comment = columns[dfComment][j];
    return;
  }
  SubstanceEntry entry;
  entry.Caption = caption;
  // The order is that of the columns from slcDescription on; the interval is empty until
  // WidenInterval writes it.
  entry.SubItems = {columns[dfDescr][j], std::string(), columns[dfComment][j],
                    FirstDatasetText(SubstListDataset)};
  entries_.push_back(std::move(entry));
  position_of_.emplace(caption, entries_.size() - 1);
  WidenInterval(static_cast<int>(entries_.size() - 1));
}

void SubstanceList::WidenInterval(int position) {
  if (position < 0 || position >= static_cast<int>(entries_.size())) return;
  if (!IsDataset(database_, SubstListDataset)) return;
  const auto j = static_cast<size_t>(SubstListDataset);
  // Without a number for this dataset the interval and its text stay as they are.
  if (j >= database_.DatabaseNumbers[dfTMax].size()) return;
  const double lower = database_.DatabaseNumbers[dfTMin][j];
  const double upper = database_.DatabaseNumbers[dfTMax][j];
  SubstanceEntry& entry = entries_[static_cast<size_t>(position)];
  // Datasets of 298.15 to 500 K and 600 to 1000 K give 298.15 to 1000 K: only the outer limits are
  // kept, not the gap.
  if (entry.IntervalSet) {
    entry.IntervalMin = std::min(entry.IntervalMin, lower);
    entry.IntervalMax = std::max(entry.IntervalMax, upper);
  } else {
    entry.IntervalMin = lower;
    entry.IntervalMax = upper;
    entry.IntervalSet = true;
  }
  WriteInterval(entry);
}

void SubstanceList::WriteInterval(SubstanceEntry& entry) const {
  std::string& text = entry.SubItems[slcInterval - 1];
  // The limits stay in kelvin and only the text is converted, so a change of Celsius shows once
  // the text is written again, as a new fill does.
  if (Celsius) {
    text = FloatToText8(entry.IntervalMin - kCelsiusOffset) + "< T[C] <" +
           FloatToText8(entry.IntervalMax - kCelsiusOffset);
  } else {
    text = FloatToText8(entry.IntervalMin) + "< T[K] <" + FloatToText8(entry.IntervalMax);
  }
}

void SubstanceList::SortByColumn(int column) {
  if (column < 0 || column >= kSubstanceListColumnCount) column = slcSubstance;
  SubstSortColumn = column;
  // Stable, so entries with equal texts keep their previous order. Intervals are compared as text,
  // not as numbers.
  std::stable_sort(entries_.begin(), entries_.end(),
                   [column](const SubstanceEntry& a, const SubstanceEntry& b) {
                     return LowerAscii(a.Text(column)) < LowerAscii(b.Text(column));
                   });
  // The sort moved the entries; with the old positions AddListEntry would widen the interval of
  // another caption.
  position_of_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) position_of_.emplace(entries_[i].Caption, i);
}

std::string AppendTerm(std::string_view box_text, std::string_view name) {
  const std::string_view trimmed = TrimView(box_text);
  if (trimmed.empty()) return std::string(name);
  const char last = trimmed.back();
  // "H2 +" and "O2" give "H2 + O2", and so do "H2" and "O2".
  const std::string_view joint = last == '=' || last == '+' ? " " : " + ";
  std::string text(box_text);
  text += joint;
  text += name;
  return text;
}

std::vector<std::string> ElementItems(const std::vector<std::string>& selected_symbols) {
  std::vector<std::string> items;
  items.reserve(selected_symbols.size() + 1);
  items.emplace_back(kAllElementsItem);
  items.insert(items.end(), selected_symbols.begin(), selected_symbols.end());
  return items;
}

int ElementItemIndex(const std::vector<std::string>& items, std::string_view remembered) {
  const auto found = std::find(items.begin(), items.end(), remembered);
  // A remembered symbol that is no longer selected falls back to "[all]".
  return found == items.end() ? 0 : static_cast<int>(found - items.begin());
}

std::string LogDatasetText(const KelmorDatabase& database, int index) {
  if (!IsDataset(database, index)) return {};
  const auto i = static_cast<size_t>(index);
  const auto& c = database.DatabaseColumns;
  // The limits are the column texts as stored, in K whatever unit the list shows.
  return c[dfSubstance][i] + " " + c[dfPhase][i] + ": " + c[dfTMin][i] + "<T[K]<" + c[dfTMax][i] +
         "   " + c[dfDescr][i] + " Ref," + c[dfRef][i] + "  " + c[dfComment][i];
}

void LogDataset(const KelmorDatabase& database, int index, int id) {
  const std::string text = LogDatasetText(database, index);
  // A search that found nothing has no line to show.
  if (!text.empty()) AplMsg().AddMessageOnce(mlDetail, id, text);
}

}  // namespace kelmor
