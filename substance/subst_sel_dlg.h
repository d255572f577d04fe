// The "Substances" dialog: the substances of the database, one entry per substance and
// phase, filtered by phase and by the elements of the element dialog. An accepted entry
// goes into the calculator window's input box: Vindral replaces its substance, Ridovero
// appends a term to its equation. A view of a SubstanceList; modeless.
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

#include "substance/core/substance_list.h"

class QComboBox;
class QPushButton;
class QTreeWidget;

namespace kelmor {

class ElementSelection;
class TElementsDlg;

class TSubstSelDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TSubstSelDlg(QWidget* parent = nullptr);

  // The state at creation: no target box, both filters on their first item, no hook.
  void FormCreate();
  // The element dialog's "Accept" runs BtnSetClick instead of its own action.
  void LinkElementsDlg(TElementsDlg* elements_dlg);
  // Shows the element dialog while no element is selected.
  void ShowElementsIfNone();
  // Replace mode sets the box text to the substance; append mode adds a term.
  void SetTargetBox(QComboBox* box, bool replace_mode);
  // The unit of "T Interval"; a list with entries is filled anew.
  void SetCelsius(bool celsius);
  bool Celsius() const { return List.Celsius; }

  void BtnElementsClick();
  void BtnCloseClick();
  // The element dialog's "Accept": the selection, the element filter items and the list.
  void BtnSetClick();
  // Accept: the first selected entry into the target box (double-click, "Accept", Enter).
  void LVSubstDblClick();
  // A filter changed: the list anew.
  void CbxChange();
  void FillList();
  void LVSubstColumnClick(int column);
  // The detail line of dataset Index under number Id, once (Ridovero).
  void LogDataset(int index, int id);

  SubstanceList List;

  QTreeWidget* LVSubst = nullptr;
  QWidget* Panel2 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // "Elements"
  QComboBox* CbxPhase = nullptr;
  QComboBox* CbxEl = nullptr;
  QPushButton* Button1 = nullptr;  // "Accept"
  QPushButton* BitBtn2 = nullptr;  // close, a picture only

  QPointer<QComboBox> TargetBox;
  bool ReplaceMode = false;
  // Called after a substance replaced the box text; Vindral's table update.
  std::function<void()> OnSubstanceAccepted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ElementSelection& Selection() const;
  void ShowList();

  QPointer<TElementsDlg> elements_dlg_;
};

}  // namespace kelmor
