/*
 * Connects a main window's menu and button handlers to its DocumentCommands, and keeps the
 * temperature edit, unit items and label in step with InputBar. Reading and writing go round in a
 * circle: the commands call OpenSystemFile and SaveSystemFile here, which pass the path on to the
 * bound entries. Documents must be set before a handler runs, and StartInputBar and
 * AddTemperatureMenu must have run before MnuTempClick, which uses their widgets unchecked.
 */
#include "common/ui/document_main_window.h"
#include "common/ui/whole_tool_bar.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

namespace kelmor {

// The derived window's members are not constructed yet at this point, so the references may be
// bound but not used.
DocumentMainWindow::DocumentMainWindow(QString caption, DocumentState& document,
                                       DocumentFileEntries& files, QWidget* parent)
    : QMainWindow(parent), Caption(std::move(caption)), document_(document), files_(files) {}

int DocumentMainWindow::AskSaveChanges() {
  const int answer = Documents->AskSaveChanges();
  // The saved system is about to be dropped.
  if (answer == 1) setWindowTitle(Caption);
  return answer;
}

void DocumentMainWindow::BtnOpenClick() {
  Documents->Open();
}

void DocumentMainWindow::MnuHstClick(const std::string& path) {
  Documents->Reopen(QString::fromStdString(path));
}

void DocumentMainWindow::BtnSaveClick() {
  Documents->Save();
}

void DocumentMainWindow::BtnSaveAsClick() {
  Documents->SaveAs();
}

void DocumentMainWindow::MnuCloseClick(bool with_sender) {
  Documents->Close(with_sender);
}

void DocumentMainWindow::MnuExitClick() {
  // Goes through Qt's close event, so whatever can refuse that event, such as an active
  // CommandLock, also stops Exit.
  close();
}

int DocumentMainWindow::OpenSystemFile(const QString& path) {
  // DocumentCommands takes 0 as not read, so the document state keeps its path.
  if (!files_.OpenSystemFile) return 0;
  return files_.OpenSystemFile(path.toStdString());
}

int DocumentMainWindow::SaveSystemFile(const QString& path) {
  if (!files_.SaveSystemFile) return 0;
  return files_.SaveSystemFile(path.toStdString());
}

QString DocumentMainWindow::FileName() const {
  return QString::fromStdString(document_.Path());
}

// Calls pure virtual methods, so it must run from the derived window's constructor or later, never
// from this class's own.
void DocumentMainWindow::BuildMenus() {
  BuildFileMenu();
  BuildSystemMenu();
  BuildMonitoringMenu();
  BuildWindowMenu();
  BuildSettingsMenu();
  BuildInformationMenu();
}

void DocumentMainWindow::StartInputBar(const QString& label_text) {
  // A row of its own, so that Calculation never hides behind the tool bar's overflow.
  addToolBarBreak();
  InputBarTools = KeepWhole(addToolBar(QStringLiteral("Conditions")));
  InputBarTools->setObjectName(QStringLiteral("CoolBar"));
  InputBarTools->setMovable(false);
  LabelT = new QLabel(label_text);
  LabelT->setObjectName(QStringLiteral("LabelT"));
  // The text is given before the signals are connected, so filling the edit does not write back to
  // InputBar.
  EditTsys = new QLineEdit(QString::fromStdString(InputBar.TemperatureText));
  EditTsys->setObjectName(QStringLiteral("EditTsys"));
  EditTsys->setFixedWidth(80);
  connect(EditTsys, &QLineEdit::textChanged, this,
          [this](const QString& text) { InputBar.TemperatureText = text.toStdString(); });
  // textEdited comes only from the user's typing, while textChanged above also follows setText;
  // connecting the mark to textChanged would make loaded values count as changes.
  connect(EditTsys, &QLineEdit::textEdited, this, [this] { document_.MarkModified(); });
}

void DocumentMainWindow::AddTemperatureMenu(QMenu* system) {
  QMenu* temperature = system->addMenu(QStringLiteral("Temperature"));
  MnuTempC = AddCheckItem(temperature, "[°C ]", true, "MnuTempC");
  MnuTempK = AddCheckItem(temperature, "[ K ]", false, "MnuTempK");
  // triggered is not emitted by setChecked, so MnuTempClick can set both items without calling
  // itself again.
  connect(MnuTempC, &QAction::triggered, this, [this] { MnuTempClick(true); });
  connect(MnuTempK, &QAction::triggered, this, [this] { MnuTempClick(false); });
}

void DocumentMainWindow::MnuTempClick(std::optional<bool> celsius) {
  if (celsius && *celsius != InputBar.Celsius) {
    InputBar.Celsius = *celsius;
    document_.MarkModified();
  }
  // Both items are set even when the unit stays: clicking the checked [°C ] item unchecks it, and
  // this checks it again.
  MnuTempC->setChecked(InputBar.Celsius);
  MnuTempK->setChecked(!InputBar.Celsius);
  LabelT->setText(QString::fromStdString(InputBar.LabelT()));
  ShowTemperatureUnit();
}

}  // namespace kelmor
