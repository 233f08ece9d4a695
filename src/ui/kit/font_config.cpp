// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/font_config.h"

#include <cstdio>
#include <iterator>
#include <optional>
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

// The index in `families` of a family of `face`, or families.size().
std::size_t FamilyOf(const FcPattern* face, std::span<const FontFamily> families) {
  FcChar8* name = nullptr;
  for (int n = 0; FcPatternGetString(face, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
    for (std::size_t f = 0; f < families.size(); ++f) {
      if (FcStrCmpIgnoreCase(name, FcText(families[f].family)) == 0) return f;
    }
  }
  return families.size();
}

}  // namespace

FoundFaces FindFaces(FcConfig* system, std::span<const FontFamily> families) {
  // One slot for each face sought, family by family, in the order of
  // kWeights; the first face fontconfig meets of each is taken.
  const std::size_t weights = std::size(kWeights);
  std::vector<std::optional<FontFace>> slots(families.size() * weights);
  std::size_t open = slots.size();
  const auto take = [&](const FcPattern* face) {
    // Most faces are of other families: the family is asked first.
    const std::size_t f = FamilyOf(face, families);
    double weight = 0;
    int slant = -1;
    int width = -1;
    FcChar8* file = nullptr;
    if (f == families.size() || FcPatternGetDouble(face, FC_WEIGHT, 0, &weight) != FcResultMatch ||
        FcPatternGetInteger(face, FC_SLANT, 0, &slant) != FcResultMatch ||
        slant != FC_SLANT_ROMAN ||
        FcPatternGetInteger(face, FC_WIDTH, 0, &width) != FcResultMatch ||
        width != FC_WIDTH_NORMAL || FcPatternGetString(face, FC_FILE, 0, &file) != FcResultMatch) {
      return;
    }
    for (std::size_t w = 0; w < weights; ++w) {
      std::optional<FontFace>& slot = slots[f * weights + w];
      if (slot || weight != kWeights[w]) continue;
      int index = 0;
      FcPatternGetInteger(face, FC_INDEX, 0, &index);
      slot = FontFace{Text(file), index};
      --open;
    }
  };
  // The system's font folders as fontconfig reads them: the configured ones,
  // then the folders below them, from the caches of the folders above; each
  // from its cache, which fontconfig renews first where it is out of date,
  // as it always does. The folders after the last face sought are not read:
  // on a desktop, most of its thousands of faces.
  std::vector<std::string> folders;
  if (const std::unique_ptr<FcStrList, StrListDeleter> configured(FcConfigGetFontDirs(system));
      configured) {
    while (const FcChar8* folder = FcStrListNext(configured.get())) {
      folders.emplace_back(Text(folder));
    }
  }
  std::set<std::string> seen;
  for (std::size_t i = 0; i < folders.size() && open > 0; ++i) {
    if (!seen.insert(folders[i]).second) continue;
    FcCache* cache = FcDirCacheRead(FcText(folders[i].c_str()), FcFalse, system);
    if (!cache) continue;
    for (int d = 0; d < FcCacheNumSubdir(cache); ++d) {
      folders.emplace_back(Text(FcCacheSubdir(cache, d)));
    }
    if (FcCacheNumFont(cache) > 0) {
      const std::unique_ptr<FcFontSet, FontSetDeleter> faces(FcCacheCopySet(cache));
      for (int k = 0; faces && k < faces->nfont && open > 0; ++k) take(faces->fonts[k]);
    }
    FcDirCacheUnload(cache);
  }

  FoundFaces found;
  for (std::size_t f = 0; f < families.size(); ++f) {
    bool whole = true;
    for (std::size_t w = 0; w < weights; ++w) {
      if (const std::optional<FontFace>& slot = slots[f * weights + w]) {
        found.faces.push_back(*slot);
      } else {
        whole = false;
      }
    }
    if (!whole) found.missing.push_back(families[f]);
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
  // The system's configuration, only to find the faces: it is dropped once
  // they are known, its list of every face never made.
  const ConfigPtr system(FcInitLoadConfig());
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
