/*
 * Moves window placement, font and column widths between Qt widgets and the plain records that
 * SettingsFile reads and writes. Writing takes a record from the widget and hands it on. Reading
 * first fills the record from the widget too, lets SettingsFile change it and then applies it, so
 * the widget's present state serves as the starting values.
 */
#include "common/ui/widget_settings.h"

#include <QHeaderView>
#include <QPalette>
#include <QScreen>
#include <QTableView>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace kelmor {

// Red sits in the low byte: 0x0080FF gives red 255, green 128, blue 0. The value is tested as
// unsigned, so a negative one such as -1 has its high byte set and gives the invalid colour.
QColor ColorFromBgr(int32_t bgr) {
  const auto bits = static_cast<uint32_t>(bgr);
  if (bits & 0xFF000000u) return {};
  return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                static_cast<int>((bits >> 16) & 0xFF));
}

// The reverse of ColorFromBgr: red 255, green 128, blue 0 become 0x0080FF, or 33023. Alpha is
// dropped and the high byte stays 0, so ColorFromBgr accepts the result.
int32_t BgrFromColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  return static_cast<int32_t>(static_cast<uint32_t>(rgb.red()) |
                              static_cast<uint32_t>(rgb.green()) << 8 |
                              static_cast<uint32_t>(rgb.blue()) << 16);
}

FormPlacement PlacementOf(const QWidget& form) {
  FormPlacement placement;
  placement.Name = form.objectName().toStdString();
  placement.Maximized = form.isMaximized();
  placement.Left = form.x();
  placement.Top = form.y();
  placement.Width = form.width();
  placement.Height = form.height();
  return placement;
}

// A maximised placement sets only the window state; its position and size are not applied.
// Otherwise the maximised state is removed first, because move and resize are meant for a window
// in its normal state.
void ApplyPlacement(QWidget& form, const FormPlacement& placement) {
  if (placement.Maximized) {
    form.setWindowState(form.windowState() | Qt::WindowMaximized);
    return;
  }
  form.setWindowState(form.windowState() & ~Qt::WindowMaximized);
  form.move(placement.Left, placement.Top);
  // A size counts only when both sides are positive; otherwise the form keeps its own. The
  // position has no such test, since negative coordinates are valid on a screen left of or above
  // the main one.
  if (placement.Width > 0 && placement.Height > 0) form.resize(placement.Width, placement.Height);
}

// Qt gives a point size of -1 for a font set in pixels, which selects the second branch: 12 pixels
// become -12. Fractions of a point are rounded, so 10.5 points are stored as 11.
FontSettings FontSettingsOf(const QFont& font, const QColor& color) {
  FontSettings settings;
  settings.Name = font.family().toStdString();
  // Files hold points; a font set in pixels goes in as a negative size, as Windows did.
  settings.Size =
      font.pointSizeF() > 0 ? static_cast<int>(std::lround(font.pointSizeF())) : -font.pixelSize();
  settings.Color = BgrFromColor(color);
  settings.Bold = font.bold();
  settings.Italic = font.italic();
  settings.Underline = font.underline();
  settings.StrikeOut = font.strikeOut();
  return settings;
}

void ApplyFontSettings(const FontSettings& settings, QFont& font, QColor& color) {
  if (!settings.Name.empty()) font.setFamily(QString::fromStdString(settings.Name));
  // A size of 0 matches neither line and leaves the font's size alone; -12 sets 12 pixels.
  if (settings.Size > 0) font.setPointSize(settings.Size);
  if (settings.Size < 0) font.setPixelSize(-settings.Size);
  font.setBold(settings.Bold);
  font.setItalic(settings.Italic);
  font.setUnderline(settings.Underline);
  font.setStrikeOut(settings.StrikeOut);
  if (QColor plain = ColorFromBgr(settings.Color); plain.isValid()) color = plain;
}

GridLayout GridLayoutOf(const QTableView& grid) {
  GridLayout layout;
  layout.Name = grid.objectName().toStdString();
  // A view without a model has no columns to record, and the layout then holds only the row
  // height.
  const int columns = grid.model() ? grid.model()->columnCount() : 0;
  for (int column = 0; column < columns; ++column)
    layout.ColWidths.push_back(grid.columnWidth(column));
  layout.DefaultRowHeight = grid.verticalHeader()->defaultSectionSize();
  return layout;
}

void ApplyGridLayout(QTableView& grid, const GridLayout& layout) {
  const int columns = grid.model() ? grid.model()->columnCount() : 0;
  // The saved widths and the present columns may differ in number. With five widths and three
  // columns the last two widths are ignored; with three widths and five columns the last two
  // columns keep their width.
  const int count = std::min(columns, static_cast<int>(layout.ColWidths.size()));
  for (int column = 0; column < count; ++column)
    grid.setColumnWidth(column, layout.ColWidths[static_cast<size_t>(column)]);
  if (layout.DefaultRowHeight > 0)
    grid.verticalHeader()->setDefaultSectionSize(layout.DefaultRowHeight);
}

void WriteFormPlacement(SettingsFile& settings, const QWidget& form, std::string_view section) {
  settings.WriteFormPlacement(PlacementOf(form), section);
}

void ReadFormPlacement(SettingsFile& settings, QWidget& form, std::string_view section) {
  FormPlacement placement = PlacementOf(form);
  const QScreen* screen = form.screen();
  // The fallback size stands in when the form has no screen, so the reader still gets bounds.
  const QSize size = screen ? screen->geometry().size() : QSize(1024, 768);
  settings.ReadFormPlacement(placement, section, size.width(), size.height());
  ApplyPlacement(form, placement);
}

void WriteFont(SettingsFile& settings, const QWidget& widget, std::string_view section) {
  settings.WriteFont(FontSettingsOf(widget.font(), widget.palette().color(QPalette::Text)),
                     section);
}

void ReadFont(SettingsFile& settings, QWidget& widget, std::string_view section) {
  QPalette palette = widget.palette();
  QColor color = palette.color(QPalette::Text);
  // The widget's own text colour goes in first, and ApplyFontSettings replaces it only by a plain
  // colour. A system colour in the record therefore leaves the text as it was.
  FontSettings font_settings = FontSettingsOf(widget.font(), color);
  settings.ReadFont(font_settings, section);
  QFont font = widget.font();
  ApplyFontSettings(font_settings, font, color);
  widget.setFont(font);
  // Entry fields draw with Text and labels with WindowText, so both roles are set for the colour
  // to show on either kind of widget.
  palette.setColor(QPalette::Text, color);
  palette.setColor(QPalette::WindowText, color);
  widget.setPalette(palette);
}

void WriteGridLayout(SettingsFile& settings, const QTableView& grid, std::string_view section) {
  settings.WriteGridLayout(GridLayoutOf(grid), section);
}

void ReadGridLayout(SettingsFile& settings, QTableView& grid, std::string_view section) {
  GridLayout layout = GridLayoutOf(grid);
  settings.ReadGridLayout(layout, section);
  ApplyGridLayout(grid, layout);
}

}  // namespace kelmor
