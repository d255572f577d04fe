/*
 * Links the grid buffer and the grids to Qt's clipboard. Reading goes through ClipboardText, whose
 * empty optional means that there is no text at all, as distinct from an empty text; the callers
 * pass it on for the table code to judge.
 */
#include "common/ui/system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "common/ui/user_dialogs.h"

namespace kelmor {

std::optional<std::string> ClipboardText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasText()) return std::nullopt;
  return data->text().toStdString();
}

void BufferToClipboard(const GridClipboard& buffer) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(buffer.BufferText()));
}

bool ClipboardToBuffer(QWidget* parent, GridClipboard& buffer) {
  if (buffer.ClipboardToBuffer(ClipboardText())) return true;
  Dialogs().Inform(parent, QStringLiteral("Kelmor"), QStringLiteral("Unknown format in clipboard"),
                   BoxKind::Warning);
  return false;
}

int PasteClipboardToGrid(int start_col, int start_row, StringGrid& grid) {
  // Four arguments select the overload that takes the text, not this function again.
  return kelmor::PasteClipboardToGrid(ClipboardText(), start_col, start_row, grid);
}

void CopyRangeToClipboard(const StringGrid& grid, GridRect range, GridClipboard& buffer) {
  buffer.BufferClear();
  buffer.CopyRangeToBuffer(grid, range);
  BufferToClipboard(buffer);
}

}  // namespace kelmor
