/*
 * Fills the callbacks of the main window's Entries with commands that show the element balance,
 * export the system to a workbook, and import, paste or set data in the phase grids. A command
 * finds its phase window by slot and does nothing when that slot has no window. The commands that
 * alter calculation input finish in PhaseChanged, which marks the compounds as changed and the
 * system as modified and shows the sums anew. The import and the property columns take temperature
 * and pressure from the input bar, not from the system state, which keeps the conditions of the
 * last calculation.
 */
#include "equilibrium/program/eql_data_commands.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include "common/data/grid_clipboard.h"
#include "common/data/message_log.h"
#include "common/data/physical_constants.h"
#include "common/data/settings_file.h"
#include "common/data/text_tools.h"
#include "common/sheet/workbook_writer.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/system_clipboard.h"
#include "common/ui/user_dialogs.h"
#include "equilibrium/document/eql_document.h"
#include "equilibrium/kernel/compound_selection.h"
#include "equilibrium/kernel_window/el_balance_dlg.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/program/enter_val_dlg.h"
#include "equilibrium/program/eql_workbook_export.h"
#include "equilibrium/program/phase_data_commands.h"
#include "equilibrium/program/phase_wnd.h"

namespace kelmor {

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

// Each callback set here captures this object, so it has to exist for as long as the main window
// or the balance dialog can call one of them.
EqlDataCommands::EqlDataCommands(BrantelProgram& program)
    : EnterValDlg(std::make_unique<TEnterValDlg>()), program_(program) {
  EqlEntryPoints& entries = program.EqlMainWnd->Entries;
  entries.ElementBalance = [this] { ShowElementBalance(); };
  entries.CloseElementBalance = [this] {
    TElBalanceDlg& dialog = *program_.ElBalanceDlg;
    if (dialog.Open) dialog.close();
  };
  entries.ExportToWorkbook = [this] { ExportToWorkbook(); };
  entries.CopyToPhase = [this](int slot, int target) { CopyToPhase(slot, target); };
  entries.ImportFromFile = [this](int slot, int mode) { ImportFromFile(slot, mode); };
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
  // Slots without a window are handed over too, with a null grid, so that the dialog drops the
  // grid pointer of a window closed since the last update. The grids stay owned by their windows.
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
  // Temperature and pressure or volume come from the input bar as typed now, the two gas pressures
  // from the sums of the last calculation. A temperature the bar cannot give goes in as 0.
  const auto& gas = program_.Calculation->Driver.Sums.GasPressure;
  dialog.SetBalanceConditions(TextToFloat(main.InputBar.PVText), static_cast<double>(gas[1]),
                              static_cast<double>(gas[2]), t);
  HandOverPhases();
  if (dialog.isMinimized()) dialog.showNormal();
  // CloseElementBalance tests this flag and closes the dialog only while it is set.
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
  system.DocumentPath = main.FileName().toStdString();
  system.Conditions.TemperatureLabel = main.LabelT->text().toStdString();
  system.Conditions.Temperature = main.EditTsys->text().toStdString();
  system.Conditions.PressureLabel = main.LabelPV->text().toStdString();
  system.Conditions.Pressure = main.EditPVsys->text().toStdString();
  system.Conditions.Precision = program_.EqlKernelWnd->EditPrec->text().toStdString();
  system.Conditions.Iterations = program_.EqlKernelWnd->EditILimit->text().toStdString();
  // Slots without a window are left out, so the position in Phases is not the slot number; each
  // entry carries its slot itself. The grid is passed by pointer, not copied.
  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot)
    if (TPhaseWnd* window = main.PhaseWindow(slot))
      system.Phases.push_back({slot, window->Caption().toStdString(), &window->Grid()});
  // A Writer that has been set takes precedence over the table writer. The last argument lets Qt
  // handle pending events during the export.
  ExportEqlSystem(Writer ? *Writer : TableWorkbookWriter(), system,
                  [] { QCoreApplication::processEvents(); });
}

// ---- phase data commands ----

void EqlDataCommands::PhaseChanged(TPhaseWnd& window, bool rows_changed) {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  // The results no longer belong to the input.
  program_.CompoundsDlg->Compounds.Changed = true;
  // A changed cell value leaves each row at its kernel index, so CalcSuccess may stand. Moved rows
  // break that match: if slot 1 ended at index 4, row 2 of slot 2 was substance 6; after a row is
  // inserted above it, its content stands in row 3, which the old indices take for substance 7.
  if (rows_changed) {
    // Results are written back row by row in kernel order.
    main.State.CalcSuccess = false;
    if (main.Entries.CheckSubstanceAddresses) main.Entries.CheckSubstanceAddresses();
  }
  main.State.MarkModified();
  window.ShowSums();
}

void EqlDataCommands::CopyToPhase(int slot, int target_slot) {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  TPhaseWnd* source = main.PhaseWindow(slot);
  TPhaseWnd* target = main.PhaseWindow(target_slot);
  // A phase is never copied onto itself, as the import would then read from the grid it is writing
  // to.
  if (!source || !target || target == source) return;
  main.Slots.CurrentSlot = slot;
  AplMsg().AddNotes(
      CompoundSelection::ImportSubstancesFromGrid(source->Grid(), &target->Grid(), target_slot));
  PhaseChanged(*target, true);
}

std::optional<ImportConditions> EqlDataCommands::InputBarConditions() const {
  const ConditionsInput& bar = program_.EqlMainWnd->InputBar;
  ImportConditions conditions;
  // The result is in kelvin whichever scale the bar uses. An entry of -300 in Celsius ends below
  // zero and is refused by the next test.
  conditions.T = TextToFloat(bar.TemperatureText) + (bar.Celsius ? kCelsiusOffset : 0);
  // Written as a negation so that NaN, for which every comparison is false, is refused along with
  // zero and negative values.
  if (!(conditions.T > 0)) {
    AplMsg().AddMessage(mlError, 1472, "Irregular temperature");
    return std::nullopt;
  }
  const double pv = TextToFloat(bar.PVText);
  if (!(pv > 0)) {
    AplMsg().AddMessage(mlError, 1481, "Irregular pressure/volume");
    return std::nullopt;
  }
  // In mode 0 the entry is the pressure itself, so 5 gives P = 5. In the other modes it is a
  // volume, which gives no pressure before a calculation, and P becomes 1.
  conditions.P = bar.PVMode() == 0 ? pv : 1;
  return conditions;
}

void EqlDataCommands::ImportFromFile(int slot, int mode) {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  TPhaseWnd* window = main.PhaseWindow(slot);
  // The range check makes the later cast of mode to PhaseImportMode valid. Until ImportPhase runs,
  // every early return leaves the grid and the results as they were.
  if (!window || mode < 0 || mode > 2) return;
  main.Slots.CurrentSlot = slot;
  const QString title = QStringLiteral("Import from Equilibrium-File");
  const QString folder =
      main.FileName().isEmpty() ? QString() : QFileInfo(main.FileName()).absolutePath();
  const QString path = AppOpenDialog()(
      window,
      {title, QStringLiteral("Thermodynamic System  (*.eql)|*.eql|All Files (*.*)|*.*"), QString(),
       folder});
  if (path.isEmpty()) return;
  if (!QFileInfo::exists(path)) {
    const QString text = path + QStringLiteral(": file does not exist");
    Dialogs().Inform(window, title, text, BoxKind::Information);
    AplMsg().AddMessage(mlWarning, 877, text.toStdString());
    return;
  }
  // Read aside: the program's own settings text stays as it is.
  SettingsFile settings;
  EqlDocument document;
  if (LoadEqlDocument(settings, path.toStdString(), document) < 1) return;
  if (const std::string problem = EqlDocumentProblem(document); !problem.empty()) {
    AplMsg().AddMessage(mlError, kMsgTooManySubstances, path.toStdString() + ": " + problem);
    return;
  }

  // The pointers refer to elements of document.Phases, so the document must stay alive and its
  // list unchanged until ImportPhase has read the chosen grid.
  std::vector<const EqlPhaseSection*> candidates;
  QStringList items;
  for (const EqlPhaseSection& section : document.Phases) {
    // Only sections of the same phase kind as the target slot are offered.
    if (PhaseKindOfSlot(section.Slot) != PhaseKindOfSlot(slot)) continue;
    candidates.push_back(&section);
    // One item is added per candidate, in the same order, because the index chosen in the dialog
    // is used directly as the index into candidates.
    items << Q(section.Caption.empty() ? std::string(SlotInfo(section.Slot).GridName)
                                       : OneLineForDisplay(section.Caption));
  }
  if (candidates.empty()) {
    AplMsg().AddMessage(mlWarning, 1412, "Phase can not imported");
    return;
  }
  const EqlPhaseSection* chosen = candidates.front();
  if (candidates.size() > 1) {
    TEnterValDlg& dialog = *EnterValDlg;
    dialog.Prepare(QStringLiteral("Import to Phase ") + window->Caption(),
                   QStringLiteral("Phase to import from ") + QFileInfo(path).fileName(), items);
    main.ExecDialog(dialog);
    const int index = dialog.ChosenIndex();
    if (!dialog.Confirmed || index < 0 || index >= static_cast<int>(candidates.size())) return;
    chosen = candidates[static_cast<size_t>(index)];
  }

  ImportConditions conditions;
  // Replace works without conditions, so an unusable input bar does not block it; the other modes
  // stop here after the message from InputBarConditions.
  if (mode != static_cast<int>(PhaseImportMode::Replace)) {
    const std::optional<ImportConditions> bar = InputBarConditions();
    if (!bar) return;
    conditions = *bar;
  }
  ImportPhase(window->Core, chosen->Grid, static_cast<PhaseImportMode>(mode), conditions);
  // Row 0 holds no substance and is not counted: a grid of 6 rows gives 5. The count is set before
  // PhaseChanged, whose address check then meets the new value.
  main.Slots.SlotRowCount[slot] = window->Grid().RowCount() - 1;
  PhaseChanged(*window, true);
}

void EqlDataCommands::InsertFromClipboard(int slot) {
  TPhaseWnd* window = program_.EqlMainWnd->PhaseWindow(slot);
  if (!window || !ClipboardToBuffer(window)) return;
  // The block is pasted from the selected cell on, with no limit on the columns it covers.
  // Substances may therefore be overwritten, and the paste is treated as a change of rows.
  TableBuffer().PasteBufferToGrid(window->SelCol, window->SelRow, window->Grid());
  PhaseChanged(*window, true);
}

void EqlDataCommands::SetColumn(int slot, int col, const std::string& value) {
  TPhaseWnd* window = program_.EqlMainWnd->PhaseWindow(slot);
  // Columns before pcIn cannot be filled with one value.
  if (!window || col < pcIn || col >= kPhaseColumnCount) return;
  program_.EqlMainWnd->Slots.CurrentSlot = slot;
  const QString question = Q(kelmor::SetColumnQuestion(window->Grid(), col, value));
  if (!Dialogs().Ask(window, window->Caption(), question, false)) return;
  // The namespace qualifier is needed because the member of the same name hides the free function.
  // UndoList receives what UndoSetColumn later swaps back.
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
  // The text is checked before the grid is touched: 0.4 is written to the grid, while 1.5 only
  // brings up the error box and leaves the phase unchanged.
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
  // Slot 0 stands for all open phases; another number selects that slot alone.
  for (int s = kFirstPhaseSlot; s <= kLastPhaseSlot; ++s)
    if (TPhaseWnd* window = main.PhaseWindow(s); window && (slot == 0 || s == slot))
      windows.push_back(window);
  if (windows.empty()) return;

  ImportConditions conditions;
  // Kinds below kFirstDatabaseColumnKind are computed at a temperature and pressure. The others
  // are filled from the datasets and work even when the input bar holds no usable conditions.
  if (kind < kFirstDatabaseColumnKind) {
    // Local conditions: the system's own belong to the last calculation, whose gas
    // volumes a later change of units writes anew.
    const std::optional<ImportConditions> bar = InputBarConditions();
    if (!bar) return;
    conditions = *bar;
  }
  for (TPhaseWnd* window : windows) {
    const PropertyTarget target{&window->Grid(), window->Slot(), window->Caption().toStdString()};
    if (kind < kFirstDatabaseColumnKind)
      FillPropertyColumn(target, kind, conditions.P, conditions.T, main.InputBar.Celsius);
    else
      FillDatasetColumn(target, kind);
  }
  // PhaseChanged is deliberately not used: the calculation input is treated as unchanged, so
  // CalcSuccess and the compounds' Changed flag stay as they are.
  main.State.MarkModified();
}

// Answers with a message only and changes neither grid nor state. The row number is tested before
// the cell is read, so a row below 1 never reaches the grid; a blank substance cell gets the same
// answer as such a row.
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
