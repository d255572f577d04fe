// What a long text from a document costs a window: an MDI child (as a phase window is)
// titled with the text, shown and resized, with its events processed. The title is cut to
// kDisplayTextLimit characters first, as the programs do; the uncut text of 16 KB is
// there for comparison (a megabyte uncut took over a minute). Run by hand, offscreen:
//   QT_QPA_PLATFORM=offscreen build/bin/document_title_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <string>

#include "common/data/text_tools.h"

namespace kelmor {
namespace {

void BM_PhaseWindowTitle(benchmark::State& state) {
  const std::string description(static_cast<size_t>(state.range(0)), 'x');
  const bool cut = state.range(1) != 0;
  QMdiArea area;
  area.resize(800, 600);
  area.show();
  for (auto _ : state) {
    auto* window = area.addSubWindow(new QPlainTextEdit);
    const std::string title = cut ? OneLineForDisplay(description) : description;
    window->setWindowTitle(QString::fromStdString(title));
    window->show();
    for (int size = 200; size <= 400; size += 50) {
      window->resize(size, size);
      QApplication::processEvents();
    }
    delete window;
    QApplication::processEvents();
  }
}
BENCHMARK(BM_PhaseWindowTitle)
    ->Args({1 << 20, 1})
    ->Args({50 << 20, 1})
    ->Args({1 << 14, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelmor

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
