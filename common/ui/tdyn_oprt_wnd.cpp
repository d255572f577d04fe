/*
 * Shows and changes the state of the one shared TDynOprt() object, which holds the database name
 * and the extrapolation switch. User choices are written to it at once, so there is no step to
 * apply or cancel them. In the other direction, OnDatabaseShown fills in the file name and
 * showEvent refreshes the choices when the window appears. Startup is a separate call after
 * construction, and destroying the window shuts the shared object down.
 */
#include "common/ui/tdyn_oprt_wnd.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/data/behaviour_of_system.h"
#include "common/ui/apl_stgs_wnd.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/centred_row.h"

namespace kelmor {

TTDynOprtWnd::TTDynOprtWnd(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("TDynOprtWnd");
  setWindowTitle("Behaviour of System");

  RGgrlBox = new QGroupBox("Behaviour of Fluids", this);
  RGgrlBox->setObjectName("RGgrl");
  RGgrl = new QButtonGroup(this);
  auto* items = new QVBoxLayout(RGgrlBox);
  // The button id is the model number itself, which RGgrlClick passes on unchanged to
  // SetFluidModel.
  for (int item = 0; item < kFluidModelCount; ++item) {
    auto* button = new QRadioButton(QString::fromUtf8(FluidModelText(item)), RGgrlBox);
    RGgrl->addButton(button, item);
    items->addWidget(button);
  }
  RGgrl->button(kDefaultFluidModel)->setChecked(true);

  CBExtrapolation = new QCheckBox("Extrapolation", this);
  CBExtrapolation->setObjectName("CBExtrapolation");
  // Set before the toggled signal is connected, so building the window does not overwrite the
  // Extrapolation switch.
  CBExtrapolation->setChecked(true);
  CBExtrapolation->setVisible(false);

  EditDB = new QLineEdit(this);
  EditDB->setObjectName("EditDB");
  EditDB->setReadOnly(true);
  ButtonDB = new QPushButton(". . .", this);
  ButtonDB->setObjectName("ButtonDB");
  ButtonClose = new QPushButton("Close", this);
  ButtonClose->setObjectName("ButtonClose");

  auto* database = new QHBoxLayout;
  database->addWidget(EditDB, 1);
  database->addSpacing(8);
  database->addWidget(ButtonDB);
  QHBoxLayout* close = CentredRow(ButtonClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(RGgrlBox);
  layout->addWidget(CBExtrapolation);
  layout->addLayout(database);
  layout->addLayout(close);
  resize(420, layout->sizeHint().height());

  // idClicked reports clicks but not setChecked, so checking a button from code leaves the model
  // alone.
  connect(RGgrl, &QButtonGroup::idClicked, this, &TTDynOprtWnd::RGgrlClick);
  connect(CBExtrapolation, &QCheckBox::toggled, this,
          [](bool checked) { TDynOprt().Extrapolation = checked; });
  connect(ButtonDB, &QPushButton::clicked, this, [this] { ChooseDatabase(); });
  connect(ButtonClose, &QPushButton::clicked, this, &QWidget::close);
  TDynOprt().OnDatabaseShown = [this](const std::string& file_name) {
    EditDB->setText(QString::fromStdString(file_name));
  };
}

// The child widgets are deleted only after this body, so EditDB still exists while Shutdown runs.
TTDynOprtWnd::~TTDynOprtWnd() {
  TDynOprt().Shutdown();
}

void TTDynOprtWnd::Startup(TAplStgsWnd* settings_window) {
  TDynOprt().Startup();
  if (settings_window) settings_window->SetFileButtonsVisible(false);
}

int64_t TTDynOprtWnd::ChooseDatabase() {
  BehaviourOfSystem& behaviour = TDynOprt();
  const QFileInfo current(QString::fromStdString(behaviour.DatabaseFileName));
  FileDialogRequest request{
      "Open Datasource", "Kelmor Database (*.tdb)|*.tdb|All Files(*)|*.*", current.filePath(), {}};
  // An existing file is split for the dialog: "/data/a.tdb" gives the name "a.tdb" and the folder
  // "/data".
  if (current.exists()) {
    request.FileName = current.fileName();
    request.Folder = current.absolutePath();
  }
  const QString chosen = AppOpenDialog()(this, request);
  if (chosen.isEmpty()) return 0;
  // Qt stacks override cursors, so each one set needs its own restore.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int64_t result = behaviour.ChooseDatabase(chosen.toStdString());
  QApplication::restoreOverrideCursor();
  if (result > 0) EditDB->setText(QString::fromStdString(behaviour.DatabaseFileName));
  return result;
}

// An id without a button, such as 7 with ids 0 to 6, changes nothing. RGgrlClick is called by hand
// because setChecked does not emit idClicked.
void TTDynOprtWnd::SetItemIndex(int item) {
  QAbstractButton* button = RGgrl->button(item);
  if (!button) return;
  button->setChecked(true);
  RGgrlClick(item);
}

// The model is set before the signal goes out, so receivers already find the new one.
void TTDynOprtWnd::RGgrlClick(int item) {
  TDynOprt().SetFluidModel(item);
  emit FluidModelChosen(item);
}

void TTDynOprtWnd::showEvent(QShowEvent* event) {
  // The model and the switch may have been set by a document while the window was hidden.
  if (QAbstractButton* button = RGgrl->button(FluidModel)) button->setChecked(true);
  // If this changes the box, toggled writes the same value back, which alters nothing.
  CBExtrapolation->setChecked(TDynOprt().Extrapolation);
  QWidget::showEvent(event);
}

}  // namespace kelmor
