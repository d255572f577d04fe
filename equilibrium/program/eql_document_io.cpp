/*
 * Turns the state held by the windows into an EqlDocument and puts a loaded one back into those
 * windows. CurrentDocument reads the same edits and grids that the Apply methods fill. Opening
 * loads and checks the document first, closes the system, then applies the system section, the
 * phases and the monitoring data in that order; the choice between pressure and volume waits until
 * the phase windows are open. At the end the windows are read once more, and the result is kept
 * beside the text of the file.
 */
#include "equilibrium/program/eql_document_io.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "common/data/about_text.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/document_check.h"
#include "common/data/document_history.h"
#include "common/data/grid_operations.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/program/phase_wnd.h"

namespace kelmor {

namespace {

constexpr double kDefaultApprFactor = 0.98;
constexpr double kZeroLimitOutOfRange = 1e-24;  // [mol]

std::string Flag(bool on) {
  return on ? "1" : "0";
}

}  // namespace

// The entries capture this object, so it must outlive their use by the main window.
// RefreshEntryPoints comes last because a command stays disabled while its entry is unbound.
EqlDocumentIo::EqlDocumentIo(BrantelProgram& program) : program_(program) {
  TEqlMainWnd& main = *program.EqlMainWnd;
  main.Entries.SaveSystemFile = [this](const std::string& path) { return SaveSystemFile(path); };
  main.Entries.OpenSystemFile = [this](const std::string& path) { return OpenSystemFile(path); };
  main.RefreshEntryPoints();
}

EqlDocument EqlDocumentIo::CurrentDocument() const {
  const TEqlMainWnd& main = *program_.EqlMainWnd;
  const TEqlKernelWnd& kernel_window = *program_.EqlKernelWnd;
  const TEqlOptions& options = EqlKernel().Options;
  EqlDocument d;
  d.AboutLine = AboutFirstLine();

  std::vector<int> elements;
  const ElementSelection& selection = program_.ElementsDlg->Selection();
  for (int i = 0; i <= Periodica().LastElementIndex() && i < kMaxElementCount; ++i)
    if (selection.SelectedFlags[static_cast<size_t>(i)] == 1) elements.push_back(i);
  EqlSystemSection& s = d.System;
  s.ne = SelectedElementsValue(elements);
  s.Elements = ElementSymbolsValue(elements, Periodica());
  s.T = TemperatureValue(main.InputBar.TemperatureText, main.InputBar.Celsius);
  // Item 0 stands for the pressure, a higher item for a volume: with item 2 the text goes out as
  // V, PVCont is "2" and P stays unset.
  s.PVCont = std::to_string(main.InputBar.PVItem());
  // Both keys are read into the same edit; the choice as it stands names the key.
  (main.InputBar.PVItem() > 0 ? s.V : s.P) = main.InputBar.PVText;
  s.CalcEnv = Flag(main.MnuAdiabatic->isChecked());
  s.IterStep = kernel_window.Edits().IterLimit();
  s.Precision = kernel_window.Edits().Precision();
  s.IFa = kernel_window.Edits().ApprFactor();
  s.nZero = kernel_window.Edits().ZeroLimit();
  s.Extrapolation = Flag(TDynOprt().Extrapolation);
  s.MaxEntropy = Flag(options.HighEntropy);
  s.AutoCorr = Flag(options.AutoApprFactor);
  s.FastIteration = Flag(options.FastIteration);
  s.FluidModel = std::to_string(FluidModel);

  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot) {
    const TPhaseWnd* window = main.PhaseWindow(slot);
    if (!window) continue;
    const std::string n = std::to_string(slot);
    s.SlotUnits.emplace_back("DI" + n, std::to_string(window->Core.InputUnit));
    s.SlotUnits.emplace_back("DO" + n, std::to_string(window->Core.OutputUnit));
    s.SlotUnits.emplace_back("CC" + n, std::to_string(window->Core.ConcUnit));
    d.Phases.push_back({slot, window->Caption().toStdString(), window->Core.Grid});
  }
  d.Records = program_.TablOprtWnd->SGT;
  d.RecordDefinition = program_.RcrdDefDlg->Definition.Grid;
  d.Variation = program_.CalcVarDlg->Variation;
  program_.Charts->GrfVarDlg->WriteGraphDefinition(d.GraphLines);
  d.Relations = program_.AfcRelations;
  d.Memo = main.State.Memo;
  return d;
}

// Builds the lines without touching a file. CurrentDocument leaves ProgramName unset, so it is
// filled in here.
std::vector<std::string> EqlDocumentIo::CurrentLines() const {
  EqlDocument document = CurrentDocument();
  document.ProgramName = AplStgs().ProgramName;
  return EqlDocumentLines(document);
}

int EqlDocumentIo::SaveSystemFile(const std::string& path) {
  const int result = SaveEqlDocument(AplStgs(), path, CurrentDocument(),
                                     &program_.EqlMainWnd->State.Document.Text);
  program_.Charts->GrfWnd->SettingsFileName = AplStgs().UserFile;
  if (result > 0) History().AddToHistory(path);
  return result;
}

int EqlDocumentIo::OpenSystemFile(const std::string& path) {
  // Refused before anything is closed: the system shown stays as it is.
  if (RefuseNoDocument(path, 491)) return 0;
  EqlDocument document;
  const bool loaded = LoadEqlDocument(AplStgs(), path, document) == 1;
  // A document that loads but fails this check is refused before Close, so the system on screen
  // survives. A failed load gives no problem text here and is reported only after the system is
  // closed.
  if (const std::string problem = loaded ? EqlDocumentProblem(document) : std::string();
      !problem.empty()) {
    AplMsg().AddMessage(mlError, kMsgTooManySubstances, path + ": " + problem);
    return 0;
  }
  // Copied now, because ApplyMonitoring loads a settings file again through the same AplStgs
  // object.
  OpenedText opened{AplStgs().Lines, {}};
  TEqlMainWnd& main = *program_.EqlMainWnd;
  if (main.Entries.CloseElementBalance) main.Entries.CloseElementBalance();
  // Noted before Close, since the loop after the Apply steps must know which slots had a window in
  // the system being replaced.
  std::array<bool, kLastPhaseSlot + 1> existed{};
  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot)
    existed[static_cast<size_t>(slot)] = main.PhaseWindow(slot) != nullptr;
  main.Documents->Close(false);
  if (!loaded) {
    AplMsg().AddMessage(mlError, 491, path + ": file does not exist");
    History().RemoveFromHistory(path);
    return 0;
  }
  if (document.HasSystem) {
    ApplySystemSection(document.System);
    TDynOprt().TakeDocumentFluidModel(document.System.FluidModel, path);
  }
  ApplyPhases(document);
  ApplyMonitoring(document, path);
  History().AddToHistory(path);

  // Settles the slots that were open beforehand: one the document does not list is closed, one it
  // lists gets its layout loaded. Slots new with this document are skipped, as ApplyPhases has
  // dealt with them.
  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot) {
    if (!existed[static_cast<size_t>(slot)]) continue;
    const bool loaded = std::any_of(document.Phases.begin(), document.Phases.end(),
                                    [slot](const EqlPhaseSection& p) { return p.Slot == slot; });
    if (!loaded)
      main.ClosePhaseSlot(slot);
    else if (TPhaseWnd* window = main.PhaseWindow(slot))
      main.LoadPhaseLayout(*window, slot);
  }
  main.UpdatePhaseMenus();
  // The volume items exist once the gas windows do.
  if (document.HasSystem && document.System.PVCont) {
    // ApplySystemSection has already put the text into the edit; only the item is chosen here.
    // PVMode is copied to the state afterwards so that it matches the new item.
    main.InputBar.ChoosePVItem(TextToInt(*document.System.PVCont));
    main.State.PVMode = main.InputBar.PVMode();
    main.ShowInputBar();
  }
  // ApplyMonitoring pointed the chart at the document to read its settings; from here on it uses
  // the user's file again.
  program_.Charts->GrfWnd->SettingsFileName = AplStgs().UserFile;
  const ElementSelection& selection = program_.ElementsDlg->Selection();
  main.StatusPanels[0]->setText(QStringLiteral("Elements:%1").arg(selection.SelectedCount));
  if (program_.Calculation) program_.Calculation->Driver.ResultsRead();
  // Has to follow the Apply steps and the item choice, because it captures what a save would write
  // now. The report compares on that basis, and opened is moved into the state only after the
  // report has used it.
  opened.AsRead = CurrentLines();
  ReportUnreadableValues(path, opened, kEqlSettledKeys);
  main.State.Document.Text = std::move(opened);
  if (main.Entries.ShowGraphicWithCurves) main.Entries.ShowGraphicWithCurves(false);
  main.ArrangeWindows();
  return 1;
}

// An absent key leaves the temperature, the pressure or volume text, the numeric options and the
// element selection as they are. The switches fall back instead: isothermal, high entropy on, fast
// iteration off.
void EqlDocumentIo::ApplySystemSection(const EqlSystemSection& s) {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  TEqlKernelWnd& options = *program_.EqlKernelWnd;
  if (s.T) ReadTemperatureValue(*s.T, main.InputBar.TemperatureText, main.InputBar.Celsius);
  if (s.P && !s.P->empty()) main.InputBar.PVText = *s.P;
  // V is read after P and wins when both hold text: P "1" and V "5" leave 5 in the edit.
  if (s.V && !Trim(*s.V).empty()) main.InputBar.PVText = Trim(*s.V);
  main.ShowInputBar();
  const bool adiabatic = s.CalcEnv && TextToInt(*s.CalcEnv) > 0;
  main.MnuIsotherm->setChecked(!adiabatic);
  main.MnuAdiabatic->setChecked(adiabatic);
  main.ShowInputNotes();

  // Through the option edits, whose rules tie the options together.
  if (s.Precision && !s.Precision->empty())
    options.EditPrec->setText(QString::fromStdString(*s.Precision));
  if (s.IterStep && !s.IterStep->empty())
    options.EditILimit->setText(QString::fromStdString(*s.IterStep));
  if (s.IFa && !s.IFa->empty()) {
    // Text such as "abc", "0" or "-1" ends as 0.98, while "0.5" is kept.
    double factor = FiniteDecimal(*s.IFa).value_or(kDefaultApprFactor);
    if (!(factor > 0)) factor = kDefaultApprFactor;
    options.EditApprFactor->setText(QString::fromStdString(FloatToText8(factor)));
  }
  if (s.nZero && !s.nZero->empty()) {
    double limit = FiniteDecimal(*s.nZero).value_or(kZeroLimitOutOfRange);
    // Both ends of the range are accepted: "0" and "1" stay as given, "2" becomes 1e-24.
    if (limit < 0 || limit > 1) limit = kZeroLimitOutOfRange;
    options.EdtZero->setText(QString::fromStdString(FloatToText8(limit)));
  }
  options.CBMaxEntropy->setChecked(true);
  if (s.MaxEntropy && !s.MaxEntropy->empty()) options.CBMaxEntropy->setChecked(*s.MaxEntropy == "1");
  options.CbxFast->setChecked(s.FastIteration && *s.FastIteration == "1");

  if (s.ne) {
    ElementSelection& selection = program_.ElementsDlg->Selection();
    const int last = Periodica().LastElementIndex();
    for (int i = 0; i <= last && i < kMaxElementCount; ++i)
      selection.SelectedFlags[static_cast<size_t>(i)] = 0;
    selection.SelectedCount = 0;
    for (int i : ReadSelectedElements(*s.ne)) {
      // Indices beyond the periodic table or the element limit are dropped before counting, so
      // they do not raise SelectedCount.
      if (i > last || i >= kMaxElementCount) continue;
      selection.SelectedFlags[static_cast<size_t>(i)] = 1;
      ++selection.SelectedCount;
    }
    program_.ElementsDlg->ShowSelection();
  }
}

void EqlDocumentIo::ApplyPhases(const EqlDocument& document) {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  for (const EqlPhaseSection& section : document.Phases) {
    main.OpenPhaseWindow(section.Slot);
    TPhaseWnd* window = main.PhaseWindow(section.Slot);
    if (!window) continue;
    // Cut before the window sees it: a title lays its whole text out on every event.
    if (!section.Caption.empty())
      window->setWindowTitle(QString::fromStdString(OneLineForDisplay(section.Caption)));
    // The grid must come first, since the row count and the sums are taken from it. The count is
    // one less than the grid's rows: 5 grid rows give 4.
    window->Core.TakeDocumentGrid(section.Grid);
    main.Slots.SlotRowCount[section.Slot] = window->Core.Grid.RowCount() - 1;
    window->ShowSums();
  }
}

// Only Records may be absent: the record definition, Variation, Relations and Memo are
// dereferenced without a test, so the document must hold them. Records and their definition go in
// before the chart is updated from them.
void EqlDocumentIo::ApplyMonitoring(EqlDocument& document, const std::string& path) {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  if (document.Records) CopyGrid(*document.Records, program_.TablOprtWnd->SGT);
  RecordDefinition& definition = program_.RcrdDefDlg->Definition;
  CopyGrid(*document.RecordDefinition, definition.Grid);
  definition.ParseAddresses();
  CopyGrid(*document.Variation, program_.CalcVarDlg->Variation);
  program_.AfcRelations = *document.Relations;
  program_.AfcWnd->ShowRelations();

  TGrfWnd& chart = *program_.Charts->GrfWnd;
  TGrfVarDlg& variables = *program_.Charts->GrfVarDlg;
  // ReadGraphDefinition and LoadGraphicSettings are given no path, so the file name, the section
  // and the loaded settings have to be in place before they run.
  chart.SettingsFileName = path;
  chart.SettingsSection = "Graphic";
  AplStgs().LoadSettingsFile(path);
  variables.ReadGraphDefinition();
  variables.ButtonOKClick(false);
  chart.ApplyBoxColor();
  chart.LoadGraphicSettings();
  variables.Definition.TitleAxes(chart);
  program_.Monitoring->UpdateGraphicFromRecords(0);

  main.State.RecordAddressSnapshot = definition.AddressColumn();
  main.State.Memo = *document.Memo;
  main.ShowMemo();
  chart.MnuUpdateClick(false);
}

}  // namespace kelmor
