// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_FONTS_RENDERING_H_
#define MYSLEMER_UI_FONTS_RENDERING_H_

namespace myslemer {

// How the program's glyphs are rendered, on every machine and whatever the
// person's font settings: grey antialiasing, slight hinting by the faces'
// own instructions (vertical only), no subpixel colours. The looks' fonts
// ask Qt for it (looks.cpp) and the platform's font machinery is told the
// same (font_system.h), as Qt asks both.
enum class Hinting { kNone, kSlight, kFull };

struct GlyphRendering {
  bool antialias;
  bool subpixel;
  Hinting hinting;
  bool autohint;
};

inline constexpr GlyphRendering kGlyphRendering{
    .antialias = true, .subpixel = false, .hinting = Hinting::kSlight, .autohint = false};

}  // namespace myslemer

#endif  // MYSLEMER_UI_FONTS_RENDERING_H_
