// Every window and dialog of the six programs and how it is brought up: the one table
// that the layout test and the guide's pictures walk. A window that a program gains is
// added to SuiteWindows() in program_windows.cpp.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kelmor {

// A program started in this process: its windows created and its main window shown.
class StartedProgram {
 public:
  virtual ~StartedProgram() = default;
};

template <typename Program>
class Started : public StartedProgram {
 public:
  template <typename... Arguments>
  explicit Started(Arguments&&... arguments) : program(std::forward<Arguments>(arguments)...) {}
  Program program;
};

// The program object behind a started program of that kind.
template <typename Program>
Program& ProgramOf(StartedProgram& started) {
  return static_cast<Started<Program>&>(started).program;
}

inline QWidget* ShownWindow(QWidget* window) {
  if (window->isMinimized()) window->showNormal();
  window->show();
  window->raise();
  return window;
}

struct SuiteProgram {
  QString Name;
  std::function<std::unique_ptr<StartedProgram>()> Start;
  std::function<QWidget*(StartedProgram&)> MainWindow;
};

struct SuiteWindow {
  QString Program;
  QString Name;  // as the user knows it: the caption, or the command that opens it
  // Shows the window at its default size and returns it (the top-level widget).
  std::function<QWidget*(StartedProgram&)> Open;
};

const std::vector<SuiteProgram>& SuitePrograms();

// The parts of Tavrix and Morvane, each in a unit of its own: their headers and Brantel's
// name different things alike.
SuiteProgram TavrixEntry();
void AddTavrixWindows(std::vector<SuiteWindow>& windows);
SuiteProgram MorvaneEntry();
void AddMorvaneWindows(std::vector<SuiteWindow>& windows);
const std::vector<SuiteWindow>& SuiteWindows();

}  // namespace kelmor
