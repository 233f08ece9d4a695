// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_FONTS_FACES_H_
#define MYSLEMER_UI_FONTS_FACES_H_

#include <span>
#include <string>

namespace myslemer {

// The program's faces travel with it, compiled in as resources and handed to
// Qt from memory: its texts are drawn with the same glyphs on every machine,
// whatever fonts the machine has (none at all included) and whatever a
// person's font settings say, on Linux as on Windows. Nothing is looked up
// among the installed fonts. Liberation Sans and Liberation Mono 2.1.5
// stand in for the classic "MS Sans Serif" and "courier"; DejaVu Sans 2.37
// is the stock font (data/fonts, with their licences).

enum class Family {
  kLiberationMono,
  kLiberationSans,
  kDejaVuSans,
};

// One face compiled into the program.
struct CarriedFace {
  Family family;
  bool bold;
  const char* resource;  // its path among the program's resources
};

// The upright regular and bold face of each family.
std::span<const CarriedFace> CarriedFaces();

// The family's name, as its faces carry it.
const char* FamilyName(Family family);

// Hands `faces` to Qt's font database straight from the program's memory.
// Called once, after the QGuiApplication exists and before any text is
// drawn. Returns what went wrong, one line for each face that could not be
// read as a face of its family; empty when Qt has them all.
std::string LoadFaces(std::span<const CarriedFace> faces = CarriedFaces());

}  // namespace myslemer

#endif  // MYSLEMER_UI_FONTS_FACES_H_
