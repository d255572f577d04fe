// The "Conversion" dialog: one value from a customary unit into the programs' unit.
#pragma once

#include <QDialog>

#include "common/data/unit_conversion.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kelmor {

class TUnitCnvDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TUnitCnvDlg(QWidget* parent = nullptr);

  // The caller sets Conversion().CelsiusTarget, calls Prepare, shows the dialog
  // modally and reads Conversion().UnitConversionDone and Value afterwards.
  void Prepare(char kind, const QString& value_text);
  UnitConversion& Conversion() { return conversion_; }

  QLineEdit* Edit4 = nullptr;      // the value to convert
  QLineEdit* Edit3 = nullptr;      // the result of "->"
  QComboBox* ComboBox1 = nullptr;  // convert from
  QComboBox* ComboBox2 = nullptr;  // convert to
  QLabel* Label1 = nullptr;        // the quantity's name

 private:
  // Converts and reports a failure in a box; true on success.
  bool ConvertShown();
  void Button1Click();
  void OKBtnClick();

  UnitConversion conversion_;
};

}  // namespace kelmor
