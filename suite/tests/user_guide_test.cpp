// The user guide: the programs' help names it, and its pages lead nowhere broken.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <string>

#include "common/data/settings_file.h"
#include "common/ui/help_wnd.h"
#include "common/ui/testing/program_start_checks.h"
#include "common/ui/testing/test_application.h"
#include "suite/program_windows.h"

namespace kelmor {
namespace {

QString ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// The system settings beside the programs name the guide the build puts beside them, so
// that Help opens it.
TEST(UserGuide, TheProgramsHelpIsTheGuideBesideThem) {
  TestApplication();
  IsolatedHome home;
  const auto started = SuitePrograms().front().Start();
  const QString guide = QDir(QCoreApplication::applicationDirPath())
                            .absoluteFilePath(QStringLiteral("../docs/index.html"));
  ASSERT_TRUE(QFileInfo::exists(guide)) << guide.toStdString();
  EXPECT_EQ(QFileInfo(QString::fromStdString(AplStgs().HelpIndexPath)).canonicalFilePath(),
            QFileInfo(guide).canonicalFilePath());
}

// Every link and picture of a page names a file of the guide, and every anchor a link jumps
// to exists on its page.
TEST(UserGuide, EveryLinkAndPictureOfThePagesResolves) {
  const QDir guide(QStringLiteral(KELMOR_SOURCE_DIR "/docs"));
  ASSERT_TRUE(guide.exists(QStringLiteral("index.html")));
  const QRegularExpression reference(QStringLiteral(R"re((?:href|src)="([^"]*)")re"));
  int pages = 0;
  QDirIterator it(guide.path(), {QStringLiteral("*.html")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString page = it.next();
    ++pages;
    const QString text = ReadAll(page);
    for (const QRegularExpressionMatch& match : reference.globalMatch(text)) {
      const QString target = match.captured(1);
      SCOPED_TRACE(guide.relativeFilePath(page).toStdString() + " -> " + target.toStdString());
      if (target.contains(QStringLiteral("://")) || target.startsWith(QStringLiteral("mailto:")))
        continue;
      const QString file_part = target.section('#', 0, 0);
      const QString anchor = target.section('#', 1);
      const QString file = file_part.isEmpty()
                               ? page
                               : QFileInfo(page).dir().absoluteFilePath(file_part);
      ASSERT_TRUE(QFileInfo(file).isFile()) << "no such file";
      EXPECT_TRUE(QDir::cleanPath(file).startsWith(guide.path())) << "outside the guide";
      if (!anchor.isEmpty()) {
        EXPECT_TRUE(ReadAll(file).contains(QStringLiteral("id=\"%1\"").arg(anchor)))
            << "no such anchor";
      }
    }
  }
  EXPECT_GT(pages, 1);
}

// Each chapter in the suite's own help window, at its size and at a narrow one: every picture
// stands in a block of its own, apart from the text around it, and as wide as the window
// at most.
TEST(UserGuide, PicturesStandApartAndFitTheHelpWindow) {
  TestApplication();
  const QDir guide(QStringLiteral(KELMOR_SOURCE_DIR "/docs"));
  for (const QString& chapter : guide.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString page = guide.filePath(chapter + "/index.html");
    if (!QFileInfo::exists(page)) continue;
    SCOPED_TRACE(chapter.toStdString());
    THelpWnd* help = THelpWnd::ShowPage(page);
    ASSERT_NE(help, nullptr);
    for (const int width : {820, 480}) {
      SCOPED_TRACE(width);
      help->resize(width, 600);
      QCoreApplication::processEvents();
      QTextBrowser* browser = help->Browser;
      const QAbstractTextDocumentLayout* layout = browser->document()->documentLayout();
      int pictures = 0;
      for (QTextBlock block = browser->document()->begin(); block.isValid();
           block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
          if (!it.fragment().charFormat().isImageFormat()) continue;
          ++pictures;
          EXPECT_EQ(block.text().trimmed(), QString(QChar::ObjectReplacementCharacter))
              << "text beside a picture: " << block.text().toStdString();
          EXPECT_LE(layout->blockBoundingRect(block).right(), browser->viewport()->width())
              << "a picture wider than the window";
        }
      }
      EXPECT_GT(pictures, 0);
    }
  }
  if (THelpWnd::Instance()) THelpWnd::Instance()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace kelmor
