/*
 * Shows the About text, opens the user guide and keeps a menu of recent documents filled.
 * FillAbout copies the lines of AboutText() into the memo; once repeated Alt+Insert has unlocked
 * the memo, typing in it writes back to the same lines. ShowHelp picks a page, tries the desktop
 * through OpenHelp, then for a local file the suite's own window, and shows a box when nothing
 * opened. SetReopenMenu leaves a callback to this dialog in History(), so the destructor has to
 * take it out again.
 */
#include "common/ui/info_dlg.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "common/data/about_text.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/document_history.h"
#include "common/data/settings_file.h"
#include "common/ui/centred_row.h"
#include "common/ui/help_wnd.h"
#include "common/ui/program_shell.h"
#include "common/ui/user_dialogs.h"

namespace kelmor {

QString MenuCaption(const std::string& path) {
  return QString::fromStdString(path).replace('&', "&&");
}

TInfoDlg::TInfoDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("InfoDlg");
  setWindowTitle("About");
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName("Memo");
  Memo->setReadOnly(true);
  QPalette palette = Memo->palette();
  palette.setColor(QPalette::Text, QColor(0, 255, 0));
  palette.setColor(QPalette::Base, QColor(0, 0, 128));
  Memo->setPalette(palette);
  Memo->installEventFilter(this);

  auto* close = new QPushButton("Close", this);
  close->setObjectName("ButtonClose");
  QHBoxLayout* bottom = CentredRow(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Memo);
  layout->addLayout(bottom);
  resize(480, 300);

  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // Edits of an unlocked text change the line that later opens Information blocks.
  connect(Memo, &QPlainTextEdit::textChanged, this, [this] {
    if (Memo->isReadOnly()) return;
    std::vector<std::string>& lines = AboutText();
    lines.clear();
    // An emptied memo still leaves one empty line, since splitting an empty text gives one empty
    // part.
    for (const QString& line : Memo->toPlainText().split('\n')) lines.push_back(line.toStdString());
  });
}

TInfoDlg::~TInfoDlg() {
  // The callback in History() captures this dialog and must not outlive it. reopen_menu_ turns
  // null by itself when the menu is destroyed first, so open_ is asked too; a dialog that was
  // never bound leaves the callback alone.
  if (reopen_menu_ || open_) History().ReopenMenu = nullptr;
}

void TInfoDlg::FillAbout() {
  // Qualified, because the member of the same name hides the core's function.
  kelmor::FillAbout(ApplicationTitle().toStdString());
  QStringList lines;
  for (const std::string& line : AboutText()) lines << QString::fromStdString(line);
  // Setting the text fires textChanged, whose handler returns while the memo is read-only. A memo
  // that was already unlocked is editable again afterwards.
  const bool read_only = Memo->isReadOnly();
  Memo->setReadOnly(true);  // the text is the core's already
  Memo->setPlainText(lines.join('\n'));
  Memo->setReadOnly(read_only);
}

bool TInfoDlg::OpenHelp(const QString& file_name) {
  const std::string target =
      file_name.isEmpty() ? AplStgs().HelpIndexPath : file_name.toStdString();
  if (target.empty()) return false;
  const QString text = QString::fromStdString(target);
  return Dialogs().OpenUrl(IsWebAddress(target) ? QUrl(text) : QUrl::fromLocalFile(text));
}

// The running program's chapter of the guide, which lies beside the index in a folder named
// after the program; the index where it has none.
static QString ProgramHelpPage() {
  const std::string& index = AplStgs().HelpIndexPath;
  const QString index_text = QString::fromStdString(index);
  // A web address cannot be looked up on the disk, so it is returned unchanged. An empty index
  // comes back empty, which ShowHelp takes as no help configured.
  if (index.empty() || IsWebAddress(index) || AplStgs().ProgramName.empty()) return index_text;
  // An index of /guide/index.html and a program name of abc give /guide/abc/index.html.
  const QFileInfo chapter(QFileInfo(index_text).dir(),
                          QString::fromStdString(AplStgs().ProgramName) + "/index.html");
  return chapter.isFile() ? chapter.filePath() : index_text;
}

void TInfoDlg::ShowHelp(QWidget* parent, const QString& file_name) {
  const QString target = file_name.isEmpty() ? ProgramHelpPage() : file_name;
  if (target.isEmpty()) {
    const QString system_file = QString::fromStdString(AplStgs().SystemFile);
    Dialogs().Inform(parent, QStringLiteral("Help"),
                     QStringLiteral("No help is configured.\n\nName the user guide with "
                                    "\"HelpIndex=\" in section [General] of %1 (a file "
                                    "relative to the programs' folder, or a web address).")
                         .arg(system_file.isEmpty() ? QStringLiteral("Kelmor.sys") : system_file),
                     BoxKind::Information);
    return;
  }
  if (OpenHelp(target)) return;
  // No program of the desktop opens the guide: its pages open in the suite's own window.
  if (!IsWebAddress(target.toStdString()) && THelpWnd::ShowPage(target)) return;
  Dialogs().Inform(parent, QStringLiteral("Help"),
                   QStringLiteral("The help %1 could not be opened: no program of the "
                                  "desktop opens it.")
                       .arg(target),
                   BoxKind::Warning);
}

void TInfoDlg::SetReopenMenu(QMenu* reopen, std::function<void(const std::string&)> open) {
  reopen_menu_ = reopen;
  open_ = std::move(open);
  if (!reopen) {
    History().ReopenMenu = nullptr;
    return;
  }
  const QList<QAction*> items = reopen->actions();
  // Each item is tied to its position and the path is read at the click, so a changed history
  // needs no new connections. Position 5 with three paths in the list does nothing.
  for (qsizetype i = 0; i < items.size(); ++i) {
    // The path comes from the list, never from the caption, which may be escaped.
    connect(items[i], &QAction::triggered, this, [this, i] {
      const std::vector<std::string>& paths = History().Paths;
      if (open_ && i < static_cast<qsizetype>(paths.size())) open_(paths[static_cast<size_t>(i)]);
    });
  }
  History().ReopenMenu = [this](const std::vector<std::string>& paths) {
    RefreshReopenMenu(paths);
  };
  RefreshReopenMenu(History().Paths);
}

void TInfoDlg::RefreshReopenMenu(const std::vector<std::string>& paths) {
  if (!reopen_menu_) return;
  reopen_menu_->menuAction()->setVisible(!paths.empty());
  const QList<QAction*> items = reopen_menu_->actions();
  // With 8 items and 3 paths, items 0 to 2 get captions and 3 to 7 are hidden; paths beyond the
  // last item are not shown.
  for (qsizetype i = 0; i < items.size(); ++i) {
    const bool used = i < static_cast<qsizetype>(paths.size());
    items[i]->setVisible(used);
    if (used) items[i]->setText(MenuCaption(paths[static_cast<size_t>(i)]));
  }
}

bool TInfoDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Memo && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Insert on the numeric keypad counts as well; Alt together with Shift or Ctrl does not.
    const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
    // The counter stands last in the condition, so only a matching press raises it: with
    // kUnlockPresses at 3, two presses leave the memo read-only and the third unlocks it.
    if (key->key() == Qt::Key_Insert && modifiers == Qt::AltModifier &&
        ++UnlockCount >= kUnlockPresses) {
      Memo->setReadOnly(false);
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace kelmor
