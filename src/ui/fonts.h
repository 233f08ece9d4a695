// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_FONTS_H_
#define MYSLEMER_UI_FONTS_H_

#include <QFont>

namespace myslemer {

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

#endif  // MYSLEMER_UI_FONTS_H_
