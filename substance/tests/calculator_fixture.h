// Vindral or Ridovero started in a private home with its calculator window, every question,
// note, file dialog and modal dialog answered by the test (an unexpected one fails the test
// instead of blocking it), a fake office for exports, and the steps a user takes.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/chart/core/chart_assignment.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/element_selection.h"
#include "common/data/grid_clipboard.h"
#include "common/data/message_log.h"
#include "common/data/text_encoding.h"
#include "common/data/text_tools.h"
#include "common/sheet/testing/fake_spreadsheet_app.h"
#include "common/sheet/workbook_writer.h"
#include "common/ui/testing/program_fixture.h"
#include "substance/ridovero_program.h"
#include "substance/vindral_program.h"

namespace kelmor {

template <typename Program>
class CalculatorTest : public ProgramTest<Program> {
 protected:
  void SetUp() override {
    ProgramTest<Program>::SetUp();
    ElementsSelection().ForgetSelection();
    saved_model_ = FluidModel;
    Start();
  }

  void TearDown() override {
    ProgramTest<Program>::TearDown();
    ElementsSelection().ForgetSelection();
    AplMsg().Clear();
    FluidModel = saved_model_;
    TDynOprt().Extrapolation = true;
    GrfAssign() = TGrfAssignTables();
    TableBuffer().HtmlMode = false;
  }

  // A program (again) in the same home; Arguments without the program's own name.
  void Start(const QStringList& arguments = {}) {
    this->StartProgram(arguments);
    auto& window = Window();
    window.ExportWriter = &writer_;
    window.ExecDialog = this->ScriptedExec();
    window.ChooseFont = [](QWidget*, const QFont&) -> std::optional<QFont> {
      ADD_FAILURE() << "font dialog";
      return std::nullopt;
    };
  }

  auto& Window() const {
    if constexpr (std::is_same_v<Program, VindralProgram>)
      return *this->program_->PSubstWnd;
    else
      return *this->program_->ReactWnd;
  }

  // The behaviour window's fluid model as a user clicks it.
  void ChooseFluidModel(int item) const {
    this->program_->Shared->TDynOprtWnd->SetItemIndex(item);
    ASSERT_EQ(FluidModel, item);
  }
  // The four edits and the constant as a user types them, then "Update".
  void Fill(const QString& constant, const QString& first, const QString& step,
            const QString& last) const {
    auto& window = Window();
    window.ETP->setText(constant);
    window.EditV1->setText(first);
    window.EditdV->setText(step);
    window.EditV2->setText(last);
    window.BtnUpdate->click();
  }
  void Type(const QString& main_text) const { Window().MainBox->setEditText(main_text); }

  std::string Cell(int col, int row) const { return Window().Inputs().SGT.Cell(col, row); }
  int Rows() const { return Window().Inputs().SGT.RowCount() - 1; }
  std::string File(const std::string& name) const { return this->home_.Path() + "/" + name; }
  static std::string Bytes(const std::string& path) {
    return ReadFileBytes(path).value_or("<none>");
  }
  // Pixels of the chart's plot in a curve's colour, left of XLimit [px].
  static int CurvePixels(const QImage& plot, int32_t bgr, int x_limit = 1 << 30) {
    int count = 0;
    for (int y = 0; y < plot.height(); ++y)
      for (int x = 0; x < std::min(plot.width(), x_limit); ++x) {
        const QRgb pixel = plot.pixel(x, y);
        count += (qRed(pixel) | qGreen(pixel) << 8 | qBlue(pixel) << 16) == bgr;
      }
    return count;
  }
  // Every item of the window's menus, sub-menus and pop-ups.
  std::vector<QAction*> MenuItems() const {
    std::vector<QAction*> items;
    for (QAction* action : Window().template findChildren<QAction*>())
      if (!action->isSeparator() && !action->menu() && !action->text().isEmpty())
        items.push_back(action);
    return items;
  }

  std::shared_ptr<FakeOffice> office_ = std::make_shared<FakeOffice>();
  WorkbookWriter writer_{FakeSpreadsheetFactory(office_)};
  TFluidModel saved_model_ = kDefaultFluidModel;
};

}  // namespace kelmor
