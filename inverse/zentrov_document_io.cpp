/*
 * Carries the inverse system between the windows and a .zvr document. The constructor binds saving
 * and opening into the main window's entries. A save gathers the window contents into one
 * ZvrDocument and writes it. An open goes the other way: it closes the shown system, loads the
 * file, then fills the input bar and elements, the phase grids, and last the records, chart and
 * memo. What a save would write is then computed from the filled windows and kept with the
 * document.
 */
#include "inverse/zentrov_document_io.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/data/about_text.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/document_check.h"
#include "common/data/document_history.h"
#include "common/data/element_table.h"
#include "common/data/grid_operations.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "equilibrium/document/eql_document.h"
#include "equilibrium/document/eql_variation.h"
#include "equilibrium/document/record_definition.h"
#include "inverse/core/ref_phases.h"
#include "inverse/zentrov_program.h"

namespace kelmor {

// Both entries capture this, so the object must live as long as the window may call them. The
// refresh comes after the binding because the window enables its Open and Save buttons by testing
// whether these entries are set.
ZentrovDocumentIo::ZentrovDocumentIo(ZentrovProgram& program) : program_(program) {
  TZentrovMainWnd& main = *program.ZentrovMainWnd;
  main.Entries.SaveSystemFile = [this](const std::string& path) { return SaveSystemFile(path); };
  main.Entries.OpenSystemFile = [this](const std::string& path) { return OpenSystemFile(path); };
  main.RefreshEntryPoints();
}

ZvrDocument ZentrovDocumentIo::CurrentDocument() const {
  const TZentrovMainWnd& main = *program_.ZentrovMainWnd;
  ZvrDocument d;
  d.AboutLine = AboutFirstLine();
  const ElementSelection& selection = program_.ElementsDlg->Selection();
  for (int i = 0; i <= Periodica().LastElementIndex() && i < kMaxElementCount; ++i)
    if (selection.SelectedFlags[static_cast<size_t>(i)] == 1) d.SelectedElements.push_back(i);
  d.TemperatureText = main.InputBar.TemperatureText;
  d.Celsius = main.InputBar.Celsius;
  d.PressureText = main.InputBar.PVText;
  d.Extrapolation = TDynOprt().Extrapolation;
  d.FluidModel = std::to_string(FluidModel);
  // The document's array index is one below the phase number, so phase 2 goes to Phases[1]. A
  // phase without a grid leaves its entry unset, and OpenSystemFile skips unset entries.
  for (int phase = kGasPhase; phase <= kSolidPhase; ++phase)
    if (const StringGrid* grid = main.PhaseGrid(phase))
      d.Phases[static_cast<size_t>(phase - 1)] = *grid;
  d.Records = program_.TablOprtWnd->SGT;
  d.RecordDefinition = program_.Records->Definition.Grid;
  d.Variation = program_.Records->Variation;
  program_.Charts->GrfVarDlg->WriteGraphDefinition(d.GraphLines);
  // Splitting an empty text would still give one empty line, so an empty memo is left out
  // altogether. A text such as "a", blank line, "b" gives three lines, which ApplyMonitoring joins
  // again.
  const QString memo = program_.Shared->AplStgsWnd->Memo->toPlainText();
  if (!memo.isEmpty())
    for (const QString& line : memo.split(QLatin1Char('\n'))) d.Memo.push_back(line.toStdString());
  return d;
}

// CurrentDocument leaves the program name out, so it is filled in here before the lines are made.
std::vector<std::string> ZentrovDocumentIo::CurrentLines() const {
  ZvrDocument document = CurrentDocument();
  document.ProgramName = AplStgs().ProgramName;
  return ZvrDocumentLines(document);
}

int ZentrovDocumentIo::SaveSystemFile(const std::string& path) {
  const int result = SaveZvrDocument(AplStgs(), path, CurrentDocument(),
                                     &program_.ZentrovMainWnd->State.Document.Text);
  program_.Charts->GrfWnd->SettingsFileName = AplStgs().UserFile;
  // A file that was not written is not the system's: it stays changed, and Save goes on
  // to Save as.
  if (result < 1) return -1;
  // The main window's pending-change test reads this flag, so it is cleared only once the file is
  // written.
  program_.Charts->GrfWnd->DefinitionChanged = false;
  History().AddToHistory(path);
  return 1;
}

int ZentrovDocumentIo::OpenSystemFile(const std::string& file) {
  // Expanded first, so that the check, the load, the messages and the recent list all work with
  // the same path.
  const std::string path = ExpandAppPath(ApplicationFolder(), file);
  // Refused before anything is closed: the system shown stays as it is.
  if (RefuseNoDocument(path, 688)) return 0;
  TZentrovMainWnd& main = *program_.ZentrovMainWnd;
  main.Documents->Close(false);
  ZvrDocument document;
  if (LoadZvrDocument(AplStgs(), path, document) < 1) {
    AplMsg().AddMessage(mlError, 688, path + ": file does not exist");
    History().RemoveFromHistory(path);
    return 0;
  }
  // Only a document of its own kind goes back whole: from an .eql the phases are taken.
  OpenedText opened;
  // The extension is compared in lower case, so "A.ZVR" counts as well.
  if (LowerExtension(path) == ".zvr") opened.File = AplStgs().Lines;
  program_.Charts->GrfWnd->DefinitionChanged = false;
  ApplySystem(document);
  TDynOprt().TakeDocumentFluidModel(document.FluidModel, path);
  for (int phase = kGasPhase; phase <= kSolidPhase; ++phase) {
    const std::optional<StringGrid>& read = document.Phases[static_cast<size_t>(phase - 1)];
    StringGrid* grid = main.PhaseGrid(phase);
    if (!read || !grid) continue;
    GridUpdate update(*grid);
    // At least two rows, the header and one below it, as CloseSystem leaves them. A stored grid of
    // one row still gives two here, and the copy then fills row 0 only. The grid's own column
    // count bounds the copy, so further columns of the file are not taken.
    grid->SetRowCount(std::max(read->RowCount(), 2));
    for (int r = 0; r < read->RowCount(); ++r)
      for (int c = 0; c < grid->ColCount(); ++c) grid->SetCell(c, r, read->Cell(c, r));
  }
  ApplyMonitoring(document, path);
  // ApplyMonitoring has pointed the chart at the document; from here on it uses the user's
  // settings file again.
  program_.Charts->GrfWnd->SettingsFileName = AplStgs().UserFile;
  main.SetPhaseHeaders();
  History().AddToHistory(path);
  // Taken after all the windows are filled, because it reads them back. The report below needs the
  // result before it is moved into State.
  opened.AsRead = CurrentLines();
  ReportUnreadableValues(path, opened, kZvrSettledKeys);
  main.State.Document.Text = std::move(opened);
  return 1;
}

void ZentrovDocumentIo::ApplySystem(const ZvrDocument& d) {
  TZentrovMainWnd& main = *program_.ZentrovMainWnd;
  if (d.T) {
    std::string text;
    ReadTemperatureValue(*d.T, text, main.InputBar.Celsius);
    main.EditTsys->setText(QString::fromStdString(text));
    main.MnuTempClick();
  }
  // Setting the text fires textChanged, which updates InputBar.PVText, but not textEdited, so
  // loading a pressure does not mark the document as modified.
  if (d.P && !d.P->empty()) main.EditPsys->setText(QString::fromStdString(*d.P));
  ElementSelection& selection = program_.ElementsDlg->Selection();
  if (d.ne) {
    // The higher of the two limits is used, so that flags set beyond the present table's last
    // element are cleared too.
    const int last = std::max(selection.HighestShown, Periodica().LastElementIndex());
    for (int i = 0; i <= last && i < kMaxElementCount; ++i)
      selection.SelectedFlags[static_cast<size_t>(i)] = 0;
    selection.SelectedCount = 0;
    for (int i : ReadZvrElements(*d.ne)) {
      // The indices come from the file, so they are checked before they index the flag array.
      if (i < 0 || i >= kMaxElementCount) continue;
      selection.SelectedFlags[static_cast<size_t>(i)] = 1;
      ++selection.SelectedCount;
    }
    program_.ElementsDlg->ShowSelection();
  }
  main.StatusPanels[0]->setText(QStringLiteral("Elements:%1").arg(selection.SelectedCount));
}

// The order matters: the definition grid must be in place before its addresses are parsed, and the
// record table must be copied in before it is matched against the definition.
void ZentrovDocumentIo::ApplyMonitoring(const ZvrDocument& d, const std::string& path) {
  if (d.Records) CopyGrid(*d.Records, program_.TablOprtWnd->SGT);
  ZentrovRecords& records = *program_.Records;
  if (d.RecordDefinition) CopyGrid(*d.RecordDefinition, records.Definition.Grid);
  records.ParseAddresses();
  // A record table that does not match the definition (or none at all) gets its columns.
  records.Definition.RebuildRecordTable(program_.TablOprtWnd->SGT);
  if (d.Variation) CopyGrid(*d.Variation, records.Variation);

  TGrfWnd& chart = *program_.Charts->GrfWnd;
  TGrfVarDlg& variables = *program_.Charts->GrfVarDlg;
  chart.SettingsFileName = path;
  AplStgs().LoadSettingsFile(path);
  variables.ReadGraphDefinition();
  variables.ButtonOKClick(false);
  chart.LoadGraphicSettings();
  program_.ZentrovMainWnd->UpdateGraphicFromRecords(0);
  // The graph columns just read refer to these addresses. RemapGraphColumns later compares this
  // list with the changed definition.
  variables.RecordAddressSnapshot = records.Definition.AddressColumn();

  QStringList memo;
  for (const std::string& line : d.Memo) memo << QString::fromStdString(line);
  // Set even when the document has no memo lines, so the previous memo does not remain.
  program_.Shared->AplStgsWnd->Memo->setPlainText(memo.join(QLatin1Char('\n')));
}

}  // namespace kelmor
