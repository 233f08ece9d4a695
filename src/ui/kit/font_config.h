// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_KIT_FONT_CONFIG_H_
#define MYSLEMER_UI_KIT_FONT_CONFIG_H_

#include <fontconfig/fontconfig.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace myslemer {

// The program's own font configuration. Qt lists every face that fontconfig
// knows before it draws the first text, and asks fontconfig how to render
// each face it draws with. Made current before the QApplication exists, a
// configuration that holds only the faces the windows draw with spares the
// listing of the machine's other faces (thousands on a desktop), and leaves
// no alias, substitution or rendering rule of the person's to reach the
// text. The faces are found by family through the system's configuration,
// wherever a distribution keeps their files, and read from the system's
// caches of their folders: the own configuration scans and writes nothing.

// A family the windows draw with, and the package that installs it.
struct FontFamily {
  const char* family;
  const char* package;
};

// A configuration, released with its last reference.
struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;

// One face of a family: its file and its index in the file.
struct FontFace {
  std::string file;
  int index = 0;
};

// What the system's configuration holds of the families.
struct FoundFaces {
  std::vector<FontFace> faces;      // each family's upright regular and bold face
  std::vector<FontFamily> missing;  // the families of which one of them is not installed
};

// The upright regular and bold faces of normal width of `families` in the
// font folders of `system`, by family name alone: the first of each that
// fontconfig meets, reading the folders in its order. No alias,
// substitution or font selection rule of the configuration applies: they
// choose among a desktop's faces, and the program's are its own.
FoundFaces FindFaces(FcConfig* system, std::span<const FontFamily> families);

// A configuration that holds `faces` and nothing else, read from the caches
// of their folders that `system` names, with the program's rendering rules:
// grey antialiasing, slight hinting. Null when it could not be made to hold
// every one of them.
ConfigPtr OwnConfiguration(FcConfig* system, std::span<const FontFace> faces);

// What the program says on standard error when families are missing: one
// line each, with its package.
std::string MissingFontsMessage(std::span<const FontFamily> missing);

// Called before the QApplication exists: makes the own configuration of
// `families` current for the process, from the system's configuration.
// When a family is missing, says so on standard error and leaves Qt to the
// system's configuration, whose fallbacks draw the texts in another face.
// Returns whether the own configuration is current.
bool UseOwnFontConfiguration(std::span<const FontFamily> families);

}  // namespace myslemer

#endif  // MYSLEMER_UI_KIT_FONT_CONFIG_H_
