// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the font configuration of this machine as it would be with only
// the program's fonts installed, for the start-up benchmark to start the
// program under (FONTCONFIG_FILE): the machine's own configuration file,
// its rules and includes as they are, with its font folders replaced by the
// folders of the faces the program draws with. Prints how many faces the
// machine's configuration lists and how many the written one does.
//
//   its_own_fonts OUTPUT
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "ui/kit/font_config.h"
#include "ui/kit/looks.h"

namespace {

int FaceCount(FcConfig* config) {
  FcPattern* all = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
  FcFontSet* listed = FcFontList(config, all, objects);
  const int count = listed ? listed->nfont : 0;
  if (listed) FcFontSetDestroy(listed);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(all);
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  const myslemer::ConfigPtr machine(FcInitLoadConfigAndFonts());
  if (!machine) return 1;
  const myslemer::FoundFaces found = myslemer::FindFaces(machine.get(), myslemer::DrawnFamilies());
  if (!found.missing.empty()) {
    std::fputs(myslemer::MissingFontsMessage(found.missing).c_str(), stderr);
    return 1;
  }
  // The file fontconfig read first.
  const myslemer::ConfigPtr scratch(FcConfigCreate());
  FcChar8* file = FcConfigGetFilename(scratch.get(), nullptr);
  if (!file) return 1;
  std::ifstream in(reinterpret_cast<const char*>(file));
  FcStrFree(file);
  std::stringstream text;
  text << in.rdbuf();
  std::set<std::string> folders;
  for (const myslemer::FontFace& face : found.faces) {
    folders.insert(face.file.substr(0, face.file.rfind('/')));
  }
  std::string own_folders;
  for (const std::string& folder : folders) own_folders += "<dir>" + folder + "</dir>\n";
  std::string written =
      std::regex_replace(text.str(), std::regex(R"(<dir\b[^>]*>[^<]*</dir>)"), "");
  const std::size_t end = written.rfind("</fontconfig>");
  if (end == std::string::npos) return 1;
  written.insert(end, own_folders);
  std::ofstream(argv[1]) << written;

  const myslemer::ConfigPtr own(FcConfigCreate());
  if (!own || !FcConfigParseAndLoad(own.get(), reinterpret_cast<const FcChar8*>(argv[1]), FcTrue) ||
      !FcConfigBuildFonts(own.get())) {
    return 1;
  }
  std::printf("%d %d\n", FaceCount(machine.get()), FaceCount(own.get()));
  return 0;
}
