// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The faces the program carries, as the tests' main has loaded them the way
// the program does: what Qt and fontconfig hold of them, how fontconfig
// renders them, and what becomes of a face that cannot be read.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>
#include <memory>
#include <set>
#include <string>

#include "core/question_bank.h"
#include "ui/fonts/faces.h"
#include "ui/fonts/rendering.h"
#include "ui/kit/looks.h"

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

TEST(CarriedFaces, QtHasEachFaceItselfAndNoOtherFamily) {
  std::set<std::string> listed;
  for (const QString& family : QFontDatabase::families()) listed.insert(family.toStdString());
  // Qt adds its three generic names to what the platform lists.
  std::set<std::string> expected = {"Monospace", "Sans Serif", "Serif"};
  for (const CarriedFace& face : CarriedFaces()) expected.insert(FamilyName(face.family));
  EXPECT_EQ(listed, expected);
  for (const CarriedFace& face : CarriedFaces()) {
    QFont font(QString::fromLatin1(FamilyName(face.family)));
    font.setBold(face.bold);
    // The face itself, not the regular one made bold by Qt.
    const QRawFont raw = QRawFont::fromFont(font);
    EXPECT_EQ(raw.familyName().toStdString(), FamilyName(face.family));
    EXPECT_EQ(raw.styleName().contains(QStringLiteral("Bold")), face.bold)
        << face.resource << " is drawn as " << raw.styleName().toStdString();
  }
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

TEST(CarriedFaces, DrawEveryCharacterOfTheProgramsTexts) {
  // The questions hold every letter the windows show but the banner's and
  // the verdicts', which the fixed line adds.
  QString texts = QString::fromUtf8("ГЕНИЙ ИЛИ ИДИОТ ёЁ «»—…№ 0123456789 E-mail: HP: README");
  for (int k = 1; k <= QuestionBank::QuestionCount(); ++k) {
    const Question& question = QuestionBank::QuestionAt(k);
    texts += QString::fromUtf8(question.text.data(), static_cast<qsizetype>(question.text.size()));
    for (const std::string_view option : question.options) {
      texts += QString::fromUtf8(option.data(), static_cast<qsizetype>(option.size()));
    }
  }
  const QFont fonts[] = {CellFont({Face::kCourier, 60, true}), CellFont({Face::kCourier, 17}),
                         CellFont({Face::kMsSansSerif, 13}),
                         CellFont({Face::kMsSansSerif, 21, true}), StockFont()};
  for (const QFont& font : fonts) {
    const QFontMetrics metrics(font);
    for (const QChar c : texts) {
      if (c.isSpace()) continue;
      EXPECT_TRUE(metrics.inFontUcs4(c.unicode()))
          << QString(c).toStdString() << " is not in " << font.family().toStdString();
    }
  }
}

TEST(CarriedFaces, AFaceThatCannotBeReadIsNamedAndLeftOut) {
  const int families_before = static_cast<int>(QFontDatabase::families().size());
  const struct {
    CarriedFace face;
    const char* named;
  } cases[] = {
      // Not among the program's resources.
      {{Family::kLiberationSans, false, ":/fonts/Nowhere.ttf"},
       "Liberation Sans (:/fonts/Nowhere.ttf)"},
      // Not a face at all: this very test's source.
      {{Family::kDejaVuSans, true, ":/test/fonts_test.cpp"},
       "DejaVu Sans Bold (:/test/fonts_test.cpp)"},
      // A face, of another family than the one it stands for.
      {{Family::kDejaVuSans, false, ":/fonts/LiberationMono-Bold.ttf"},
       "DejaVu Sans (:/fonts/LiberationMono-Bold.ttf)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoadFaces(std::span(&c.face, 1)),
              std::string("myslemer: the program's font ") + c.named +
                  " could not be read; the program is damaged and cannot draw its texts.\n");
  }
  EXPECT_EQ(static_cast<int>(QFontDatabase::families().size()), families_before);
  EXPECT_EQ(Faces(FcConfigGetCurrent(), FcSetApplication).size(), CarriedFaces().size());
}

}  // namespace
}  // namespace myslemer
