// The suite's own help window, for a machine whose desktop has no program for HTML: the
// guide's pages in a text browser, its links and pictures followed from the page shown,
// web links handed to the desktop.
#pragma once

#include <QWidget>

class QTextBrowser;

namespace kelmor {

class THelpWnd : public QWidget {
  Q_OBJECT

 public:
  explicit THelpWnd(QWidget* parent = nullptr);

  // The one help window of the program, created on first use, showing the page (a local
  // HTML file) in front. Null when the file cannot be read.
  static THelpWnd* ShowPage(const QString& file_name);
  // The window while it exists.
  static THelpWnd* Instance();

  QTextBrowser* Browser = nullptr;
};

}  // namespace kelmor
