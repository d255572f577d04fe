/*
 * Holds two layers per element index: the marks on the buttons, which Toggle flips, and
 * SelectedFlags, the accepted selection. AcceptSelection carries marks into flags and logs the
 * difference, ShowSelection carries flags into marks, and both rebuild the sorted SelectedSymbols.
 * Captions and the shown state are copies of table entries, so RefreshButtons has to run after the
 * element table changes. Button places follow from the atomic number or, for the extra buttons,
 * from the caption widths.
 */
#include "common/data/element_selection.h"

#include <algorithm>

#include "common/data/message_log.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

constexpr int kButtonSize = 24;  // [px]
constexpr int kMargin = 8;       // [px]
constexpr int kFirstExtraRowY = 240;
constexpr int kSecondExtraRowY = 272;
constexpr int kSecondExtraRowStart = 119;
constexpr int kFirstLanthanide = 58;
constexpr int kFirstActinide = 90;
constexpr int kInnerTransitionCount = 14;

// Period (1 to 7) and group (1 to 18) of the atomic numbers 1 to 105; the lanthanides
// and actinides after La and Ac get period 8 and 9, the rows below the table.
void PeriodAndGroup(int z, int& period, int& group) {
  if (z == 1 || z == 2) {
    period = 1;
    group = z == 1 ? 1 : 18;
  } else if (z <= 18) {
    period = z <= 10 ? 2 : 3;
    // Periods 2 and 3 have no groups 3 to 12, so k jumps by 10 after the second element: z = 13
    // gives k = 3 and group 13.
    const int k = z - (period == 2 ? 2 : 10);  // 1 to 8 within the period
    group = k <= 2 ? k : k + 10;
  } else if (z <= 54) {
    period = z <= 36 ? 4 : 5;
    group = z - (period == 4 ? 18 : 36);
  } else {
    const int start = z <= 86 ? 54 : 86;  // the noble gas before the period
    const int first_inner = z <= 86 ? kFirstLanthanide : kFirstActinide;
    if (z >= first_inner && z < first_inner + kInnerTransitionCount) {
      period = z <= 86 ? 8 : 9;
      // The inner rows start under group 4 and run to 17: z = 58 gives 4, z = 71 gives 17.
      group = 4 + (z - first_inner);
      return;
    }
    period = z <= 86 ? 6 : 7;
    const int k = z - start;
    // Past group 3 the 14 inner elements are taken out of the count: z = 72 gives k = 18 and group
    // 4, z = 86 gives k = 32 and group 18.
    group = k <= 3 ? k : k - kInnerTransitionCount;
  }
}

// Code points of a UTF-8 text.
int CharacterCount(std::string_view text) {
  // UTF-8 continuation bytes have the form 10xxxxxx; counting the other bytes counts each
  // character once.
  return static_cast<int>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

int ExtraButtonWidth(std::string_view caption) {
  const int length = CharacterCount(caption);
  if (length >= 6) return 48;
  if (length < 3) return 24;
  return 32;
}

// "H, O, " becomes Prefix + "H, O.".
std::string ListText(std::string_view prefix, std::string list) {
  if (list.ends_with(", ")) list.replace(list.size() - 2, 2, ".");
  return std::string(prefix) + list;
}

}  // namespace

// The table is kept by reference and must outlive this object. The first captions come from a
// default-constructed table; entries of the given one appear with RefreshButtons.
ElementSelection::ElementSelection(const ElementTable& elements) : elements_(elements) {
  const ElementTable built_in;
  for (int i = 0; i < kElementButtonCount; ++i) {
    Button& button = buttons_[static_cast<size_t>(i)];
    ButtonPlace& place = places_[static_cast<size_t>(i)];
    if (i < kPeriodicTableButtonCount) {
      button.Caption = i == 0 ? "e" : built_in.ElementSymbol(i);
      button.Shown = true;
    }
    if (i == 0) {
      place.X = kMargin + 2 * kButtonSize;  // in the gap of period 1
      place.Y = kMargin;
    } else if (i < kPeriodicTableButtonCount) {
      int period = 0, group = 0;
      PeriodAndGroup(i, period, group);
      // For z = 58, period 8 and group 4, X is 8 + 3 * 24 = 80 and Y is 8 + 7 * 24 + 8 = 184.
      place.X = kMargin + (group - 1) * kButtonSize;
      // The two inner-transition rows stand a margin apart from the table.
      place.Y = kMargin + (period - 1) * kButtonSize + (period > 7 ? kMargin : 0);
    }
  }
  LayOutExtraButtons();
}

void ElementSelection::ForgetSelection() {
  SelectedFlags.fill(0);
  SelectedSymbols.clear();
  SelectedCount = 0;
  for (Button& button : buttons_) button.Marked = false;
}

void ElementSelection::RefreshButtons() {
  const int last = elements_.LastElementIndex();
  // Never falls, even when the table shrinks, so it still covers flags set for elements that have
  // since gone.
  HighestShown = std::max(HighestShown, last);
  const auto& symbols = elements_.ElementSymbols();
  const auto& names = elements_.ElementNames();
  for (int i = 0; i < kElementButtonCount; ++i) {
    Button& button = buttons_[static_cast<size_t>(i)];
    if (i <= last) {
      button.Shown = true;
      button.Caption = symbols[static_cast<size_t>(i)];
      button.Hint = names[static_cast<size_t>(i)];
    } else {
      // An element that left the table must not stay selectable.
      button.Shown = false;
      button.Marked = false;
    }
  }
  // Has to follow the loop, because the widths depend on the new captions.
  LayOutExtraButtons();
}

void ElementSelection::LayOutExtraButtons() {
  for (int i = kPeriodicTableButtonCount; i < kElementButtonCount; ++i) {
    ButtonPlace& place = places_[static_cast<size_t>(i)];
    const bool row_start = i == kPeriodicTableButtonCount || i == kSecondExtraRowStart;
    // Each place builds on the one before it, so the loop must run upwards. Captions of 6, 2 and 3
    // characters at a row start give X = 8, 56 and 80.
    const ButtonPlace& left = places_[static_cast<size_t>(i - 1)];
    place.X = row_start ? kMargin : left.X + left.Width;
    place.Y = i < kSecondExtraRowStart ? kFirstExtraRowY : kSecondExtraRowY;
    place.Width = ExtraButtonWidth(buttons_[static_cast<size_t>(i)].Caption);
  }
}

std::vector<int> ElementSelection::SelectedIndices() const {
  std::vector<int> indices;
  for (int i = 0; i <= elements_.LastElementIndex() && i < kMaxElementCount; ++i)
    if (SelectedFlags[static_cast<size_t>(i)] == 1) indices.push_back(i);
  return indices;
}

void ElementSelection::ShowSelection() {
  SelectedSymbols.clear();
  for (int i = 0; i < kElementButtonCount; ++i) {
    Button& button = buttons_[static_cast<size_t>(i)];
    // A flag on a hidden button gives no mark and no symbol, but the flag itself stays set until
    // the next AcceptSelection.
    button.Marked = button.Shown && SelectedFlags[static_cast<size_t>(i)] == 1;
    if (button.Marked) SelectedSymbols.push_back(button.Caption + " ");
  }
  SortSymbols();
}

void ElementSelection::AcceptSelection() {
  SelectedCount = 0;
  SelectedSymbols.clear();
  std::string deselected, added, selection;
  for (int i = 0; i < kElementButtonCount; ++i) {
    const Button& button = buttons_[static_cast<size_t>(i)];
    unsigned char& flag = SelectedFlags[static_cast<size_t>(i)];
    const bool now = button.Shown && button.Marked;
    // The old flag is compared with the mark before it is overwritten below. A hidden button loses
    // its flag without being listed as deselected.
    if (button.Shown) {
      if (flag == 1 && !now) deselected += button.Caption + ", ";
      if (flag != 1 && now) added += button.Caption + ", ";
    }
    flag = now ? 1 : 0;
    if (now) {
      ++SelectedCount;
      selection += button.Caption + ", ";
      SelectedSymbols.push_back(button.Caption + " ");
    }
  }
  if (!deselected.empty())
    AplMsg().AddMessage(mlDetail, 225, ListText("Elements deselected: ", deselected));
  if (!added.empty()) AplMsg().AddMessage(mlDetail, 230, ListText("Elements added: ", added));
  if (!selection.empty())
    AplMsg().AddMessage(mlDetail, 234, ListText("Elements Selection: ", selection));
  SortSymbols();
}

bool ElementSelection::Toggle(int index) {
  if (index < 0 || index >= kElementButtonCount) return false;
  Button& button = buttons_[static_cast<size_t>(index)];
  if (!button.Shown) return false;
  button.Marked = !button.Marked;
  return true;
}

ElementDescription ElementSelection::Describe(int index) const {
  // The bound is the table's last element, not the button count, because the arrays read below
  // belong to the table.
  if (index < 0 || index > elements_.LastElementIndex()) return {"-", "Error", "-"};
  const auto i = static_cast<size_t>(index);
  return {std::to_string(elements_.AtomicNumbers()[i]),
          elements_.ElementSymbols()[i] + std::string(11, ' ') + elements_.ElementNames()[i],
          FloatToText8(elements_.ElementWeights()[i])};
}

int ElementSelection::ElementIndex(std::string_view symbol) const {
  if (symbol.empty()) return -1;
  return elements_.ElementIndex(symbol);
}

ButtonPlace ElementSelection::PlaceOf(int index) const {
  if (index < 0 || index >= kElementButtonCount) return {};
  return places_[static_cast<size_t>(index)];
}

void ElementSelection::SortSymbols() {
  // Symbols that differ only in case compare equal; the stable sort leaves them in order of
  // element index, so the result is repeatable.
  std::stable_sort(
      SelectedSymbols.begin(), SelectedSymbols.end(),
      [](const std::string& a, const std::string& b) { return LowerAscii(a) < LowerAscii(b); });
}

// Built at the first call, on the default table Periodica().
ElementSelection& ElementsSelection() {
  static ElementSelection selection;
  return selection;
}

}  // namespace kelmor
