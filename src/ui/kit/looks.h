// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_KIT_LOOKS_H_
#define MYSLEMER_UI_KIT_LOOKS_H_

#include <QColor>
#include <QFont>
#include <QPalette>
#include <string>

namespace myslemer {

// Every colour the windows paint themselves, written once. Text drawn in no
// colour of its own has the system's window-text colour, which is the
// program's own (ProgramPalette), never the desktop's.
namespace color {
// The purple gradient behind the start and about windows, top row to bottom.
inline constexpr QRgb kGradientTop = qRgb(164, 164, 255);
inline constexpr QRgb kGradientBottom = qRgb(126, 4, 200);
// The start window's banner.
inline constexpr QRgb kBanner = qRgb(109, 3, 173);
// The quiz window and its pages.
inline constexpr QRgb kQuizPage = qRgb(159, 127, 239);
}  // namespace color

// The faces the program asks for by name. Each maps to a face the program
// carries (ui/fonts/faces.h), so the windows look the same on every machine.
enum class Face {
  kCourier,      // drawn in Liberation Mono
  kMsSansSerif,  // drawn in Liberation Sans, never below a 13-pixel cell
};

// A font requested by its character-cell height (ascent + descent) in
// pixels: the face at the largest whole pixel size whose cell is not higher.
struct FontSpec {
  Face face;
  int cell_height;
  bool bold = false;
};

QFont CellFont(const FontSpec& request);

// The colours of the light desktop the windows were drawn for, which every
// control draws with: light grey button faces, black texts, white edit
// boxes, a blue selection. Fixed, whatever the desktop's theme.
QPalette ProgramPalette();

// The system's stock font, the one a control given no font draws with: a
// fixed face at a fixed size, whatever fonts the person chose or has.
QFont StockFont();

// Called before the QApplication exists: keeps the desktop's theme out of
// the program (the platform theme and style that the environment names),
// and the machine's fonts and the person's font rules: the platform's font
// machinery holds only the faces the program carries (ui/fonts).
void KeepDesktopThemeOut();

// Sets up what every control relies on, right after the QApplication
// exists: the program's faces, the Fusion style, ProgramPalette and
// StockFont, so that colours, fonts and looks do not follow the desktop.
// Returns what went wrong when the program's faces could not be read, for
// the program to say and end: its texts cannot be drawn then.
[[nodiscard]] std::string ConfigureLooks();

}  // namespace myslemer

#endif  // MYSLEMER_UI_KIT_LOOKS_H_
