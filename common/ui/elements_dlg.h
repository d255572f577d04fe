// The "Elements" dialog: the element table as a periodic table of buttons, red for a
// marked element, blue for an unmarked one; "Accept" turns the marks into the program's
// element selection. A view of an ElementSelection; modeless, it stays open after Accept.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "common/data/element_selection.h"

class QLabel;
class QPushButton;

namespace kelmor {

class TElementsDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TElementsDlg(ElementSelection& selection = ElementsSelection(),
                        QWidget* parent = nullptr);

  ElementSelection& Selection() const { return selection_; }

  // The creation step again: the selection is forgotten and OnElementsAccepted cleared.
  void FormCreate();
  // After the element table changed.
  void RefreshButtons();
  // After a program set the selection's flags.
  void ShowSelection();
  // The selection as the marks stand, without the hook.
  void AcceptSelection();
  int ElementIndex(std::string_view symbol) const { return selection_.ElementIndex(symbol); }

  // A click on the button of an element index.
  void ElementClick(int index);

  // Called after every Accept when set; the process calculator's element balance sets it.
  std::function<void()> OnElementsAccepted;

  // By element index; "BitBtn" + index.
  std::array<QPushButton*, kElementButtonCount> ElementButtons{};
  QLabel* LabelNumber = nullptr;  // atomic number, "n" at start
  QLabel* LabelName = nullptr;    // symbol and name
  QLabel* LabelMass = nullptr;    // molar mass, "mw" at start
  // Its clicked signal runs the Accept action; a program that wants another action
  // disconnects it and connects its own.
  QPushButton* BtnAccept = nullptr;
  QPushButton* BtnClose = nullptr;

 private:
  void BtnAcceptClick();
  // Caption, visibility, place and colour of every button from the selection.
  void PaintButtons();
  void PaintButton(int index);
  // [px] a length of the classic layout at the present scale.
  int Scaled(int length) const;

  ElementSelection& selection_;
  QWidget* panel_ = nullptr;
  double scale_ = 1.0;  // set by PaintButtons
};

}  // namespace kelmor
