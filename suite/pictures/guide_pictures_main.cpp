// The pictures of the user guide: starts the programs in this process, walks each main
// road as a user would and saves the windows as PNG files into the folder given as the
// first argument. Run by tools/make-guide-pictures.sh under a virtual display.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>

#include "common/chart/chart_windows.h"
#include "common/chart/grf_wnd.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/message_log.h"
#include "common/ui/elements_dlg.h"
#include "common/ui/program_shell.h"
#include "common/ui/tabl_oprt_wnd.h"
#include "common/ui/user_dialogs.h"
#include "equilibrium/kernel_window/compounds_dlg.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/program/eql_main_wnd.h"
#include "equilibrium/program/phase_grid.h"
#include "equilibrium/program/phase_wnd.h"
#include "equilibrium/record_window/calc_var_dlg.h"
#include "equilibrium/record_window/rcrd_def_dlg.h"
#include "suite/pictures/guide_pictures.h"
#include "suite/program_windows.h"

namespace kelmor {

namespace {

QDir out_folder;
int failures = 0;
// The copies of the examples, removed when the pictures are made.
QTemporaryDir* examples = nullptr;

void SaveImage(const QImage& image, const char* name) {
  const QString file = out_folder.filePath(QString::fromLatin1(name) + ".png");
  if (image.isNull() || !image.save(file)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    ++failures;
    return;
  }
  std::printf("%s\n", qPrintable(file));
}

}  // namespace

void Settle() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::processEvents();
    QTest::qWait(50);
  }
}

void Save(QWidget* window, const char* name) {
  Settle();
  SaveImage(window->grab().toImage(), name);
}

QString ExampleCopy(const char* name) {
  const QString source = QStringLiteral(KELMOR_SOURCE_DIR "/examples/") + QString::fromLatin1(name);
  const QString copy = examples->filePath(QString::fromLatin1(name));
  QFile::remove(copy);
  if (!QFile::copy(source, copy)) {
    std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
    ++failures;
  }
  QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
  return copy;
}

namespace {

// Brantel: elements, compounds, amounts, conditions, calculation.
void Brantel() {
  BrantelProgram program;
  TEqlMainWnd& main = *program.EqlMainWnd;
  main.resize(1000, 700);
  main.MdiArea->tileSubWindows();
  Save(&main, "brantel-start");

  TElementsDlg& elements = *program.ElementsDlg;
  elements.show();
  for (int index : {1, 6, 8})  // H, C, O
    elements.ElementClick(index);
  Save(&elements, "brantel-elements");
  elements.BtnAccept->click();
  elements.hide();

  // The compounds of the gas phase, picked in the dialog as a user picks them.
  const QStringList gases = {"CH4", "CO", "CO2", "H2", "H2O", "O2"};
  main.ExecDialog = [&gases](QDialog& dialog) {
    auto& compounds = static_cast<TCompoundsDlg&>(dialog);
    compounds.show();
    compounds.LVSrc->clearSelection();
    for (int i = 0; i < compounds.LVSrc->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = compounds.LVSrc->topLevelItem(i);
      QString formula = item->text(0).section('(', 0, 0).trimmed();
      if (gases.contains(formula)) item->setSelected(true);
    }
    compounds.IncludeBtn->click();
    Save(&compounds, "brantel-compounds");
    compounds.ButtonOk->click();
    compounds.hide();
    return 1;
  };
  main.Slots.CurrentSlot = 1;
  main.BtnCompClick();

  TPhaseWnd& gas = *main.PhaseWindow(1);
  StringGrid& grid = gas.Grid();
  for (int row = 1; row < grid.RowCount(); ++row) {
    const std::string name = grid.Cell(pcSubstance, row);
    if (name.starts_with("CH4")) grid.SetCell(pcIn, row, "1");
    if (name.starts_with("O2")) grid.SetCell(pcIn, row, "1.5");
  }
  main.EditTsys->setText("1200");
  main.EditPVsys->setText("1");
  main.MnuWndClick(1);
  Save(&main, "brantel-amounts");

  main.BtnCalc->click();
  Save(&main, "brantel-results");
  Save(&gas, "brantel-gas-results");
}

// Brantel: the calcite example's records, one more record variable, the variation over
// temperature and the chart of the records.
void BrantelRecords() {
  BrantelProgram program({ExampleCopy("limestone_decomposition.eql")});
  TEqlMainWnd& main = *program.EqlMainWnd;
  main.resize(1000, 700);
  main.MdiArea->tileSubWindows();

  // The lime's amount recorded as well.
  main.ExecDialog = [](QDialog& dialog) {
    auto& records = static_cast<TRcrdDefDlg&>(dialog);
    records.show();
    records.CBWnd->setCurrentIndex(records.CBWnd->findText(QStringLiteral("Lime")));
    records.CBWndChange();
    records.CBRow->setCurrentIndex(1);  // CaO (s)
    records.CBRowChange();
    records.CBCol->setCurrentIndex(1);  // out
    records.ButtonAdd1->click();
    Save(&records, "brantel-record-variables");
    records.ButtonAccept->click();
    records.hide();
    return static_cast<int>(QDialog::Accepted);
  };
  main.BtnRecordVarClick();

  // The document's records emptied, then the variation fills them again.
  Dialogs().Ask = [](QWidget*, const QString&, const QString&, bool) { return true; };
  program.TablOprtWnd->findChild<QAction*>(QStringLiteral("ToolBtnDelAll"))->trigger();
  ResetDialogs();
  main.ExecDialog = [](QDialog& dialog) {
    auto& variation = static_cast<TCalcVarDlg&>(dialog);
    variation.show();
    Save(&variation, "brantel-variation");
    variation.hide();
    variation.ButtonStart->click();
    return static_cast<int>(QDialog::Accepted);
  };
  main.MnuCalcVarClick();
  main.ExecDialog = nullptr;

  program.TablOprtWnd->resize(640, 360);
  ShownWindow(program.TablOprtWnd.get());
  Save(program.TablOprtWnd.get(), "brantel-records");
  main.BtnGraphicClick();
  Save(program.Charts->GrfWnd.get(), "brantel-chart");
}

}  // namespace
}  // namespace kelmor

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kelmor_guide_pictures FOLDER\n");
    return 64;
  }
  kelmor::ProgramShell shell(argc, argv);
  kelmor::out_folder = QDir(QString::fromLocal8Bit(argv[1]));
  if (!kelmor::out_folder.mkpath(".")) return 1;
  QTemporaryDir examples;
  kelmor::examples = &examples;
  kelmor::Brantel();
  kelmor::BrantelRecords();
  kelmor::TavrixPictures();
  kelmor::ZentrovPictures();
  kelmor::VindralPictures();
  kelmor::RidoveroPictures();
  kelmor::MorvanePictures();
  return kelmor::failures == 0 ? 0 : 1;
}
