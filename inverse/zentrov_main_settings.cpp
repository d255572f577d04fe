// The user settings file: read at start-up (section MainWnd, the history, the chart's
// section) and written by "Save Now".
#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include "common/data/about_text.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/document_history.h"
#include "common/data/message_log.h"
#include "inverse/core/zentrov_user_settings.h"
#include "inverse/zentrov_program.h"

namespace kelmor {

// Moves the user settings between the file and the windows: the main window's keys first, then the
// history, then the chart's section. A file that does not load ends the reading before all three,
// while a main window section that cannot be read skips only its own values. Saving depends on its
// order, since the history and the chart write between the begin and the finish of the rebuild,
// and the finish gives the result. Without a program the chart is left out both ways.
void TZentrovMainWnd::ReadUserSettings() {
  SettingsFile& settings = AplStgs();
  if (settings.LoadSettingsFile(settings.UserFile) != 1) return;
  MainWndKeys values;
  if (ReadZentrovMainWnd(settings, values)) {
    EditTsys->setText(QString::fromStdString(values.T));
    EditPsys->setText(QString::fromStdString(values.P));
    InputBar.Celsius = values.Celsius();
    MnuTempClick();
    MnuSaveByExit->setChecked(values.SaveByExit);
    // The fluid model and the message filter are optional: a value that was not read leaves the
    // current setting alone.
    if (values.FluidModel) TDynOprt().SetFluidModel(*values.FluidModel);
    if (values.MsgFilter) {
      AplMsg().Filter = *values.MsgFilter;
      if (program_) program_->Shared->AplMsgWnd->PopupsClick(nullptr);
    }
  }
  History().AddToHistory({});
  if (program_) program_->Charts->GrfWnd->LoadGraphicSettings();
}

bool TZentrovMainWnd::MnuSaveNowClick() {
  SettingsFile& settings = AplStgs();
  MainWndKeys values;
  values.T = EditTsys->text().toStdString();
  values.P = EditPsys->text().toStdString();
  values.Temp = LabelT->text().toStdString();
  values.SaveByExit = MnuSaveByExit->isChecked();
  values.MsgFilter = AplMsg().Filter;
  values.FluidModel = FluidModel;
  BeginZentrovUserSettings(settings, AboutFirstLine(), values);
  History().SaveHistory();
  if (program_) {
    TGrfWnd& chart = *program_->Charts->GrfWnd;
    chart.SettingsFileName = settings.UserFile;
    chart.MnuSaveNowClick(false);
  }
  return FinishUserSettingsRebuild(settings);
}

}  // namespace kelmor
