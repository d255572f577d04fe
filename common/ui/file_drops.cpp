/*
 * Lets a window take dropped files through an event filter, which hands their local paths to a
 * callback.
 */
#include "common/ui/file_drops.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace kelmor {

namespace {

class FileDropFilter : public QObject {
 public:
  // The window is the filter's parent, so Qt deletes the filter together with it.
  FileDropFilter(QWidget& window, std::function<void(const QStringList&)> open)
      : QObject(&window), open_(std::move(open)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::DragEnter) {
      auto* drag = static_cast<QDragEnterEvent*>(event);
      // Returning false leaves a drag without URLs to the window's own handling.
      if (!drag->mimeData()->hasUrls()) return false;
      drag->acceptProposedAction();
      return true;
    }
    if (event->type() == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      QStringList paths;
      for (const QUrl& url : drop->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
      drop->acceptProposedAction();
      // URLs that are not local files were left out, so the list can be empty.
      if (open_) open_(paths);
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(const QStringList&)> open_;
};

}  // namespace

void AcceptFileDrops(QWidget& window, std::function<void(const QStringList&)> open) {
  // Without this Qt sends the window no drag or drop events to filter.
  window.setAcceptDrops(true);
  window.installEventFilter(new FileDropFilter(window, std::move(open)));
}

}  // namespace kelmor
