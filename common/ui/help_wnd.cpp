#include "common/ui/help_wnd.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "common/ui/show_in_front.h"

namespace kelmor {

namespace {

QPointer<THelpWnd>& TheWindow() {
  static QPointer<THelpWnd> window;
  return window;
}

}  // namespace

THelpWnd::THelpWnd(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWnd"));
  setAttribute(Qt::WA_QuitOnClose, false);
  setAttribute(Qt::WA_DeleteOnClose);
  Browser = new QTextBrowser(this);
  Browser->setObjectName(QStringLiteral("HelpBrowser"));
  Browser->setOpenExternalLinks(true);  // web links go to the desktop, pages stay here
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Browser);
  connect(Browser, &QTextBrowser::sourceChanged, this, [this] {
    const QString title = Browser->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : QStringLiteral("Help - ") + title);
  });
  resize(820, 640);
}

THelpWnd* THelpWnd::Instance() {
  return TheWindow();
}

THelpWnd* THelpWnd::ShowPage(const QString& file_name) {
  const QFileInfo file(file_name);
  if (!file.isFile() || !file.isReadable()) return nullptr;
  QPointer<THelpWnd>& window = TheWindow();
  if (!window) window = new THelpWnd;
  window->Browser->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
  ShowInFront(window);
  return window;
}

}  // namespace kelmor
