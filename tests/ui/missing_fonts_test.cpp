// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program on a machine without its fonts: the machine's font
// configuration with every family the windows draw with taken out. It says
// which packages are missing, and its texts are drawn in the faces the
// machine has, Cyrillic included, as they were before it had a font
// configuration of its own. A process of its own: the font configuration is
// chosen once, before the QApplication exists.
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
#include <string>

#include "support/offscreen_screen.h"
#include "ui/kit/looks.h"

namespace myslemer {
namespace {

// What the program said on standard error while it chose its fonts.
std::string said;

TEST(MissingFonts, SaysWhichPackageEachMissingFamilyComesIn) {
  for (const FontFamily& family : DrawnFamilies()) {
    EXPECT_NE(said.find(std::string("the font ") + family.family + " is not installed (package " +
                        family.package + ")"),
              std::string::npos)
        << said;
  }
}

TEST(MissingFonts, DrawsEveryTextInAFaceOfTheMachineWithCyrillic) {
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

// A font configuration of the machine's, less the program's families:
// the machine's own file, and every face of those families rejected.
std::string MachineWithoutTheProgramsFonts() {
  // The file fontconfig reads first, without loading it.
  FcConfig* scratch = FcConfigCreate();
  FcChar8* machine = FcConfigGetFilename(scratch, nullptr);
  std::string document = "<fontconfig><include>";
  document += reinterpret_cast<const char*>(machine);
  FcStrFree(machine);
  FcConfigDestroy(scratch);
  document += "</include><selectfont><rejectfont>";
  for (const FontFamily& family : DrawnFamilies()) {
    document += std::string("<pattern><patelt name=\"family\"><string>") + family.family +
                "</string></patelt></pattern>";
  }
  document += "</rejectfont></selectfont></fontconfig>\n";
  return document;
}

}  // namespace
}  // namespace myslemer

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  QTemporaryDir folder;
  myslemer::ChooseOffscreenScreen(folder, "S");
  const QString config = folder.filePath(QStringLiteral("fonts.conf"));
  std::ofstream(config.toStdString()) << myslemer::MachineWithoutTheProgramsFonts();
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
