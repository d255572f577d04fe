#include "common/ui/shared_windows.h"
#include "processcalc/tavrix_program.h"
#include "suite/program_windows.h"

namespace kelmor {

SuiteProgram TavrixEntry() {
  return {QStringLiteral("Tavrix"),
          [] { return std::unique_ptr<StartedProgram>(new Started<TavrixProgram>()); },
          [](StartedProgram& started) {
            return static_cast<QWidget*>(ProgramOf<TavrixProgram>(started).CalcStartWnd.get());
          }};
}

void AddTavrixWindows(std::vector<SuiteWindow>& windows) {
  auto add = [&windows](const char* name, std::function<QWidget*(TavrixProgram&)> get) {
    windows.push_back({QStringLiteral("Tavrix"), QString::fromLatin1(name),
                       [get](StartedProgram& started) {
                         return ShownWindow(get(ProgramOf<TavrixProgram>(started)));
                       }});
  };
  add("Process Calculator", [](TavrixProgram& p) { return p.CalcStartWnd.get(); });
  add("Messages", [](TavrixProgram& p) { return p.Shared->AplMsgWnd.get(); });
  add("System Settings", [](TavrixProgram& p) { return p.Shared->AplStgsWnd.get(); });
  add("About", [](TavrixProgram& p) { return p.Shared->InfoDlg.get(); });
  add("Behaviour of System", [](TavrixProgram& p) { return p.Shared->TDynOprtWnd.get(); });
}

}  // namespace kelmor
