// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/font_config.h"

#include <cstdio>
#include <set>

namespace myslemer {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* objects) const { FcObjectSetDestroy(objects); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct StrListDeleter {
  void operator()(FcStrList* list) const { FcStrListDone(list); }
};

const char* Text(const FcChar8* text) { return reinterpret_cast<const char*>(text); }
const FcChar8* FcText(const char* text) { return reinterpret_cast<const FcChar8*>(text); }

// The weights of the faces the windows ask for: QFont::Normal and
// QFont::Bold.
constexpr int kWeights[] = {FC_WEIGHT_REGULAR, FC_WEIGHT_BOLD};

// `text` as XML character data.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// Glyphs are drawn as the program was drawn: grey antialiasing, slight
// hinting, no autohinter. Qt reads antialiasing and the autohinter from
// fontconfig's answer for each face; the looks' fonts pin the rest
// themselves (looks.cpp), and these rules answer the same.
constexpr char kRenderingRules[] = R"(<match target="font">
<edit name="antialias" mode="assign"><bool>true</bool></edit>
<edit name="hinting" mode="assign"><bool>true</bool></edit>
<edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
<edit name="autohint" mode="assign"><bool>false</bool></edit>
<edit name="rgba" mode="assign"><const>none</const></edit>
<edit name="lcdfilter" mode="assign"><const>lcdnone</const></edit>
</match>
)";

// The folder of a font file.
std::string FolderOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

// The number of faces `config` lists.
int FaceCount(FcConfig* config) {
  const std::unique_ptr<FcPattern, PatternDeleter> all(FcPatternCreate());
  const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FILE, nullptr));
  const std::unique_ptr<FcFontSet, FontSetDeleter> listed(
      FcFontList(config, all.get(), objects.get()));
  return listed ? listed->nfont : 0;
}

}  // namespace

FoundFaces FindFaces(FcConfig* system, std::span<const FontFamily> families) {
  FoundFaces found;
  const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
      FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, nullptr));
  for (const FontFamily& family : families) {
    const std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, FcText(family.family));
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern.get(), FC_WIDTH, FC_WIDTH_NORMAL);
    const std::unique_ptr<FcFontSet, FontSetDeleter> listed(
        FcFontList(system, pattern.get(), objects.get()));
    bool whole = true;
    for (const int weight : kWeights) {
      // The first face the configuration lists of this weight, where a
      // person has more than one copy.
      const FcPattern* face = nullptr;
      for (int i = 0; listed && i < listed->nfont && !face; ++i) {
        double face_weight = 0;
        if (FcPatternGetDouble(listed->fonts[i], FC_WEIGHT, 0, &face_weight) == FcResultMatch &&
            face_weight == weight) {
          face = listed->fonts[i];
        }
      }
      FcChar8* file = nullptr;
      if (!face || FcPatternGetString(face, FC_FILE, 0, &file) != FcResultMatch) {
        whole = false;
        continue;
      }
      int index = 0;
      FcPatternGetInteger(face, FC_INDEX, 0, &index);
      found.faces.push_back({Text(file), index});
    }
    if (!whole) found.missing.push_back(family);
  }
  return found;
}

ConfigPtr OwnConfiguration(FcConfig* system, std::span<const FontFace> faces) {
  // The system's cache folders, where the system's configuration has just
  // read the caches of the faces' folders (and renewed one that was out of
  // date, as it always does): read again, they spare every scan.
  std::string document = "<fontconfig>\n";
  if (const std::unique_ptr<FcStrList, StrListDeleter> caches(FcConfigGetCacheDirs(system));
      caches) {
    while (const FcChar8* folder = FcStrListNext(caches.get())) {
      document += "<cachedir>" + Escaped(Text(folder)) + "</cachedir>\n";
    }
  }
  // The faces' folders, of which only the faces themselves are taken.
  std::set<std::string> folders;
  std::string accepted;
  for (const FontFace& face : faces) {
    folders.insert(FolderOf(face.file));
    accepted += "<pattern><patelt name=\"file\"><string>" + Escaped(face.file) +
                "</string></patelt><patelt name=\"index\"><int>" + std::to_string(face.index) +
                "</int></patelt></pattern>\n";
  }
  for (const std::string& folder : folders) document += "<dir>" + Escaped(folder) + "</dir>\n";
  document += "<selectfont>\n<acceptfont>\n" + accepted +
              "</acceptfont>\n<rejectfont><pattern/></rejectfont>\n</selectfont>\n";
  document += kRenderingRules;
  document += "</fontconfig>\n";

  ConfigPtr own(FcConfigCreate());
  if (!own || !FcConfigParseAndLoadFromMemory(own.get(), FcText(document.c_str()), FcTrue)) {
    return nullptr;
  }
  // Its faces never change while the program runs: fontconfig is not to
  // look for newer fonts and put the system's configuration back.
  FcConfigSetRescanInterval(own.get(), 0);
  if (!FcConfigBuildFonts(own.get())) return nullptr;
  if (FaceCount(own.get()) != static_cast<int>(faces.size())) return nullptr;
  return own;
}

std::string MissingFontsMessage(std::span<const FontFamily> missing) {
  std::string message;
  for (const FontFamily& family : missing) {
    message += std::string("myslemer: the font ") + family.family + " is not installed (package " +
               family.package + "); its texts are drawn in another font.\n";
  }
  return message;
}

bool UseOwnFontConfiguration(std::span<const FontFamily> families) {
  // The system's configuration with its fonts, only to find the faces: its
  // rules and font list are dropped once the faces are known.
  const ConfigPtr system(FcInitLoadConfigAndFonts());
  if (!system) return false;
  const FoundFaces found = FindFaces(system.get(), families);
  if (!found.missing.empty()) std::fputs(MissingFontsMessage(found.missing).c_str(), stderr);
  const ConfigPtr own =
      found.missing.empty() ? OwnConfiguration(system.get(), found.faces) : nullptr;
  // FcConfigSetCurrent holds a reference of its own, which Qt's font
  // database drops when it goes. Without the own configuration, the
  // system's is the one Qt would load itself: it is not loaded twice.
  if (own) return FcConfigSetCurrent(own.get()) != FcFalse;
  FcConfigSetCurrent(system.get());
  return false;
}

}  // namespace myslemer
