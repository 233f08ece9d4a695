// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/fonts/font_system.h"

namespace myslemer {

// Qt's FreeType engine draws here (the platform is started with it), from
// the faces LoadFaces hands it, and takes the rendering from each QFont's
// settings, which looks.cpp derives from kGlyphRendering: there is no
// machinery of the system's to configure or to keep out.
void UseOwnFontSystem() {}

}  // namespace myslemer
