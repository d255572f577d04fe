/*
 * Builds a frameless white window that stays on top, with two labels stacked in it, and places it
 * at the corner of the primary screen's free area. Both labels are Qt children of the window and
 * are deleted with it.
 */
#include "processcalc/start_show_wnd.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace kelmor {

TStartShowWnd::TStartShowWnd(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("StartShowWnd"));
  setWindowTitle(QStringLiteral("Ctrl"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::WindowText, Qt::black);
  setPalette(palette);
  Label0 = new QLabel(QStringLiteral("Starting"), this);
  Label0->setObjectName(QStringLiteral("Label0"));
  QFont bold = Label0->font();
  bold.setBold(true);
  Label0->setFont(bold);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label0);
  layout->addWidget(Label1);
  setMinimumWidth(260);
}

void TStartShowWnd::PlaceBottomRight() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  // The size must be settled first, as the position is computed from it: 260 pixels wide with
  // area.right() at 1919 gives x = 1919 - 32 - 260 = 1627.
  adjustSize();
  const QRect area = screen->availableGeometry();
  move(area.right() - 32 - frameGeometry().width(), area.bottom() - 32 - frameGeometry().height());
}

}  // namespace kelmor
