// The correlation window's documents: open, save, save as, new data, the recent-file
// list and the question before changed data are dropped.
#include <QFileInfo>

#include "admin/correl_wnd.h"
#include "admin/correlation/correlation_document.h"
#include "admin/database/dataset_fields.h"
#include "admin/kft_wnd.h"
#include "common/chart/grf_wnd.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/message_log.h"
#include "common/data/settings_file.h"
#include "common/data/text_tools.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/grid_view.h"
#include "common/ui/user_dialogs.h"

namespace kelmor {

namespace {

const QString kFilter = QStringLiteral(
    "Correlation Data (*.tdc)|*.tdc|Ridovero Measurement (*.rms)|*.rms|"
    "Ridovero Measurement (*.dms)|*.dms| All Files (*)|*.*");
// The position in this array is the zero-based filter number of kFilter, so both lists must keep
// the same order. "All Files" comes fourth and has no entry here; the index has to be tested
// before use.
const char* const kExtensions[] = {"tdc", "rms", "dms"};

// Goes by the suffix alone, in any letter case: "run.RMS" is a measurement, while a name without a
// suffix counts as a correlation document.
bool IsMeasurementFile(const QString& file_name) {
  const QString suffix = QFileInfo(file_name).suffix().toLower();
  return suffix == QStringLiteral("rms") || suffix == QStringLiteral("dms");
}

}  // namespace

int TCorrelWnd::SaveCorrelation(const QString& file_name) {
  if (file_name.isEmpty() || !KftWnd) return -1;
  const std::string name = file_name.toStdString();
  // While the document is being written, the chart window is pointed at the same file, so that its
  // settings land in the "Graphic" section there.
  const int result = SaveCorrelationDocument(name, Data, KftWnd->Reaction, [this, &name](SettingsFile&) {
    if (!GrfWnd) return;
    GrfWnd->SettingsFileName = name;
    GrfWnd->SettingsSection = "Graphic";
    GrfWnd->MnuSaveNowClick(false);
  });
  // Put back even after a failed save; otherwise later chart settings would go into the document
  // instead of the user's settings file.
  if (GrfWnd) GrfWnd->SettingsFileName = AplStgs().UserFile;
  if (result < 1) return -1;
  // Reached only after success. The document holds both data sets, so both change marks are
  // cleared together; CheckSave looks at both.
  Data.FileName = name;
  Data.Changed = false;
  KftWnd->Reaction.Changed = false;
  ShowCaption();
  return 1;
}

bool TCorrelWnd::LoadCorrelation(const QString& file_name) {
  if (!KftWnd) return false;
  const std::string name = file_name.toStdString();
  // A failed load returns before the history, the chart or the tables are touched.
  if (!LoadCorrelationDocument(name, Data, KftWnd->Reaction)) return false;
  KftWnd->ShowData(file_name);
  AddToHistory(name);
  if (GrfWnd) {
    GrfWnd->SettingsFileName = name;
    GrfWnd->SettingsSection = "Graphic";
    GrfWnd->LoadGraphicSettings();
    // The document's name is needed only for the load above; from here on the chart uses the
    // user's settings again.
    GrfWnd->SettingsFileName = AplStgs().UserFile;
    GrfWnd->ApplyBoxColor();
  }
  ShowData();
  RedrawChart();
  return true;
}

int TCorrelWnd::SaveRidoveroMeasurement(const QString& file_name) {
  if (!KftWnd) return -1;
  const int result = kelmor::SaveReactionMeasurement(file_name.toStdString(), KftWnd->Reaction);
  if (result < 1) return result;
  // Only the reaction data went into the file; the correlation's own stay marked.
  KftWnd->Reaction.Changed = false;
  KftWnd->ShowCaption(file_name);
  return result;
}

// Fills only the reaction window's data; neither Data.FileName nor Data.Changed is set here.
bool TCorrelWnd::LoadRidoveroMeasurement(const QString& file_name) {
  if (!KftWnd) return false;
  if (!LoadReactionMeasurement(file_name.toStdString(), KftWnd->Reaction)) return false;
  KftWnd->ShowData(file_name);
  AddToHistory(file_name.toStdString());
  RedrawChart();
  return true;
}

bool TCorrelWnd::CheckSave() {
  const bool reaction_changed = KftWnd && KftWnd->Reaction.Changed;
  if (!Data.Changed && !reaction_changed) return true;
  QString text = QStringLiteral("Correlation data ");
  if (!Data.FileName.empty())
    text += QLatin1Char('"') + QString::fromStdString(Data.FileName) + QLatin1Char('"');
  text += QStringLiteral(" changed. Save now ?");
  switch (AskSave(this, QStringLiteral("Kelmor Database Correlation"), text)) {
    case SaveAnswer::Yes:
      BtnSaveClick();
      // BtnSaveClick returns nothing, so the change marks tell whether saving worked. If the user
      // cancels the file dialog, or saves changed correlation data as "rms", Data.Changed stays
      // true and the caller stops.
      return !Data.Changed && !(KftWnd && KftWnd->Reaction.Changed);
    case SaveAnswer::No:
      return true;
    case SaveAnswer::Cancel:
      break;
  }
  return false;
}

void TCorrelWnd::BtnOpenClick() {
  if (!CheckSave()) return;
  FileDialogRequest request;
  request.Title = QStringLiteral("Open Correlation Data");
  request.Filter = kFilter;
  request.FileName = QString::fromStdString(Data.FileName);
  // Without a document name the dialog starts in the folder of the database file.
  if (Data.FileName.empty())
    request.Folder = QFileInfo(QString::fromStdString(TDynOprt().DatabaseFileName)).absolutePath();
  int filter = 0;
  request.ChosenFilter = &filter;
  const QString chosen = AppOpenDialog()(this, request);
  if (chosen.isEmpty()) return;
  if (!QFileInfo::exists(chosen)) {
    const QString text = QStringLiteral("File does not exist: ") + chosen;
    AplMsg().AddMessage(mlError, 308, text.toStdString());
    Dialogs().Inform(this, QStringLiteral("Correlation Data"), text, BoxKind::Error);
    return;
  }
  // The reaction measurement filters, or such a file chosen under "All Files".
  if (filter == 1 || filter == 2 || IsMeasurementFile(chosen))
    LoadRidoveroMeasurement(chosen);
  else
    LoadCorrelation(chosen);
}

void TCorrelWnd::PopHstClick(const std::string& file_name) {
  if (!CheckSave()) return;
  const QString name = QString::fromStdString(file_name);
  if (IsMeasurementFile(name))
    LoadRidoveroMeasurement(name);
  else
    LoadCorrelation(name);
}

void TCorrelWnd::BtnSaveClick() {
  // A missing name and a failed save both lead to the file dialog, so the user can choose another
  // place.
  if (Data.FileName.empty() || SaveCorrelation(QString::fromStdString(Data.FileName)) < 1)
    MnuSaveAsClick();
}

void TCorrelWnd::MnuSaveAsClick() {
  FileDialogRequest request;
  request.Title = QStringLiteral("Save Correlation Data");
  request.Filter = kFilter;
  request.FileName = QString::fromStdString(Data.FileName);
  const std::string substance = Trim(Data.SGCDataSet.Cell(1, dfSubstance));
  // An unnamed document gets a suggestion from the first dataset row: substance "NaCl" with phase
  // "c" gives "NaClc.tdc".
  if (Data.FileName.empty() && !substance.empty())
    request.FileName =
        QString::fromStdString(substance + Trim(Data.SGCDataSet.Cell(1, dfPhase)) + ".tdc");
  int filter = 0;
  request.ChosenFilter = &filter;
  QString name = AppSaveDialog()(this, request);
  if (name.isEmpty()) return;
  // The suffix is added, not exchanged: "run.txt" under the first filter becomes "run.txt.tdc".
  // Filter 3, "All Files", leaves the name as typed. This must precede the question about an
  // existing file, which has to test the final name.
  if (filter >= 0 && filter < 3) {
    const QString extension = QString::fromLatin1(kExtensions[filter]);
    if (QFileInfo(name).suffix().toLower() != extension) name += QLatin1Char('.') + extension;
  }
  // Whatever the filter: an existing file is replaced or updated only when asked.
  if (name.toStdString() != Data.FileName && QFileInfo::exists(name) &&
      !Dialogs().Ask(this, QStringLiteral("Save Correlation Data "),
                     name + QStringLiteral(": File exists, replace ?"), true))
    return;
  if (filter == 1 || filter == 2) {
    SaveRidoveroMeasurement(name);
    return;
  }
  // Only a correlation document that was really written enters the history; the measurement branch
  // above returns without adding its name.
  if (SaveCorrelation(name) == 1) AddToHistory(name.toStdString());
}

void TCorrelWnd::BtnNewCorrClick() {
  // Must come first, because the next steps drop both the correlation and the reaction data.
  if (!CheckSave()) return;
  Data.NewCorrelation();
  if (KftWnd) KftWnd->ClearTables();
  ShowData();
  RedrawChart();
}

void TCorrelWnd::AddToHistory(const std::string& file_name) {
  CorrHistory.AddToHistory(file_name);
}

void TCorrelWnd::LoadParameters() {
  ReadCorrelationParameters(AplStgs(), Data.Parameters);
  ShowFitBar();
}

void TCorrelWnd::WriteParameters() {
  // The fit bar is read first, so that the settings text gets what the widgets show now.
  ReadFitBar();
  WriteCorrelationParameters(AplStgs(), Data.Parameters);
}

}  // namespace kelmor
