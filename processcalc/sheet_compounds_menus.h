// The main window's commands on the compounds of the phase sheets: "Compounds of ->"
// (the compound dialog for one phase sheet, its new compounds inserted above "EOT"),
// "Insert [sheet] substances to" (one phase sheet's compounds into another) and
// "Elements" (the elements of the compounds on the phase sheets selected first).
#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <vector>

class QDialog;
class QMenu;
class QString;

namespace kelmor {

class ProcessRunLoop;
class TCalcStartWnd;
class TCompoundsDlg;
class TElementsDlg;
struct SheetScan;

class TSheetCompounds : public QObject {
  Q_OBJECT

 public:
  TSheetCompounds(TCalcStartWnd& main, ProcessRunLoop& loop, TElementsDlg& elements,
                  TCompoundsDlg& dialog);

  // The chosen sheet: a condition sheet (Sheet > 0) offers its phase sheets.
  void FillCompoundMenus(QMenu* compounds, QMenu* export_into, int sheet);
  void SheetsScanned(const SheetScan& scan);
  // The "Export compunds into" items as the chosen sheet allows.
  void PopupEnvPopup();
  // Main window "Elements": needs an open workbook.
  void MnuElementsClick();
  // The system window's "Elements".
  void MnuElements1Click();
  void MnusCompoundsClick(const std::string& sheet);
  void MnuSubstCopyClick(const std::string& target);
  // -1 refused or cancelled, 0 not a phase sheet, else InsertNewCompounds' result. Sheet
  // -1 only selects the elements.
  int EditSheetCompounds(int sheet);

  // Shows the compound dialog modally; tests answer it.
  std::function<int(QDialog&)> ExecDialog;

  std::vector<std::string> MenuSheets;  // B4 to I4 of the chosen condition sheet
  std::vector<std::string> ScanSheets;  // the phase sheets of the workbook
  std::string Source;                   // "Export compunds into": the chosen sheet

 private:
  bool NoWorkbook(int number, const std::string& text) const;

  TCalcStartWnd& main_;
  ProcessRunLoop& loop_;
  TElementsDlg& elements_;
  TCompoundsDlg& dialog_;
  bool connected_ = false;
};

}  // namespace kelmor
