#include "admin/morvane_program.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "common/data/behaviour_of_system.h"

namespace kelmor {

MorvaneProgram::MorvaneProgram() {
  StartProgram(QStringLiteral("Kelmor Thermodynamic Database"), "Morvane");
  AdmMainWnd = std::make_unique<TAdmMainWnd>();
  Shared = std::make_unique<SharedWindows>(SharedWindows::DatabaseAtStart::LeaveToProgram);
  SyntaxChkDlg = std::make_unique<TSyntaxChkDlg>();
  SearchDSDlg = std::make_unique<TSearchDSDlg>();
  KelmorDBaseWnd = std::make_unique<TKelmorDBaseWnd>();
  // The program owns the window: closing its frame must not delete it.
  QMdiSubWindow* frame = AdmMainWnd->MdiArea->addSubWindow(KelmorDBaseWnd.get());
  frame->setAttribute(Qt::WA_DeleteOnClose, false);

  TKelmorDBaseWnd& database = *KelmorDBaseWnd;
  database.AplStgsWnd = Shared->AplStgsWnd.get();
  database.AplMsgWnd = Shared->AplMsgWnd.get();
  database.InfoDlg = Shared->InfoDlg.get();
  SyntaxChkDlg->AttachDatabaseWindow(&database);
  SearchDSDlg->AttachDatabaseWindow(&database);
  database.Table.Busy = false;
  Shared->TDynOprtWnd->CBExtrapolation->setChecked(false);
  Shared->InfoDlg->SetReopenMenu(database.MnuReopen, [&database](const std::string& file_name) {
    database.PopHstClick(file_name);
  });
  database.SyncReopenPopup();
  AdmMainWnd->show();
  database.show();
  // After the user settings: the database file of the behaviour window into the table.
  database.OpenDatabase(QString::fromStdString(TDynOprt().DatabaseFileName));
}

}  // namespace kelmor
