/*
 * Turns the reports of the office wait hook into a wait cursor and a floating label. A report of a
 * wait that has lasted long enough shows or updates both, and a report that the wait is done takes
 * them away. The label and the cursor flag are function statics, so one note serves all waits.
 */
#include "common/ui/office_wait_note.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

namespace kelmor {

namespace {

// A wait shorter than this shows nothing: most calls take milliseconds.
constexpr std::chrono::milliseconds kQuietWait{300};

QPointer<QLabel>& Note() {
  static QPointer<QLabel> note;
  return note;
}

// Qt stacks override cursors: the flag allows one push per wait, which End() matches with one
// restore.
bool& CursorSet() {
  static bool set = false;
  return set;
}

void Show(const OfficeWait& wait) {
  if (!CursorSet()) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CursorSet() = true;
  }
  QPointer<QLabel>& note = Note();
  // The guarded pointer turns null if the label is deleted, and a new one is then made.
  if (!note) {
    note = new QLabel;
    note->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    note->setObjectName(QStringLiteral("OfficeWaitNote"));
    note->setMargin(10);
    note->setFrameStyle(QFrame::Box | QFrame::Plain);
  }
  note->setText(OfficeWaitText(wait));
  if (note->isVisible()) return;
  note->adjustSize();
  if (const QWidget* over = QApplication::activeWindow()) {
    const QRect area = over->frameGeometry();
    note->move(area.center() - QPoint(note->width() / 2, note->height() / 2));
  }
  note->show();
}

void End() {
  if (Note()) Note()->hide();
  if (CursorSet()) {
    QApplication::restoreOverrideCursor();
    CursorSet() = false;
  }
}

}  // namespace

QString OfficeWaitText(const OfficeWait& wait) {
  // Time waited is rounded down and the bound up: 3900 ms of 4500 ms reads "3 s, at most 5 s".
  const long long waited = wait.Waited.count() / 1000;
  const long long bound = (wait.Bound.count() + 999) / 1000;
  return QStringLiteral("Waiting for LibreOffice Calc (%1): %2 s, at most %3 s")
      .arg(QString::fromStdString(wait.What))
      .arg(waited)
      .arg(bound);
}

QWidget* OfficeWaitNote() {
  return Note() && Note()->isVisible() ? Note().data() : nullptr;
}

void InstallOfficeWaitNote() {
  SetOfficeWaitHook([](const OfficeWait& wait) {
    if (wait.Done) return End();
    if (wait.Waited >= kQuietWait) Show(wait);
    // Short waits get here too, so windows repaint before any note appears.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
}

}  // namespace kelmor
