// The element selection of a program: which elements an equilibrium system contains and
// which substances the compound and substance dialogs offer. It is the state of the
// "Elements" dialog's periodic table of buttons, one button per element index 0 to 131:
// a button is marked (red) or not (blue) while the user toggles, and the marks become the
// selection only at Accept.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/element_table.h"

namespace kelmor {

// Element indices 0 to 131 have a button; 0 to 105 form the periodic table, 106 to 131
// are for elements defined at run time.
constexpr int kElementButtonCount = 132;
constexpr int kPeriodicTableButtonCount = kBuiltInElementCount;

// Place of a button [px] in the dialog's button panel.
struct ButtonPlace {
  int X = 0, Y = 0, Width = 24, Height = 24;
};

// What the dialog's three labels show for a clicked element.
struct ElementDescription {
  std::string Number;      // atomic number, "-" beyond the table
  std::string SymbolName;  // symbol, eleven blanks, name; "Error" beyond the table
  std::string Mass;        // molar mass [g/mol], "-" beyond the table
};

class ElementSelection {
 public:
  struct Button {
    std::string Caption;
    std::string Hint;
    bool Shown = false;
    bool Marked = false;  // red: selected when Accept comes
  };

  explicit ElementSelection(const ElementTable& elements = Periodica());

  // The state at creation, also used to forget a selection for a new system: nothing
  // selected or marked. The buttons shown stay shown.
  void ForgetSelection();

  // After the element table changed: shows a button for every table entry up to index
  // 131 with the symbol as caption, and hides and unmarks the buttons whose element is
  // no longer in the table.
  void RefreshButtons();
  // After a program set SelectedFlags: marks the buttons by the flags and rebuilds
  // SelectedSymbols (SelectedCount stays as the program set it).
  void ShowSelection();
  // The action of "Accept": the marks become the selection; what changed and what is
  // selected go to the message log (details 225, 230, 234).
  void AcceptSelection();

  // The indices flagged 1 in SelectedFlags, up to the table's last element.
  std::vector<int> SelectedIndices() const;

  // A click on a button: toggles its mark. False for an index without a shown button.
  bool Toggle(int index);
  ElementDescription Describe(int index) const;
  // Exact symbol; -1 when it is empty or not in the table.
  int ElementIndex(std::string_view symbol) const;

  const Button& ButtonAt(int index) const { return buttons_[static_cast<size_t>(index)]; }
  // Periodic-table position for 0 to 105; below the table, in two rows, for 106 to 131.
  ButtonPlace PlaceOf(int index) const;

  // By element index, 1 = selected at the last Accept (or as a program set it).
  std::array<unsigned char, kMaxElementCount> SelectedFlags{};
  // Sorted symbols of the selection, each followed by one blank ("H "), the form that
  // KelmorDatabase::SelectedElements expects.
  std::vector<std::string> SelectedSymbols;
  int SelectedCount = 0;
  // The highest element index shown so far, -1 before the first RefreshButtons. Bounds
  // the copies of a kernel's element flags into SelectedFlags.
  int HighestShown = -1;

 private:
  void LayOutExtraButtons();
  void SortSymbols();

  const ElementTable& elements_;
  std::array<Button, kElementButtonCount> buttons_;
  std::array<ButtonPlace, kElementButtonCount> places_;
};

// The element selection of the running program.
ElementSelection& ElementsSelection();

}  // namespace kelmor
