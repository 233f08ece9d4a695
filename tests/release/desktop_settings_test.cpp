// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's looks under a person's desktop settings and on machines whose
// fonts differ: the screenshot tour (scripts/screenshots.sh) taken once with
// none, then once under each setting of the table, on a virtual X server
// with openbox. Every window's client area (the start window, question pages
// with their selected option and the focus, the result page, the about
// window) must be the same, pixel for pixel: no theme, palette, style, font,
// font rendering or installed font of the machine reaches the windows. The
// caption bars are the window manager's, drawn with the person's font
// rendering.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "release_tools.h"

namespace myslemer {
namespace {

// A file of the person's home folder that a setting writes.
struct HomeFile {
  const char* path;  // below the home folder
  const char* text;
};

struct Setting {
  const char* name;
  // NAME=VALUE pairs added to the program's environment.
  std::vector<const char*> environment;
  std::vector<HomeFile> files;
  // A plugin the setting loads (below Qt's plugin folder): without it the
  // setting would change nothing, and the test nothing either.
  const char* plugin;
  // A folder whose faces are copied into the person's own font folder
  // (~/.local/share/fonts); the faces must be there.
  const char* home_fonts = nullptr;
  // Shell commands that start the program, "$PROGRAM", in place of the tour;
  // they may change what the program sees of the machine. "$SCRATCH" is a
  // folder of theirs, removed after the tour.
  const char* start = nullptr;
  // Whether `start` hides folders in a mount namespace of its own, which the
  // machine may not allow.
  bool needs_mount_namespace = false;
};

// GNOME's way: the gtk3 platform theme with the dark variant of Adwaita.
const Setting kGtk3Dark{"Gtk3PlatformThemeDarkAdwaita",
                        {"QT_QPA_PLATFORMTHEME=gtk3", "GTK_THEME=Adwaita:dark"},
                        {},
                        "platformthemes/libqgtk3.so"};

// qt6ct, where no desktop sets a theme: a dark palette, a 14-point serif.
const Setting kQt6ctDark{"Qt6ctDarkPaletteLargeSerifFont",
                         {"QT_QPA_PLATFORMTHEME=qt6ct"},
                         {{".config/qt6ct/qt6ct.conf",
                           "[Appearance]\n"
                           "custom_palette=true\n"
                           "color_scheme_path=/usr/share/qt6ct/colors/darker.conf\n"
                           "style=Fusion\n"
                           "[Fonts]\n"
                           "general=\"DejaVu Serif,14,-1,5,50,0,0,0,0,0\"\n"
                           "fixed=\"DejaVu Sans Mono,14,-1,5,50,0,0,0,0,0\"\n"}},
                         "platformthemes/libqt6ct.so"};

// A KDE session without KDE's own plugin: Qt's KDE theme reads kdeglobals.
const Setting kKdeSession{"KdeSessionDarkColoursOtherFont",
                          {"XDG_CURRENT_DESKTOP=KDE", "KDE_SESSION_VERSION=5"},
                          {{".config/kdeglobals",
                            "[General]\n"
                            "font=Liberation Serif,13,-1,5,50,0,0,0,0,0\n"
                            "fixed=Liberation Mono,13,-1,5,50,0,0,0,0,0\n"
                            "[Colors:Window]\n"
                            "BackgroundNormal=35,38,41\n"
                            "ForegroundNormal=239,240,241\n"
                            "[Colors:Button]\n"
                            "BackgroundNormal=49,54,59\n"
                            "ForegroundNormal=239,240,241\n"
                            "[Colors:View]\n"
                            "BackgroundNormal=27,30,32\n"
                            "ForegroundNormal=239,240,241\n"
                            "[Colors:Selection]\n"
                            "BackgroundNormal=61,174,233\n"
                            "ForegroundNormal=252,252,252\n"}},
                          nullptr};

// The person's fontconfig: subpixel rendering, full hinting.
const Setting kFontRendering{"FontconfigSubpixelFullHinting",
                             {},
                             {{".config/fontconfig/fonts.conf",
                               "<?xml version=\"1.0\"?>\n"
                               "<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                               "<fontconfig><match target=\"font\">\n"
                               "<edit name=\"rgba\" mode=\"assign\"><const>rgb</const></edit>\n"
                               "<edit name=\"hintstyle\" mode=\"assign\">"
                               "<const>hintfull</const></edit>\n"
                               "<edit name=\"lcdfilter\" mode=\"assign\">"
                               "<const>lcddefault</const></edit>\n"
                               "</match></fontconfig>\n"}},
                             nullptr};

// The person's fontconfig names another family for the program's stock font.
// Qt opens the file its font database lists for a family and asks
// fontconfig only how to render it, so an alias alone changes no glyph; it
// would if the program's own font configuration found its faces as fc-match
// does, through the person's substitutions.
const Setting kFontAlias{"FontconfigAliasOfTheStockFamily",
                         {},
                         {{".config/fontconfig/fonts.conf",
                           "<?xml version=\"1.0\"?>\n"
                           "<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                           "<fontconfig><match target=\"pattern\">\n"
                           "<test name=\"family\"><string>DejaVu Sans</string></test>\n"
                           "<edit name=\"family\" mode=\"assign\" binding=\"strong\">"
                           "<string>DejaVu Serif</string></edit>\n"
                           "</match></fontconfig>\n"}},
                         nullptr};

// The person's fontconfig turns antialiasing off.
const Setting kNoAntialiasing{
    "FontconfigAntialiasingOff",
    {},
    {{".config/fontconfig/fonts.conf",
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
      "<fontconfig><match target=\"font\">\n"
      "<edit name=\"antialias\" mode=\"assign\"><bool>false</bool></edit>\n"
      "</match></fontconfig>\n"}},
    nullptr};

// A person's fontconfig with every rule that changed the program's text
// where it drew with the machine's faces: an alias of its stock family,
// antialiasing off, full hinting.
constexpr char kPersonsFontsConf[] =
    "<?xml version=\"1.0\"?>\n"
    "<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
    "<fontconfig><match target=\"pattern\">\n"
    "<test name=\"family\"><string>DejaVu Sans</string></test>\n"
    "<edit name=\"family\" mode=\"assign\" binding=\"strong\">"
    "<string>DejaVu Serif</string></edit>\n"
    "</match><match target=\"font\">\n"
    "<edit name=\"antialias\" mode=\"assign\"><bool>false</bool></edit>\n"
    "<edit name=\"hintstyle\" mode=\"assign\"><const>hintfull</const></edit>\n"
    "</match></fontconfig>\n";
const HomeFile kPersonsFontconfig{".config/fontconfig/fonts.conf", kPersonsFontsConf};

// A machine with no fonts installed at all: every folder fontconfig reads
// faces, configuration or caches from is empty for the program.
const Setting kNoFontsInstalled{
    "NoFontsInstalled",
    {},
    {kPersonsFontconfig},
    nullptr,
    nullptr,
    "exec unshare -m --propagation private sh -c '"
    "for d in /usr/share/fonts /usr/local/share/fonts /etc/fonts /var/cache/fontconfig "
    "\"$HOME/.local/share/fonts\" \"$HOME/.fonts\" \"$HOME/.cache/fontconfig\"; do "
    "[ -d \"$d\" ] && mount -t tmpfs none \"$d\"; done; "
    "if fc-list 2>/dev/null | grep -q .; then echo fc-list still lists fonts >&2; exit 3; fi; "
    "exec \"$0\"' \"$PROGRAM\"",
    true};

// Liberation 2.1, which newer distributions ship as their only Liberation,
// kept in the person's own font folder (the very faces the program
// carries), with the person's fontconfig.
const Setting kLiberation2InHome{"Liberation2InTheHomeFolderWithAPersonsFontconfig",
                                 {},
                                 {kPersonsFontconfig},
                                 nullptr,
                                 MYSLEMER_SOURCE_DIR "/data/fonts"};

// Liberation 1.07 (fonts-liberation), which older distributions ship, in
// the person's own font folder, with the person's fontconfig.
const Setting kLiberation1InHome{"Liberation1InTheHomeFolderWithAPersonsFontconfig",
                                 {},
                                 {kPersonsFontconfig},
                                 nullptr,
                                 "/usr/share/fonts/truetype/liberation"};

// A home folder whose name is not valid UTF-8, with the person's fontconfig
// in it.
const Setting kHomeNotUtf8{
    "HomeFolderNameNotUtf8WithAPersonsFontconfig",
    {},
    {kPersonsFontconfig},
    nullptr,
    nullptr,
    "home=\"$SCRATCH/home-$(printf '\\377\\376')\"; "
    "mkdir -p \"$home/.config/fontconfig\" && "
    "cp \"$HOME/.config/fontconfig/fonts.conf\" \"$home/.config/fontconfig/\" && "
    "HOME=$home exec \"$PROGRAM\""};

// No font cache anywhere and no folder to write one in: a new account on a
// machine whose system caches are gone, with a read-only home.
const Setting kNoFontCache{"NoFontCacheAndNoWritableCacheFolder",
                           {"XDG_CACHE_HOME=/proc/myslemer-no-cache"},
                           {kPersonsFontconfig},
                           nullptr,
                           nullptr,
                           "exec unshare -m --propagation private sh -c '"
                           "mount -t tmpfs -o ro none /var/cache/fontconfig && "
                           "mount -o bind,ro \"$HOME\" \"$HOME\" && exec \"$0\"' \"$PROGRAM\"",
                           true};

// A style named by the environment, dark at that.
const Setting kStyleOverride{
    "StyleOverrideAdwaitaDark", {"QT_STYLE_OVERRIDE=Adwaita-Dark"}, {}, "styles/adwaita.so"};

// What a desktop session may have set, taken out of every tour's
// environment; each tour gets a fresh, empty home folder.
constexpr const char* kDesktopVariables[] = {
    "QT_QPA_PLATFORMTHEME",   "QT_STYLE_OVERRIDE", "XDG_CURRENT_DESKTOP", "KDE_SESSION_VERSION",
    "KDE_FULL_SESSION",       "DESKTOP_SESSION",   "GTK_THEME",           "XDG_CONFIG_HOME",
    "XDG_DATA_HOME",          "KDEHOME",           "QT_SCALE_FACTOR",     "QT_FONT_DPI",
    "QT_SCREEN_SCALE_FACTORS"};

const char* const kPictures[] = {
    "1-start-window.png",     "2-question-1.png",   "3-question-8.png",  "4-question-19.png",
    "5-result-untouched.png", "6-result-keyed.png", "7-about-window.png"};

// Takes the tour under `setting` (none: the program's own looks) into
// `folder`/shots; an empty string when it ran to the end, else what it said.
std::string TakeTour(const QTemporaryDir& folder, const Setting* setting) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : kDesktopVariables) environment.remove(QString::fromLatin1(name));
  const QDir home(folder.filePath(QStringLiteral("home")));
  if (!home.mkpath(QStringLiteral("."))) return "no home folder";
  environment.insert(QStringLiteral("HOME"), home.path());
  if (setting) {
    for (const char* pair : setting->environment) {
      const QString text = QString::fromLatin1(pair);
      const qsizetype equals = text.indexOf(QLatin1Char('='));
      environment.insert(text.left(equals), text.mid(equals + 1));
    }
    for (const HomeFile& file : setting->files) {
      const QString path = home.filePath(QString::fromLatin1(file.path));
      QFile out(path);
      if (!QDir().mkpath(QFileInfo(path).path()) || !out.open(QIODevice::WriteOnly) ||
          out.write(file.text) < 0) {
        return "could not write " + path.toStdString();
      }
    }
  }
  if (setting && setting->home_fonts) {
    const QDir faces(QString::fromLatin1(setting->home_fonts));
    const QStringList files = faces.entryList({QStringLiteral("*.ttf")}, QDir::Files);
    const QString fonts = home.filePath(QStringLiteral(".local/share/fonts"));
    if (files.isEmpty() || !QDir().mkpath(fonts)) {
      return std::string("no faces in ") + setting->home_fonts;
    }
    for (const QString& file : files) {
      if (!QFile::copy(faces.filePath(file), fonts + QLatin1Char('/') + file)) {
        return "could not copy " + file.toStdString();
      }
    }
  }
  // The tour starts the program, or the setting's commands that start it.
  QString program = QStringLiteral(MYSLEMER_PROGRAM);
  if (setting && setting->start) {
    program = folder.filePath(QStringLiteral("start.sh"));
    QFile start(program);
    if (!start.open(QIODevice::WriteOnly) ||
        start.write(QByteArray("#!/bin/sh\n") + setting->start + "\n") < 0) {
      return "could not write " + program.toStdString();
    }
    start.setPermissions(start.permissions() | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("PROGRAM"), QStringLiteral(MYSLEMER_PROGRAM));
    environment.insert(QStringLiteral("SCRATCH"), folder.filePath(QStringLiteral("scratch")));
    environment.insert(QStringLiteral("QUESTION_TABLE"), QStringLiteral(MYSLEMER_QUESTION_TABLE));
  }
  environment.insert(QStringLiteral("TOUR_MANIFEST"),
                     folder.filePath(QStringLiteral("manifest.tsv")));
  environment.insert(QStringLiteral("TOUR_LOG"), folder.filePath(QStringLiteral("program.log")));
  const CommandResult run =
      RunCommand(QStringLiteral(MYSLEMER_SOURCE_DIR "/scripts/screenshots.sh"),
                 {program, folder.filePath(QStringLiteral("shots"))}, 150000, environment);
  // Names Qt cannot read back (not UTF-8) may be left there.
  std::error_code ignored;
  std::filesystem::remove_all(folder.filePath(QStringLiteral("scratch")).toStdString(), ignored);
  if (!run.started) return "scripts/screenshots.sh could not be run";
  QFile log(folder.filePath(QStringLiteral("program.log")));
  const QByteArray said = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
  if (run.exit_code != 0)
    return run.output.toStdString() + "\nThe program said:\n" + said.toStdString();
  // Whatever else the desktop's plugins print, fontconfig has nothing to say.
  if (said.contains("Fontconfig")) return "the program said: " + said.toStdString();
  return {};
}

// Whether this machine lets the tests hide folders in a mount namespace.
bool CanHideFolders() {
  return RunCommand(QStringLiteral("unshare"),
                    {QStringLiteral("-m"), QStringLiteral("--propagation"),
                     QStringLiteral("private"), QStringLiteral("true")})
             .exit_code == 0;
}

// The client area of the window in the picture `name`, as the tour's
// manifest places it; a null image when the tour did not take it.
QImage ClientArea(const QTemporaryDir& folder, const char* name) {
  QFile manifest(folder.filePath(QStringLiteral("manifest.tsv")));
  if (!manifest.open(QIODevice::ReadOnly)) return {};
  for (const QByteArray& line : manifest.readAll().split('\n')) {
    const QList<QByteArray> fields = line.split('\t');
    if (fields.size() != 5 || fields[0] != name) continue;
    const QList<QByteArray> box = fields[3].split(' ');
    if (box.size() != 4) return {};
    const QImage picture(folder.filePath(QStringLiteral("shots/") + QString::fromLatin1(name)));
    return picture.copy(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt())
        .convertToFormat(QImage::Format_RGB32);
  }
  return {};
}

// How many pixels differ, and where the first one is.
std::string Differences(const QImage& expected, const QImage& seen) {
  if (expected.size() != seen.size()) {
    return "the picture is " + std::to_string(seen.width()) + "x" + std::to_string(seen.height()) +
           ", not " + std::to_string(expected.width()) + "x" + std::to_string(expected.height());
  }
  int count = 0;
  QPoint first;
  for (int y = 0; y < seen.height(); ++y) {
    for (int x = 0; x < seen.width(); ++x) {
      if (seen.pixel(x, y) == expected.pixel(x, y)) continue;
      if (count++ == 0) first = QPoint(x, y);
    }
  }
  if (count == 0) return {};
  return std::to_string(count) + " pixels differ, the first at " + std::to_string(first.x()) + "," +
         std::to_string(first.y());
}

class DesktopSettings : public testing::TestWithParam<const Setting*> {
 protected:
  static void SetUpTestSuite() {
    own_looks_ = std::make_unique<QTemporaryDir>();
    own_looks_error_ = TakeTour(*own_looks_, nullptr);
  }
  static void TearDownTestSuite() { own_looks_.reset(); }

  static inline std::unique_ptr<QTemporaryDir> own_looks_;
  static inline std::string own_looks_error_;
};

TEST_P(DesktopSettings, EveryWindowLooksAsTheProgramsOwn) {
  ASSERT_EQ(own_looks_error_, "") << "the tour with no desktop setting";
  const Setting& setting = *GetParam();
  if (setting.needs_mount_namespace && !CanHideFolders()) {
    GTEST_SKIP() << "this machine does not let a test hide folders (unshare -m)";
  }
  if (setting.plugin) {
    const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QLatin1Char('/') +
                           QString::fromLatin1(setting.plugin);
    ASSERT_TRUE(QFile::exists(plugin))
        << plugin.toStdString() << " is missing (scripts/install-deps.sh test installs it)";
  }
  const QTemporaryDir folder;
  ASSERT_EQ(TakeTour(folder, &setting), "");
  for (const char* name : kPictures) {
    const QImage own = ClientArea(*own_looks_, name);
    ASSERT_FALSE(own.isNull()) << name << " of the program's own looks";
    EXPECT_EQ(Differences(own, ClientArea(folder, name)), "") << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, DesktopSettings,
                         testing::Values(&kGtk3Dark, &kQt6ctDark, &kKdeSession, &kFontRendering,
                                         &kFontAlias, &kNoAntialiasing, &kStyleOverride,
                                         &kNoFontsInstalled, &kLiberation2InHome,
                                         &kLiberation1InHome, &kHomeNotUtf8, &kNoFontCache),
                         [](const testing::TestParamInfo<const Setting*>& param_info) {
                           return std::string(param_info.param->name);
                         });

}  // namespace
}  // namespace myslemer
