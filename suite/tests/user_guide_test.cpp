// The user guide: the programs' help names it, and its pages lead nowhere broken.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <string>

#include "common/data/settings_file.h"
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

}  // namespace
}  // namespace kelmor
