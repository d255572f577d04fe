// Whether a chart reads, judged from the texts the renderer placed: no two share more
// than a pixel both ways, and none reaches beyond the picture.
#pragma once

#include <QRect>
#include <QSize>
#include <string>
#include <vector>

#include "common/chart/chart_renderer.h"

namespace kelmor::testing {

// One line per fault; empty when the picture reads.
inline std::string TextFaults(const std::vector<PlacedText>& texts, const QSize& picture) {
  std::string faults;
  auto name = [](const PlacedText& t) { return "\"" + t.Text.toStdString() + "\""; };
  for (size_t i = 0; i < texts.size(); ++i) {
    if (!QRect(QPoint(0, 0), picture).contains(texts[i].Box))
      faults += name(texts[i]) + " leaves the picture\n";
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const QRect both = texts[i].Box & texts[j].Box;
      if (both.width() > 1 && both.height() > 1)
        faults += name(texts[i]) + " overlaps " + name(texts[j]) + "\n";
    }
  }
  return faults;
}

}  // namespace kelmor::testing
