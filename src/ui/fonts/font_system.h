// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_FONTS_FONT_SYSTEM_H_
#define MYSLEMER_UI_FONTS_FONT_SYSTEM_H_

namespace myslemer {

// Called before the QGuiApplication exists: the platform's font machinery,
// which Qt asks for faces and for how to render them, is to hold the
// program's faces alone (LoadFaces brings them) and to render them as
// kGlyphRendering says, reading and writing nothing of the machine's. One
// implementation per platform, chosen by the build.
void UseOwnFontSystem();

}  // namespace myslemer

#endif  // MYSLEMER_UI_FONTS_FONT_SYSTEM_H_
