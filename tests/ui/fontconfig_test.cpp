// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Fontconfig as the program leaves it on Linux: its own configuration, with
// the carried faces alone and the program's rendering rules.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QStringList>
#include <memory>
#include <set>
#include <string>

#include "ui/fonts/faces.h"
#include "ui/fonts/rendering.h"

namespace myslemer {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
struct StrListDeleter {
  void operator()(FcStrList* list) const { FcStrListDone(list); }
};

std::string Text(const FcChar8* text) { return reinterpret_cast<const char*>(text); }

// The strings of a fontconfig list, which it hands over to be released.
std::set<std::string> Strings(FcStrList* list) {
  const std::unique_ptr<FcStrList, StrListDeleter> owned(list);
  std::set<std::string> strings;
  while (const FcChar8* string = owned ? FcStrListNext(owned.get()) : nullptr) {
    strings.insert(Text(string));
  }
  return strings;
}

// Every face of a set of `config`, as "family weight".
std::multiset<std::string> Faces(FcConfig* config, FcSetName set_name) {
  std::multiset<std::string> faces;
  const FcFontSet* set = FcConfigGetFonts(config, set_name);
  for (int i = 0; set && i < set->nfont; ++i) {
    FcChar8* family = nullptr;
    int weight = -1;
    FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family);
    FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &weight);
    faces.insert((family ? Text(family) : "?") + " " + std::to_string(weight));
  }
  return faces;
}

std::multiset<std::string> CarriedFaceNames() {
  std::multiset<std::string> names;
  for (const CarriedFace& face : CarriedFaces()) {
    names.insert(std::string(FamilyName(face.family)) + " " +
                 std::to_string(face.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR));
  }
  return names;
}

TEST(CarriedFaces, QtListsNoOtherFamily) {
  std::set<std::string> listed;
  for (const QString& family : QFontDatabase::families()) listed.insert(family.toStdString());
  // Qt adds its three generic names to what fontconfig lists.
  std::set<std::string> expected = {"Monospace", "Sans Serif", "Serif"};
  for (const CarriedFace& face : CarriedFaces()) expected.insert(FamilyName(face.family));
  EXPECT_EQ(listed, expected);
}

TEST(CarriedFaces, FontconfigHoldsThemAloneAndReadsNothingOfTheMachine) {
  FcConfig* current = FcConfigGetCurrent();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(Faces(current, FcSetApplication), CarriedFaceNames());
  EXPECT_EQ(Faces(current, FcSetSystem), std::multiset<std::string>());
  // No configuration file was read, and no font or cache folder is named:
  // fontconfig neither scans nor writes.
  EXPECT_EQ(Strings(FcConfigGetConfigFiles(current)), std::set<std::string>());
  EXPECT_EQ(Strings(FcConfigGetFontDirs(current)), std::set<std::string>());
  EXPECT_EQ(Strings(FcConfigGetCacheDirs(current)), std::set<std::string>());
  EXPECT_EQ(FcConfigGetRescanInterval(current), 0);
}

TEST(CarriedFaces, FontconfigRendersThemAsTheProgramDoes) {
  for (const CarriedFace& face : CarriedFaces()) {
    // What Qt asks fontconfig for each face it draws with.
    const PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(FamilyName(face.family)));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, face.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    ASSERT_TRUE(match) << face.resource;
    FcBool antialias = !kGlyphRendering.antialias;
    FcBool autohint = !kGlyphRendering.autohint;
    int hint_style = -1;
    int rgba = -1;
    FcPatternGetBool(match.get(), FC_ANTIALIAS, 0, &antialias);
    FcPatternGetBool(match.get(), FC_AUTOHINT, 0, &autohint);
    FcPatternGetInteger(match.get(), FC_HINT_STYLE, 0, &hint_style);
    FcPatternGetInteger(match.get(), FC_RGBA, 0, &rgba);
    EXPECT_EQ(antialias != FcFalse, kGlyphRendering.antialias) << face.resource;
    EXPECT_EQ(autohint != FcFalse, kGlyphRendering.autohint) << face.resource;
    EXPECT_EQ(hint_style, FC_HINT_SLIGHT) << face.resource;
    EXPECT_EQ(rgba, FC_RGBA_NONE) << face.resource;
  }
}

}  // namespace
}  // namespace myslemer
