#include "common/ui/help_wnd.h"

#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "common/ui/show_in_front.h"

namespace kelmor {

namespace {

QPointer<THelpWnd>& TheWindow() {
  static QPointer<THelpWnd> window;
  return window;
}

// The guide's pages as the text browser can lay them out: a figure and its caption become
// blocks of their own (unknown to the browser, they would leave a picture inline in the
// text before it, which then stands a picture's height apart), and every picture is as
// wide as the page at most.
class HelpBrowser : public QTextBrowser {
 public:
  explicit HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    refit_.setSingleShot(true);
    refit_.setInterval(0);
    connect(&refit_, &QTimer::timeout, this, [this] {
      const int position = verticalScrollBar()->value();
      reload();
      verticalScrollBar()->setValue(position);
    });
  }

  QVariant loadResource(int type, const QUrl& name) override {
    const QVariant resource = QTextBrowser::loadResource(type, name);
    if (type == QTextDocument::HtmlResource && resource.userType() == QMetaType::QByteArray)
      return BlockFigures(QString::fromUtf8(resource.toByteArray()));
    if (type != QTextDocument::ImageResource) return resource;
    QImage image = resource.value<QImage>();
    if (image.isNull()) image.loadFromData(resource.toByteArray());
    fitted_width_ = PageWidth();
    if (image.isNull() || image.width() <= fitted_width_) return resource;
    return image.scaledToWidth(fitted_width_, Qt::SmoothTransformation);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QTextBrowser::resizeEvent(event);
    // The pictures fitted to another width are fitted again.
    if (fitted_width_ > 0 && PageWidth() != fitted_width_) refit_.start();
  }

 private:
  static QString BlockFigures(QString html) {
    static const QRegularExpression figure(QStringLiteral("<(/?)figure\\b"));
    static const QRegularExpression caption(QStringLiteral("<(/?)figcaption\\b"));
    html.replace(figure, QStringLiteral("<\\1div"));
    html.replace(caption, QStringLiteral("<\\1p"));
    return html;
  }
  // The width a picture has on the page, its frame and margins taken off, and the scroll
  // bar that a long page shows (the pictures fitted before it showed would reach under it).
  int PageWidth() const {
    const int margins = 2 * static_cast<int>(document()->documentMargin()) + 4;
    const int width = contentsRect().width() - verticalScrollBar()->sizeHint().width();
    return std::max(width - margins, 100);
  }

  QTimer refit_;
  int fitted_width_ = 0;
};

}  // namespace

THelpWnd::THelpWnd(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWnd"));
  setAttribute(Qt::WA_QuitOnClose, false);
  setAttribute(Qt::WA_DeleteOnClose);
  Browser = new HelpBrowser(this);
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
  ShowInFront(window);  // laid out first, so that its pictures fit the width it has
  window->Browser->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
  return window;
}

}  // namespace kelmor
