// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program on a machine without its fonts: a font configuration of the
// machine's font folders that hold faces with Cyrillic and none of the
// program's. It says which packages are missing, and its texts are drawn in
// the faces the machine has, Cyrillic included, as they were before it had
// a font configuration of its own. A process of its own: the font
// configuration is chosen once, before the QApplication exists.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/offscreen_screen.h"
#include "ui/kit/font_config.h"
#include "ui/kit/looks.h"

namespace myslemer {
namespace {

// What the program said on standard error while it chose its fonts.
std::string said;

// Why the tests cannot run here; empty where they can.
std::string cannot_run;

TEST(MissingFonts, SaysWhichPackageEachMissingFamilyComesIn) {
  if (!cannot_run.empty()) GTEST_SKIP() << cannot_run;
  for (const FontFamily& family : DrawnFamilies()) {
    EXPECT_NE(said.find(std::string("the font ") + family.family + " is not installed (package " +
                        family.package + ")"),
              std::string::npos)
        << said;
  }
}

TEST(MissingFonts, DrawsEveryTextInAFaceOfTheMachineWithCyrillic) {
  if (!cannot_run.empty()) GTEST_SKIP() << cannot_run;
  // The machine's faces are all there, as Qt lists them without the
  // program's own configuration.
  EXPECT_GT(QFontDatabase::families().size(), 3);
  const QString text = QString::fromUtf8("ГЕНИЙ ИЛИ ИДИОТ? Количество ошибок: 19. Выход");
  const FontSpec requests[] = {{Face::kCourier, 60, true}, {Face::kMsSansSerif, 13, false}};
  for (const QFont& font : {CellFont(requests[0]), CellFont(requests[1]), StockFont()}) {
    EXPECT_NE(QFontInfo(font).family(), font.family()) << "the family is there after all";
    const QFontMetrics metrics(font);
    for (const QChar c : text) {
      EXPECT_TRUE(metrics.inFont(c)) << font.family().toStdString() << ": U+" << std::hex
                                     << int{c.unicode()} << " would be a box";
    }
  }
}

// The configuration described above; empty where the machine has no face
// with Cyrillic besides the program's.
std::string MachineWithoutTheProgramsFonts() {
  const ConfigPtr machine(FcInitLoadConfigAndFonts());
  if (!machine) return {};
  std::vector<std::string> own_folders;
  for (const FontFace& face : FindFaces(machine.get(), DrawnFamilies()).faces) {
    own_folders.push_back(face.file.substr(0, face.file.rfind('/')));
  }
  // A folder that holds the program's faces or folders of them is left out.
  const auto holds_own = [&](const std::string& folder) {
    for (const std::string& own : own_folders) {
      if (own == folder || own.rfind(folder + '/', 0) == 0) return true;
    }
    return false;
  };
  FcPattern* cyrillic = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=ru"));
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* faces = FcFontList(machine.get(), cyrillic, objects);
  std::set<std::string> folders;
  for (int i = 0; faces && i < faces->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(faces->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    const std::string path = reinterpret_cast<const char*>(file);
    const std::string folder = path.substr(0, path.rfind('/'));
    if (!holds_own(folder)) folders.insert(folder);
  }
  if (faces) FcFontSetDestroy(faces);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(cyrillic);
  if (folders.empty()) return {};
  std::string document = "<fontconfig>";
  for (const std::string& folder : folders) document += "<dir>" + folder + "</dir>";
  FcStrList* caches = FcConfigGetCacheDirs(machine.get());
  while (const FcChar8* cache = FcStrListNext(caches)) {
    document += std::string("<cachedir>") + reinterpret_cast<const char*>(cache) + "</cachedir>";
  }
  FcStrListDone(caches);
  return document + "</fontconfig>\n";
}

}  // namespace
}  // namespace myslemer

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  QTemporaryDir folder;
  myslemer::ChooseOffscreenScreen(folder, "S");
  const std::string without = myslemer::MachineWithoutTheProgramsFonts();
  if (without.empty()) {
    myslemer::cannot_run = "the machine has no face with Cyrillic besides the program's";
  }
  const QString config = folder.filePath(QStringLiteral("fonts.conf"));
  std::ofstream(config.toStdString()) << without;
  setenv("FONTCONFIG_FILE", config.toLocal8Bit().constData(), 1);
  // Standard error into a file while the program chooses its fonts.
  std::FILE* err = std::tmpfile();
  const int saved = dup(STDERR_FILENO);
  std::fflush(stderr);
  dup2(fileno(err), STDERR_FILENO);
  myslemer::KeepDesktopThemeOut();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::rewind(err);
  for (int c; (c = std::fgetc(err)) != EOF;) myslemer::said += static_cast<char>(c);
  std::fclose(err);
  std::fputs(myslemer::said.c_str(), stderr);

  QApplication application(argc, argv);
  myslemer::ConfigureLooks();
  return RUN_ALL_TESTS();
}
