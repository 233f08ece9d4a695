// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own font configuration, made from the machine's: which
// faces it holds, and that none of the person's font rules reach it.
#include "ui/kit/font_config.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QRawFont>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ui/kit/looks.h"

namespace myslemer {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

const FcChar8* FcText(const char* text) { return reinterpret_cast<const FcChar8*>(text); }

// The machine's configuration, with `person` (the body of a fontconfig
// file) on top, as a person's own fonts.conf is read. Its list of fonts is
// not made, as the program does not make it.
ConfigPtr Machine(const std::string& person = {}) {
  ConfigPtr config(FcInitLoadConfig());
  if (!config) return nullptr;
  if (!person.empty()) {
    const std::string document = "<fontconfig>" + person + "</fontconfig>";
    if (!FcConfigParseAndLoadFromMemory(config.get(), FcText(document.c_str()), FcTrue)) {
      return nullptr;
    }
  }
  return config;
}

std::string Text(const FcChar8* text) { return reinterpret_cast<const char*>(text); }

// Every face `config` lists, as "family weight slant width", the first
// family of each.
std::multiset<std::string> Faces(FcConfig* config) {
  const PatternPtr all(FcPatternCreate());
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr);
  const std::unique_ptr<FcFontSet, FontSetDeleter> listed(FcFontList(config, all.get(), objects));
  FcObjectSetDestroy(objects);
  std::multiset<std::string> faces;
  for (int i = 0; listed && i < listed->nfont; ++i) {
    FcChar8* family = nullptr;
    int weight = -1, slant = -1, width = -1;
    FcPatternGetString(listed->fonts[i], FC_FAMILY, 0, &family);
    FcPatternGetInteger(listed->fonts[i], FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(listed->fonts[i], FC_SLANT, 0, &slant);
    FcPatternGetInteger(listed->fonts[i], FC_WIDTH, 0, &width);
    faces.insert((family ? Text(family) : "?") + " " + std::to_string(weight) + " " +
                 std::to_string(slant) + " " + std::to_string(width));
  }
  return faces;
}

// What `config` answers for text in `family`, as Qt asks it: the family of
// the face, and how it is to be rendered.
struct Answer {
  std::string family;
  FcBool antialias = FcFalse;
  int hint_style = -1;
  int rgba = -1;
  FcBool autohint = FcTrue;
};

Answer Match(FcConfig* config, const char* family) {
  const PatternPtr pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, FcText(family));
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const PatternPtr match(FcFontMatch(config, pattern.get(), &result));
  Answer answer;
  if (!match) return answer;
  FcChar8* name = nullptr;
  if (FcPatternGetString(match.get(), FC_FAMILY, 0, &name) == FcResultMatch) {
    answer.family = Text(name);
  }
  FcPatternGetBool(match.get(), FC_ANTIALIAS, 0, &answer.antialias);
  FcPatternGetInteger(match.get(), FC_HINT_STYLE, 0, &answer.hint_style);
  FcPatternGetInteger(match.get(), FC_RGBA, 0, &answer.rgba);
  FcPatternGetBool(match.get(), FC_AUTOHINT, 0, &answer.autohint);
  return answer;
}

// A person's fontconfig that would change every face: an alias of the stock
// family, and rendering rules unlike the program's.
constexpr char kPersonsRules[] = R"(
<match target="pattern">
  <test name="family"><string>DejaVu Sans</string></test>
  <edit name="family" mode="assign" binding="strong"><string>DejaVu Serif</string></edit>
</match>
<match target="font">
  <edit name="antialias" mode="assign"><bool>false</bool></edit>
  <edit name="hintstyle" mode="assign"><const>hintfull</const></edit>
  <edit name="rgba" mode="assign"><const>rgb</const></edit>
  <edit name="autohint" mode="assign"><bool>true</bool></edit>
</match>)";

TEST(FontConfig, HoldsTheUprightRegularAndBoldFaceOfEveryFamilyDrawnAndNothingElse) {
  const ConfigPtr machine = Machine();
  ASSERT_TRUE(machine);
  const FoundFaces found = FindFaces(machine.get(), DrawnFamilies());
  EXPECT_EQ(MissingFontsMessage(found.missing), "")
      << "scripts/install-deps.sh installs the program's fonts";
  const ConfigPtr own = OwnConfiguration(machine.get(), found.faces);
  ASSERT_TRUE(own);
  std::multiset<std::string> expected;
  for (const FontFamily& family : DrawnFamilies()) {
    for (const int weight : {FC_WEIGHT_REGULAR, FC_WEIGHT_BOLD}) {
      expected.insert(std::string(family.family) + " " + std::to_string(weight) + " " +
                      std::to_string(FC_SLANT_ROMAN) + " " + std::to_string(FC_WIDTH_NORMAL));
    }
  }
  EXPECT_EQ(Faces(own.get()), expected);
}

TEST(FontConfig, NoAliasOrRenderingRuleOfThePersonsReachesIt) {
  const ConfigPtr machine = Machine(kPersonsRules);
  ASSERT_TRUE(machine);
  // Found by family alone, the faces are the program's all the same...
  const FoundFaces found = FindFaces(machine.get(), DrawnFamilies());
  ASSERT_EQ(MissingFontsMessage(found.missing), "");
  // ...though the person's rules are in force on the machine.
  ASSERT_TRUE(FcConfigBuildFonts(machine.get()));
  const Answer persons = Match(machine.get(), "DejaVu Sans");
  ASSERT_EQ(persons.family, "DejaVu Serif");
  ASSERT_EQ(persons.antialias, FcFalse);
  const ConfigPtr own = OwnConfiguration(machine.get(), found.faces);
  ASSERT_TRUE(own);
  const ConfigPtr plain = Machine();
  ASSERT_TRUE(plain);
  const ConfigPtr own_of_plain =
      OwnConfiguration(plain.get(), FindFaces(plain.get(), DrawnFamilies()).faces);
  ASSERT_TRUE(own_of_plain);
  EXPECT_EQ(Faces(own.get()), Faces(own_of_plain.get()));
  for (const FontFamily& family : DrawnFamilies()) {
    const Answer answer = Match(own.get(), family.family);
    EXPECT_EQ(answer.family, family.family);
    EXPECT_EQ(answer.antialias, FcTrue) << family.family;
    EXPECT_EQ(answer.hint_style, FC_HINT_SLIGHT) << family.family;
    EXPECT_EQ(answer.rgba, FC_RGBA_NONE) << family.family;
    EXPECT_EQ(answer.autohint, FcFalse) << family.family;
  }
}

TEST(FontConfig, NamesEveryFamilyThatLacksAFaceWithItsPackage) {
  const ConfigPtr machine = Machine();
  ASSERT_TRUE(machine);
  const FontFamily family = DrawnFamilies().front();
  const FoundFaces whole = FindFaces(machine.get(), std::span(&family, 1));
  ASSERT_EQ(whole.faces.size(), 2u);
  // A font folder with the family's regular face and not its bold one; the
  // folder has no cache yet, and fontconfig scans it as it always does.
  const QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const std::filesystem::path folder = scratch.filePath(QStringLiteral("fonts")).toStdString();
  const std::filesystem::path regular = whole.faces[0].file;
  std::filesystem::create_directory(folder);
  std::filesystem::create_symlink(regular, folder / regular.filename());
  const ConfigPtr without_bold(FcConfigCreate());
  const std::string document = "<fontconfig><dir>" + folder.string() + "</dir><cachedir>" +
                               scratch.filePath(QStringLiteral("cache")).toStdString() +
                               "</cachedir></fontconfig>";
  ASSERT_TRUE(FcConfigParseAndLoadFromMemory(without_bold.get(), FcText(document.c_str()), FcTrue));

  const FontFamily nowhere{"Мыслемер Nowhere Sans", "fonts-myslemer-nowhere"};
  const std::vector<FontFamily> families = {nowhere, family};
  const struct {
    FcConfig* config;
    std::vector<std::string> missing;
    std::size_t faces;
  } cases[] = {
      {machine.get(), {nowhere.family}, 2},
      {without_bold.get(), {nowhere.family, family.family}, 1},
  };
  for (const auto& c : cases) {
    const FoundFaces found = FindFaces(c.config, families);
    std::vector<std::string> missing;
    for (const FontFamily& lacking : found.missing) missing.push_back(lacking.family);
    EXPECT_EQ(missing, c.missing);
    EXPECT_EQ(found.faces.size(), c.faces);
  }
  EXPECT_EQ(MissingFontsMessage(FindFaces(without_bold.get(), families).missing),
            "myslemer: the font Мыслемер Nowhere Sans is not installed (package "
            "fonts-myslemer-nowhere); its texts are drawn in another font.\n"
            "myslemer: the font " +
                std::string(family.family) + " is not installed (package " + family.package +
                "); its texts are drawn in another font.\n");
}

TEST(FontConfig, QtListsOnlyTheProgramsFamilies) {
  // The tests' main made the own configuration current, as the program's
  // does; Qt adds its three generic names.
  const QStringList families = QFontDatabase::families();
  std::set<std::string> listed;
  for (const QString& family : families) listed.insert(family.toStdString());
  std::set<std::string> expected = {"Monospace", "Sans Serif", "Serif"};
  for (const FontFamily& family : DrawnFamilies()) expected.insert(family.family);
  EXPECT_EQ(listed, expected);
  for (const FontFamily& family : DrawnFamilies()) {
    for (const bool bold : {false, true}) {
      QFont font(QString::fromUtf8(family.family));
      font.setBold(bold);
      // The face itself, not the regular one made bold by Qt.
      const QRawFont face = QRawFont::fromFont(font);
      EXPECT_EQ(face.familyName().toStdString(), family.family);
      EXPECT_EQ(face.styleName().contains(QStringLiteral("Bold")), bold)
          << family.family << " " << face.styleName().toStdString();
    }
  }
}

}  // namespace
}  // namespace myslemer
