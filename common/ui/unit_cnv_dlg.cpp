/*
 * Lets the user convert one value between two units, with the arithmetic and its outcome kept in
 * conversion_, which the caller shares through Conversion(). Prepare must run before the dialog is
 * shown, as it fills the fields and unit lists from the kind of quantity. The "->" button and OK
 * both go through ConvertShown, which copies the fields into conversion_ and runs it. The first
 * then shows the result and stays open, the second closes the dialog.
 */
#include "common/ui/unit_cnv_dlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/data/text_tools.h"
#include "common/ui/user_dialogs.h"

namespace kelmor {

TUnitCnvDlg::TUnitCnvDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Conversion");
  Edit4 = new QLineEdit(this);
  Edit3 = new QLineEdit(this);
  Edit3->setReadOnly(true);
  ComboBox1 = new QComboBox(this);
  ComboBox2 = new QComboBox(this);
  Label1 = new QLabel(this);
  auto* button1 = new QPushButton("->", this);
  auto* ok = new QPushButton("OK", this);
  auto* cancel = new QPushButton("Cancel", this);
  ok->setDefault(true);

  auto* grid = new QGridLayout(this);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Edit4, 0, 1);
  grid->addWidget(new QLabel("Convert from", this), 1, 0);
  grid->addWidget(ComboBox1, 1, 1);
  grid->addWidget(new QLabel("convert to", this), 2, 0);
  grid->addWidget(ComboBox2, 2, 1);
  grid->addWidget(button1, 3, 0);
  grid->addWidget(Edit3, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 4, 0, 1, 2);

  connect(button1, &QPushButton::clicked, this, &TUnitCnvDlg::Button1Click);
  connect(ok, &QPushButton::clicked, this, &TUnitCnvDlg::OKBtnClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // A trial with "->" runs the same conversion_ as OK, so leaving by Cancel, Escape or the
  // window's close button has to withdraw its result from the caller.
  connect(this, &QDialog::rejected, this, [this] { conversion_.UnitConversionDone = false; });
}

void TUnitCnvDlg::Prepare(char kind, const QString& value_text) {
  conversion_.Prepare(kind, value_text.toStdString());
  Edit3->clear();
  Edit4->setText(value_text);
  ComboBox1->clear();
  ComboBox2->clear();
  Label1->clear();
  // CelsiusTarget takes part in choosing the units, so setting it after this call would not change
  // the lists. A kind without units leaves both lists empty, and ConvertShown then passes empty
  // unit names.
  if (auto units = UnitsOfKind(kind, conversion_.CelsiusTarget)) {
    Label1->setText(QString::fromStdString(units->Name));
    for (const auto& unit : units->From) ComboBox1->addItem(QString::fromStdString(unit));
    for (const auto& unit : units->To) ComboBox2->addItem(QString::fromStdString(unit));
  }
}

bool TUnitCnvDlg::ConvertShown() {
  conversion_.ValueText = Edit4->text().toStdString();
  conversion_.From = ComboBox1->currentText().toStdString();
  conversion_.To = ComboBox2->currentText().toStdString();
  switch (conversion_.Convert()) {
    case UnitConversion::Outcome::Done:
      return true;
    case UnitConversion::Outcome::IrregularValue:
      Dialogs().Inform(this, "Conversion", "Irregular value", BoxKind::Error);
      return false;
    case UnitConversion::Outcome::NotPossible:
      Dialogs().Inform(this, "Conversion", "Conversion is not possible", BoxKind::Information);
      return false;
  }
  return false;
}

void TUnitCnvDlg::Button1Click() {
  // After a failure Edit3 keeps the result of the last successful conversion.
  if (ConvertShown()) Edit3->setText(QString::fromStdString(FloatToText(conversion_.Value)));
}

void TUnitCnvDlg::OKBtnClick() {
  // The dialog closes either way; the caller reads UnitConversionDone.
  ConvertShown();
  accept();
}

}  // namespace kelmor
