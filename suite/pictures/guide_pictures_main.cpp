// The pictures of the user guide: starts the programs in this process, walks each main
// road as a user would and saves the windows as PNG files into the folder given as the
// first argument. Run by tools/make-guide-pictures.sh under a virtual display.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cstdio>

#include "common/ui/program_shell.h"
#include "suite/pictures/guide_pictures.h"

namespace kelmor {

namespace {

QDir out_folder;
int failures = 0;
// The copies of the examples, removed when the pictures are made.
QTemporaryDir* examples = nullptr;

void SaveImage(const QImage& image, const char* name) {
  const QString file = out_folder.filePath(QString::fromLatin1(name) + ".png");
  if (image.isNull() || !image.save(file)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    ++failures;
    return;
  }
  std::printf("%s\n", qPrintable(file));
}

}  // namespace

void Settle() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::processEvents();
    QTest::qWait(50);
  }
}

void Save(QWidget* window, const char* name) {
  Settle();
  SaveImage(window->grab().toImage(), name);
}

QString ExampleCopy(const char* name) {
  const QString source = QStringLiteral(KELMOR_SOURCE_DIR "/examples/") + QString::fromLatin1(name);
  const QString copy = examples->filePath(QString::fromLatin1(name));
  QFile::remove(copy);
  if (!QFile::copy(source, copy)) {
    std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
    ++failures;
  }
  QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
  return copy;
}

}  // namespace kelmor

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kelmor_guide_pictures FOLDER\n");
    return 64;
  }
  kelmor::ProgramShell shell(argc, argv);
  kelmor::out_folder = QDir(QString::fromLocal8Bit(argv[1]));
  if (!kelmor::out_folder.mkpath(".")) return 1;
  QTemporaryDir examples;
  kelmor::examples = &examples;
  kelmor::BrantelPictures();
  kelmor::TavrixPictures();
  kelmor::ZentrovPictures();
  kelmor::VindralPictures();
  kelmor::RidoveroPictures();
  kelmor::MorvanePictures();
  return kelmor::failures == 0 ? 0 : 1;
}
