// The user settings file: read at start-up (section MainWnd, the history, the phase
// layouts) and written by "Save Now".
#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeWidget>

#include "common/data/about_text.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/document_history.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "common/ui/grid_view.h"
#include "common/ui/widget_settings.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/program/eql_user_settings.h"
#include "equilibrium/program/phase_wnd.h"

namespace kelmor {

namespace {

constexpr int kLayoutRowHeightExtra = 4;  // [px] above the font height of a common font
constexpr int kFirstLayoutRowHeightExtra = 6;

// Widths and row height into the grid itself: the view takes its layout from there
// whenever the grid changes shape.
void ReadPhaseGridLayout(SettingsFile& settings, TPhaseWnd& window, const std::string& section) {
  StringGrid& grid = window.Grid();
  GridLayout layout;
  for (int col = 0; col < grid.ColCount(); ++col) layout.ColWidths.push_back(grid.ColWidth(col));
  layout.DefaultRowHeight = grid.DefaultRowHeight;
  settings.ReadGridLayout(layout, section);
  for (int col = 0; col < grid.ColCount(); ++col)
    grid.SetColWidth(col, layout.ColWidths[static_cast<size_t>(col)]);
  grid.DefaultRowHeight = layout.DefaultRowHeight;
  window.SGPhase->ApplyLayout();
}

}  // namespace

void TEqlMainWnd::ReadUserSettings() {
  SettingsFile& settings = AplStgs();
  if (settings.LoadSettingsFile(settings.UserFile) != 1) return;
  MainWndSettings values;
  if (ReadMainWndSettings(settings, values)) {
    InputBar.TemperatureText = values.T;
    InputBar.PVText = values.P;
    InputBar.Celsius = values.Celsius();
    MnuSaveByExit->setChecked(values.SaveByExit);
    if (values.FluidModel) TDynOprt().SetFluidModel(*values.FluidModel);
    if (values.MsgFilter && program_) {
      AplMsg().Filter = *values.MsgFilter;
      program_->Shared->AplMsgWnd->PopupsClick(nullptr);
    }
    // The phase windows change only when the item is used.
    if (values.FixCol) MnuFixCol->setChecked(*values.FixCol);
    if (values.ToolBars) MnuToolBars->setChecked(*values.ToolBars);
    if (values.ShowCaption) MnuShowCaption->setChecked(*values.ShowCaption);
    ShowInputBar();
    // The tool bar as it will show: the window is at least as wide as it.
    MnuShowCaptionClick(false);
    ToolBar->setVisible(MnuToolBars->isChecked());
    ReadFormPlacement(settings, *this, kMainWndSection);
  }
  History().AddToHistory({});
  if (Entries.LoadGraphicSettings) Entries.LoadGraphicSettings();
}

bool TEqlMainWnd::MnuSaveNowClick() {
  SettingsFile& settings = AplStgs();
  BeginUserSettingsRebuild(settings, AboutFirstLine());
  MainWndSettings values;
  values.T = EditTsys->text().toStdString();
  values.P = EditPVsys->text().toStdString();
  values.Temp = LabelT->text().toStdString();
  values.SaveByExit = MnuSaveByExit->isChecked();
  values.MsgFilter = AplMsg().Filter;
  values.FluidModel = FluidModel;
  values.FixCol = MnuFixCol->isChecked();
  values.ToolBars = MnuToolBars->isChecked();
  values.ShowCaption = MnuShowCaption->isChecked();
  WriteMainWndSettings(settings, values);
  WriteFormPlacement(settings, *this, kMainWndSection);
  History().SaveHistory();
  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot)
    if (TPhaseWnd* window = PhaseWindow(slot)) SavePhaseLayout(*window, slot);
  if (Entries.SaveGraphicSettings) Entries.SaveGraphicSettings();
  return FinishUserSettingsRebuild(settings);
}

// A font saved for a slot is taken by the first window laid out in a run; from then on
// every window takes the common font, so all grids look alike.
void TEqlMainWnd::LoadPhaseLayout(TPhaseWnd& window, int slot) {
  SettingsFile& settings = AplStgs();
  if (settings.LoadSettingsFile(settings.UserFile) != 1) return;
  const std::string section = LayoutSectionOfSlot(slot);
  if (CommonGridFont) {
    window.SetGridFont(*CommonGridFont, kLayoutRowHeightExtra);
  } else {
    ReadFont(settings, *window.SGPhase, section);
    window.SetGridFont(window.GridFont(), kFirstLayoutRowHeightExtra);
    CommonGridFont = window.GridFont();
    if (program_) {
      program_->CompoundsDlg->LVSrc->setFont(*CommonGridFont);
      program_->CompoundsDlg->LVDst->setFont(*CommonGridFont);
    }
  }
  ReadPhaseGridLayout(settings, window, section);
  if (settings.ReadSection(section) > 0) {
    const std::string color = settings.ReadValue("Color");
    if (!color.empty()) window.SetGridColor(ColorFromBgr(TextToColor(color)));
  }
}

void TEqlMainWnd::SavePhaseLayout(TPhaseWnd& window, int slot) {
  SettingsFile& settings = AplStgs();
  const std::string section = LayoutSectionOfSlot(slot);
  WriteFont(settings, *window.SGPhase, section);
  settings.ReadSection(section);
  settings.WriteValue("Color", std::to_string(BgrFromColor(window.GridColor())));
  settings.WriteSection(section);
}

}  // namespace kelmor
