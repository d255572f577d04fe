// The settings engine's placement, font and grid-layout records applied to Qt widgets
// and read back from them. Colours stay BGR integers in files (red in the low byte);
// ColorFromBgr and BgrFromColor are the one place where they meet QColor.
#pragma once

#include <QColor>
#include <QFont>
#include <cstdint>
#include <string_view>

#include "common/data/settings_file.h"

class QTableView;
class QWidget;

namespace kelmor {

// An invalid QColor for values that name no plain colour (system colours, high byte set).
QColor ColorFromBgr(int32_t bgr);
int32_t BgrFromColor(const QColor& color);

// Position [px] of the window frame, size of its client area, the section name from
// objectName().
FormPlacement PlacementOf(const QWidget& form);
void ApplyPlacement(QWidget& form, const FormPlacement& placement);

FontSettings FontSettingsOf(const QFont& font, const QColor& color);
// Name and size only when given; the colour only when it is a plain colour.
void ApplyFontSettings(const FontSettings& settings, QFont& font, QColor& color);

GridLayout GridLayoutOf(const QTableView& grid);
void ApplyGridLayout(QTableView& grid, const GridLayout& layout);

// The engine's readers and writers on widgets; Section empty means the widget's
// objectName(). The placement is bounded by the size of the widget's screen. A font's
// colour is the widget's text colour.
void WriteFormPlacement(SettingsFile& settings, const QWidget& form, std::string_view section = {});
void ReadFormPlacement(SettingsFile& settings, QWidget& form, std::string_view section = {});
void WriteFont(SettingsFile& settings, const QWidget& widget, std::string_view section);
void ReadFont(SettingsFile& settings, QWidget& widget, std::string_view section);
void WriteGridLayout(SettingsFile& settings, const QTableView& grid, std::string_view section = {});
void ReadGridLayout(SettingsFile& settings, QTableView& grid, std::string_view section = {});

}  // namespace kelmor
