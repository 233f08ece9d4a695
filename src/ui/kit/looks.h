// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_KIT_LOOKS_H_
#define MYSLEMER_UI_KIT_LOOKS_H_

#include <QColor>
#include <QFont>

namespace myslemer {

// Every colour the windows paint themselves, written once. Text drawn in no
// colour of its own has the system's window-text colour.
namespace color {
// The purple gradient behind the start and about windows, top row to bottom.
inline constexpr QRgb kGradientTop = qRgb(164, 164, 255);
inline constexpr QRgb kGradientBottom = qRgb(126, 4, 200);
// The start window's banner.
inline constexpr QRgb kBanner = qRgb(109, 3, 173);
// The quiz window and its pages.
inline constexpr QRgb kQuizPage = qRgb(159, 127, 239);
}  // namespace color

// The faces the program asks for by name. Each maps to a font installed
// with the program, so the windows look the same on every machine.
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

// Sets up what every control relies on: the Fusion style with its own
// palette, so that colours and looks do not follow the desktop's theme. A
// control given no font keeps the platform's default font.
void ConfigureLooks();

}  // namespace myslemer

#endif  // MYSLEMER_UI_KIT_LOOKS_H_
