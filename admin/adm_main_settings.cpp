// The user settings file of Morvane: read at start-up and rebuilt by "Save Now".
#include <QAction>

#include "admin/adm_main_wnd.h"
#include "admin/morvane_program.h"
#include "common/data/about_text.h"
#include "common/data/document_history.h"
#include "common/data/settings_file.h"
#include "common/data/text_tools.h"
#include "common/data/user_settings_file.h"
#include "common/ui/grid_view.h"
#include "common/ui/widget_settings.h"

namespace kelmor {

namespace {

// Reading and writing share this name; a change makes a grid layout saved earlier unfindable.
constexpr std::string_view kGridSection = "SGDB";

}  // namespace

// Each section is applied only when it is found, so a missing one leaves its windows as they were
// built. The result concerns the main window's place alone; on false, SetupMainWindow arranges the
// windows itself.
bool TAdmMainWnd::ReadUserSettings() {
  if (!program_) return false;
  SettingsFile& settings = AplStgs();
  // Without a loaded file the histories and the correlation parameters are not read either.
  if (settings.LoadSettingsFile(settings.UserFile) != 1) return false;
  TKelmorDBaseWnd& database = *program_->KelmorDBaseWnd;
  TCorrelWnd& correlation = *program_->CorrelWnd;
  const bool placed = settings.ReadSection("AdmMainWnd") > 0;
  if (placed) ReadFormPlacement(settings, *this);
  History().AddToHistory({});
  correlation.AddToHistory({});
  if (settings.ReadSection(kMainWndSection) > 0) {
    // Only "1" switches the option on; an empty or other value switches it off.
    const bool save_by_exit = Trim(settings.ReadValue("SaveByExit")) == "1";
    // Both menu entries are set here because setChecked sends no triggered signal that would carry
    // the state across.
    MnuSaveByExit->setChecked(save_by_exit);
    database.MnuSaveByExit->setChecked(save_by_exit);
  }
  if (settings.ReadSection(kGridSection) > 0)
    ReadGridLayout(settings, *database.SGTableView, kGridSection);
  correlation.LoadParameters();
  // The reaction window is the only top-level one with a placement of its own.
  if (settings.ReadSection("KftWnd") > 0) ReadFormPlacement(settings, *program_->KftWnd);
  return placed;
}

// Everything between the begin and the finish call goes into one rebuilt file. A setting that is
// to survive "Save Now" has to be written between them.
bool TAdmMainWnd::MnuSaveNowClick() {
  if (!program_) return false;
  SettingsFile& settings = AplStgs();
  TKelmorDBaseWnd& database = *program_->KelmorDBaseWnd;
  TCorrelWnd& correlation = *program_->CorrelWnd;
  BeginUserSettingsRebuild(settings, "Created by Kelmor - Database Administration ",
                           AboutFirstLine());
  WriteFormPlacement(settings, database);
  WriteFormPlacement(settings, *this);
  settings.ReadSection(kMainWndSection);
  settings.WriteValue("SaveByExit", database.MnuSaveByExit->isChecked() ? "1" : "0");
  settings.WriteSection(kMainWndSection);
  WriteGridLayout(settings, *database.SGTableView, kGridSection);
  correlation.WriteParameters();
  History().SaveHistory();
  WriteFormPlacement(settings, *program_->KftWnd);
  correlation.CorrHistory.SaveHistory();
  TGrfWnd& chart = *program_->Charts->GrfWnd;
  // Points the chart to the file being rebuilt, so its section lands there before the rebuild is
  // finished.
  chart.SettingsFileName = settings.UserFile;
  chart.SettingsSection = "Graphic";
  chart.MnuSaveNowClick(false);
  return FinishUserSettingsRebuild(settings);
}

}  // namespace kelmor
