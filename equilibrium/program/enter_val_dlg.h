// "Enter Value": one choice among a few texts, asked modally. The phase import asks
// through it from which phase of a document to import.
#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

namespace kelmor {

class TEnterValDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TEnterValDlg(QWidget* parent = nullptr);

  // Caption, label and the items in the order given, the first one chosen; not confirmed.
  void Prepare(const QString& caption, const QString& label, const QStringList& items);
  // The item chosen, -1 for none.
  int ChosenIndex() const;

  // "OK" closed the dialog (Enter anywhere in it too); "Cancel" and Escape leave it false.
  bool Confirmed = false;

  QLabel* LabelVarName = nullptr;
  QComboBox* CBEditVal = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonCancel = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Close(bool confirmed);
};

}  // namespace kelmor
