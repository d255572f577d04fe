// The "Behaviour of System" window: the view of TDynOprt() with the fluid model
// choice, the database file and the button that chooses another.
#pragma once

#include <QWidget>
#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kelmor {

class TAplStgsWnd;

class TTDynOprtWnd : public QWidget {
  Q_OBJECT

 public:
  explicit TTDynOprtWnd(QWidget* parent = nullptr);
  // The program's data go with this window: database, element table and references.
  ~TTDynOprtWnd() override;

  // The behaviour's start-up; the settings window then loses its Open and Save buttons.
  void Startup(TAplStgsWnd* settings_window);
  // "Open Datasource": the core's result (0 cancelled, -1 missing file, else the
  // database's modification time); a positive result shows the file.
  int64_t ChooseDatabase();
  // Selects an item of "Behaviour of Fluids" the way a click does.
  void SetItemIndex(int item);
  void RGgrlClick(int item);

  QGroupBox* RGgrlBox = nullptr;  // "Behaviour of Fluids"
  QButtonGroup* RGgrl = nullptr;  // its items, ids 0 to 6
  QCheckBox* CBExtrapolation = nullptr;
  QLineEdit* EditDB = nullptr;
  QPushButton* ButtonDB = nullptr;
  QPushButton* ButtonClose = nullptr;

 signals:
  // The user chose a model of "Behaviour of Fluids".
  void FluidModelChosen(int item);

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace kelmor
