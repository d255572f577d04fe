#include "common/ui/document_main_window.h"

namespace kelmor {

DocumentMainWindow::DocumentMainWindow(QString caption, QWidget* parent)
    : QMainWindow(parent), Caption(std::move(caption)) {}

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
  close();
}

}  // namespace kelmor
