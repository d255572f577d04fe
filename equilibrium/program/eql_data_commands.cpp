#include "equilibrium/program/eql_data_commands.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include "common/data/grid_clipboard.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "common/sheet/workbook_writer.h"
#include "common/ui/system_clipboard.h"
#include "common/ui/user_dialogs.h"
#include "equilibrium/kernel/compound_selection.h"
#include "equilibrium/kernel_window/el_balance_dlg.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/program/eql_workbook_export.h"
#include "equilibrium/program/phase_data_commands.h"
#include "equilibrium/program/phase_wnd.h"

namespace kelmor {

namespace {

constexpr double kCelsiusOffset = 273.15;  // [K]

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

EqlDataCommands::EqlDataCommands(BrantelProgram& program) : program_(program) {
  EqlEntryPoints& entries = program.EqlMainWnd->Entries;
  entries.ElementBalance = [this] { ShowElementBalance(); };
  entries.CloseElementBalance = [this] {
    TElBalanceDlg& dialog = *program_.ElBalanceDlg;
    if (dialog.Open) dialog.close();
  };
  entries.ExportToWorkbook = [this] { ExportToWorkbook(); };
  entries.CopyToPhase = [this](int slot, int target) { CopyToPhase(slot, target); };
  entries.InsertFromClipboard = [this](int slot) { InsertFromClipboard(slot); };
  entries.SetColumn = [this](int slot, int col, const std::string& value) {
    SetColumn(slot, col, value);
  };
  entries.UndoSetColumn = [this](int slot) { UndoSetColumn(slot); };
  entries.SetReactingFraction = [this](int slot, const std::string& value) {
    SetReactingFraction(slot, value);
  };
  entries.SetCommentColumn = [this](int slot, int kind) { SetCommentColumn(slot, kind); };
  entries.RecordCell = [this](int slot, int col, int row) { RecordCell(slot, col, row); };
  // Phase windows may close and units change while the balance window stays open.
  program.ElBalanceDlg->BeforeUpdate = [this] { HandOverPhases(); };
}

EqlDataCommands::~EqlDataCommands() = default;

// ---- element balance ----

void EqlDataCommands::HandOverPhases() {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  TElBalanceDlg& dialog = *program_.ElBalanceDlg;
  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot) {
    if (TPhaseWnd* window = main.PhaseWindow(slot))
      dialog.SetPhase(slot, &window->Grid(), window->Core.InputUnit, window->Core.OutputUnit,
                      window->Caption());
    else
      dialog.SetPhase(slot, nullptr, auMol, auMol, QString());
  }
}

void EqlDataCommands::ShowElementBalance() {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  TElBalanceDlg& dialog = *program_.ElBalanceDlg;
  // The conditions as the input bar holds them; the system's own stay as the last
  // calculation left them.
  const double t = main.InputBar.TemperatureKelvin().value_or(0);
  const auto& gas = program_.Calculation->Driver.Sums.GasPressure;
  dialog.SetBalanceConditions(TextToFloat(main.InputBar.PVText), static_cast<double>(gas[1]),
                              static_cast<double>(gas[2]), t);
  HandOverPhases();
  if (dialog.isMinimized()) dialog.showNormal();
  dialog.Open = true;
  dialog.PrepareElementList(program_.ElementsDlg->Selection().SelectedFlags);
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
}

// ---- export ----

void EqlDataCommands::ExportToWorkbook() {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  EqlExportSystem system;
  system.DocumentPath = main.FileName.toStdString();
  system.Conditions.TemperatureLabel = main.LabelT->text().toStdString();
  system.Conditions.Temperature = main.EditTsys->text().toStdString();
  system.Conditions.PressureLabel = main.LabelPV->text().toStdString();
  system.Conditions.Pressure = main.EditPVsys->text().toStdString();
  system.Conditions.Precision = program_.EqlKernelWnd->EditPrec->text().toStdString();
  system.Conditions.Iterations = program_.EqlKernelWnd->EditILimit->text().toStdString();
  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot)
    if (TPhaseWnd* window = main.PhaseWindow(slot))
      system.Phases.push_back({slot, window->Caption().toStdString(), &window->Grid()});
  ExportEqlSystem(Writer ? *Writer : TableWorkbookWriter(), system,
                  [] { QCoreApplication::processEvents(); });
}

// ---- phase data commands ----

void EqlDataCommands::PhaseChanged(TPhaseWnd& window, bool rows_changed) {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  if (rows_changed) {
    // Results are written back row by row in kernel order.
    main.CalcSuccess = false;
    if (main.Entries.CheckSubstanceAddresses) main.Entries.CheckSubstanceAddresses();
  }
  main.MarkModified();
  window.ShowSums();
}

void EqlDataCommands::CopyToPhase(int slot, int target_slot) {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  TPhaseWnd* source = main.PhaseWindow(slot);
  TPhaseWnd* target = main.PhaseWindow(target_slot);
  if (!source || !target || target == source) return;
  main.Slots.CurrentSlot = slot;
  CompoundSelection::ImportSubstancesFromGrid(source->Grid(), &target->Grid(), target_slot);
  PhaseChanged(*target, true);
}

void EqlDataCommands::InsertFromClipboard(int slot) {
  TPhaseWnd* window = program_.EqlMainWnd->PhaseWindow(slot);
  if (!window || !ClipboardToBuffer(window)) return;
  TableBuffer().PasteBufferToGrid(window->SelCol, window->SelRow, window->Grid());
  PhaseChanged(*window, true);
}

void EqlDataCommands::SetColumn(int slot, int col, const std::string& value) {
  TPhaseWnd* window = program_.EqlMainWnd->PhaseWindow(slot);
  if (!window || col < pcIn || col >= kPhaseColumnCount) return;
  program_.EqlMainWnd->Slots.CurrentSlot = slot;
  const QString question = Q(kelmor::SetColumnQuestion(window->Grid(), col, value));
  if (!Dialogs().Ask(window, window->Caption(), question, false)) return;
  kelmor::SetColumn(window->Grid(), col, value, window->UndoList);
  PhaseChanged(*window, false);
}

void EqlDataCommands::UndoSetColumn(int slot) {
  TPhaseWnd* window = program_.EqlMainWnd->PhaseWindow(slot);
  if (!window || !SwapUndoColumn(window->Grid(), window->UndoList)) return;
  PhaseChanged(*window, false);
}

void EqlDataCommands::SetReactingFraction(int slot, const std::string& value) {
  TPhaseWnd* window = program_.EqlMainWnd->PhaseWindow(slot);
  if (!window) return;
  switch (CheckReactingFraction(value)) {
    case FractionCheck::NotANumber:
      Dialogs().Inform(window, QStringLiteral("Equilibrium "),
                       QStringLiteral("Irregular effectiv relation"), BoxKind::Error);
      return;
    case FractionCheck::OutOfRange:
      Dialogs().Inform(window, QStringLiteral("Equilibrium "),
                       QStringLiteral("Irregular effectiv relation.  0..1"), BoxKind::Error);
      return;
    case FractionCheck::Valid:
      kelmor::SetReactingFraction(window->Grid(), value);
      PhaseChanged(*window, false);
      return;
  }
}

void EqlDataCommands::SetCommentColumn(int slot, int kind) {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  std::vector<TPhaseWnd*> windows;
  for (int s = kFirstPhaseSlot; s <= kLastPhaseSlot; ++s)
    if (TPhaseWnd* window = main.PhaseWindow(s); window && (slot == 0 || s == slot))
      windows.push_back(window);
  if (windows.empty()) return;

  double t = 0, p = 1;
  if (kind < kFirstDatabaseColumnKind) {
    // Local conditions: the system's own belong to the last calculation, whose gas
    // volumes a later change of units writes anew.
    t = TextToFloat(main.InputBar.TemperatureText) + (main.InputBar.Celsius ? kCelsiusOffset : 0);
    if (!(t > 0)) {
      AplMsg().AddMessage(mlError, 1472, "Irregular temperature");
      return;
    }
    const double pv = TextToFloat(main.InputBar.PVText);
    if (!(pv > 0)) {
      AplMsg().AddMessage(mlError, 1481, "Irregular pressure/volume");
      return;
    }
    if (main.InputBar.PVMode() == 0) p = pv;
  }
  for (TPhaseWnd* window : windows) {
    const PropertyTarget target{&window->Grid(), window->Slot(), window->Caption().toStdString()};
    if (kind < kFirstDatabaseColumnKind)
      FillPropertyColumn(target, kind, p, t, main.InputBar.Celsius);
    else
      FillDatasetColumn(target, kind);
  }
  main.MarkModified();
}

void EqlDataCommands::RecordCell(int slot, int /*col*/, int row) {
  TPhaseWnd* window = program_.EqlMainWnd->PhaseWindow(slot);
  if (!window) return;
  // Record variables are defined in the Record Variables dialog only.
  if (row < 1 || TrimView(window->Grid().Cell(pcSubstance, row)).empty())
    AplMsg().AddMessage(mlInformation, 1042, "No compound to record");
  else
    AplMsg().AddMessage(mlInformation, 1068, "Record is unable");
}

}  // namespace kelmor
