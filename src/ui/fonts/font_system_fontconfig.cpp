// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Fontconfig, as Qt uses it on Linux. Left to itself, Qt's first text loads
// the system's configuration: every configuration file with the person's
// fonts.conf, and the caches of every font folder (thousands of faces on a
// desktop), or scans the folders where no cache can be read or written. The
// person's rules there change how every face is rendered. The program makes
// a configuration of its own current instead: no configuration file, font
// folder or cache is named in it, so fontconfig reads and writes nothing;
// the faces come into its application set from the program's memory
// (LoadFaces, through Qt), and its only rules are the program's rendering.
#include <fontconfig/fontconfig.h>

#include <string>

#include "ui/fonts/font_system.h"
#include "ui/fonts/rendering.h"

namespace myslemer {
namespace {

// The rendering as fontconfig rules, which fontconfig applies to every face
// it matches. Only constants go into the document, never a path.
std::string RenderingRules(const GlyphRendering& rendering) {
  const auto edit = [](const char* name, const std::string& value) {
    return std::string(R"(<edit name=")") + name + R"(" mode="assign">)" + value + "</edit>";
  };
  const auto boolean = [](bool value) {
    return std::string("<bool>") + (value ? "true" : "false") + "</bool>";
  };
  const auto constant = [](const char* value) {
    return std::string("<const>") + value + "</const>";
  };
  const char* hint_style = rendering.hinting == Hinting::kNone     ? "hintnone"
                           : rendering.hinting == Hinting::kSlight ? "hintslight"
                                                                   : "hintfull";
  return R"(<fontconfig><match target="font">)" + edit("antialias", boolean(rendering.antialias)) +
         edit("hinting", boolean(rendering.hinting != Hinting::kNone)) +
         edit("hintstyle", constant(hint_style)) + edit("autohint", boolean(rendering.autohint)) +
         edit("rgba", constant(rendering.subpixel ? "rgb" : "none")) +
         edit("lcdfilter", constant(rendering.subpixel ? "lcddefault" : "lcdnone")) +
         "</match></fontconfig>";
}

}  // namespace

void UseOwnFontSystem() {
  FcConfig* own = FcConfigCreate();
  if (!own) return;
  const std::string rules = RenderingRules(kGlyphRendering);
  FcConfigParseAndLoadFromMemory(own, reinterpret_cast<const FcChar8*>(rules.c_str()), FcTrue);
  // Its faces never change while the program runs: fontconfig is not to
  // look for newer configuration and put the system's back.
  FcConfigSetRescanInterval(own, 0);
  // The current configuration holds a reference of its own, which Qt's font
  // database drops when it goes.
  FcConfigSetCurrent(own);
  FcConfigDestroy(own);
}

}  // namespace myslemer
