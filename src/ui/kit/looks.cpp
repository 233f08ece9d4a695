// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/looks.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QRawFont>
#include <QStyle>
#include <QStyleFactory>
#include <array>

#include "ui/fonts/faces.h"
#include "ui/fonts/font_system.h"
#include "ui/fonts/rendering.h"

namespace myslemer {
namespace {

struct FaceRow {
  // The family that draws the face.
  Family family;
  // The original's "MS Sans Serif" was a bitmap face whose smallest size had
  // a 13-pixel cell; smaller requests got that size, and the texts stayed
  // legible. Requests below this cell are drawn at it.
  int smallest_cell;
};

// The faces, in the order of Face.
constexpr std::array<FaceRow, 2> kFaceRows = {{
    {Family::kLiberationMono, 1},   // Face::kCourier
    {Family::kLiberationSans, 13},  // Face::kMsSansSerif
}};

const FaceRow& RowOf(Face face) { return kFaceRows[static_cast<std::size_t>(face)]; }

// The program's glyph rendering as Qt's font preferences. Left to the
// default, the person's font settings (subpixel order, hint style) would
// decide.
constexpr QFont::HintingPreference kHinting =
    kGlyphRendering.hinting == Hinting::kNone     ? QFont::PreferNoHinting
    : kGlyphRendering.hinting == Hinting::kSlight ? QFont::PreferVerticalHinting
                                                  : QFont::PreferFullHinting;
constexpr QFont::StyleStrategy kRendering =
    QFont::StyleStrategy((kGlyphRendering.antialias ? 0 : QFont::NoAntialias) |
                         (kGlyphRendering.subpixel ? 0 : QFont::NoSubpixelAntialias));

QFont FontAt(const FaceRow& row, int pixel_size, bool bold) {
  QFont font(QString::fromLatin1(FamilyName(row.family)));
  font.setStyleHint(QFont::AnyStyle, QFont::StyleStrategy(QFont::PreferMatch | kRendering));
  font.setHintingPreference(kHinting);
  font.setBold(bold);
  font.setPixelSize(pixel_size);
  return font;
}

// One colour role of the program's palette: its colour while the control
// takes input (in active and inactive windows alike), and while it does not.
struct ColorRow {
  QPalette::ColorRole role;
  QRgb normal;
  QRgb disabled;
};

// The light desktop's colours, as Qt's Fusion style draws them by default.
constexpr std::array<ColorRow, 20> kProgramColors = {{
    {QPalette::WindowText, qRgb(0, 0, 0), qRgb(190, 190, 190)},
    {QPalette::Button, qRgb(239, 239, 239), qRgb(239, 239, 239)},
    {QPalette::Light, qRgb(255, 255, 255), qRgb(255, 255, 255)},
    {QPalette::Midlight, qRgb(202, 202, 202), qRgb(202, 202, 202)},
    {QPalette::Dark, qRgb(159, 159, 159), qRgb(190, 190, 190)},
    {QPalette::Mid, qRgb(184, 184, 184), qRgb(184, 184, 184)},
    {QPalette::Text, qRgb(0, 0, 0), qRgb(190, 190, 190)},
    {QPalette::BrightText, qRgb(255, 255, 255), qRgb(255, 255, 255)},
    {QPalette::ButtonText, qRgb(0, 0, 0), qRgb(190, 190, 190)},
    {QPalette::Base, qRgb(255, 255, 255), qRgb(239, 239, 239)},
    {QPalette::Window, qRgb(239, 239, 239), qRgb(239, 239, 239)},
    {QPalette::Shadow, qRgb(118, 118, 118), qRgb(177, 177, 177)},
    {QPalette::Highlight, qRgb(48, 140, 198), qRgb(145, 145, 145)},
    {QPalette::HighlightedText, qRgb(255, 255, 255), qRgb(255, 255, 255)},
    {QPalette::Link, qRgb(0, 0, 255), qRgb(0, 0, 255)},
    {QPalette::LinkVisited, qRgb(255, 0, 255), qRgb(255, 0, 255)},
    {QPalette::AlternateBase, qRgb(247, 247, 247), qRgb(247, 247, 247)},
    {QPalette::ToolTipBase, qRgb(255, 255, 220), qRgb(255, 255, 220)},
    {QPalette::ToolTipText, qRgb(0, 0, 0), qRgb(0, 0, 0)},
    {QPalette::PlaceholderText, qRgba(0, 0, 0, 128), qRgba(0, 0, 0, 128)},
}};

// The stock font: the face and size that Qt's own default ("Sans Serif" at
// 9 points, on a 96-dpi screen) drew with where the program was drawn.
constexpr Family kStockFamily = Family::kDejaVuSans;
constexpr int kStockPixelSize = 12;

// QFontMetrics::height() of the raw font's face at its pixel size.
int CellOf(const QRawFont& raw) { return qRound(raw.ascent()) + qRound(raw.descent()); }

// The largest whole pixel size from `cell` down whose character cell is not
// higher than `cell`.
int PixelSizeFor(Face face, int cell, bool bold) {
  const FaceRow& row = RowOf(face);
  // Every size tried through QFont costs a font engine, which fontconfig
  // matches anew (half a millisecond each at start-up). A raw font of the
  // face is only rescaled, with the same metrics, so the search runs on one
  // raw font, and the size found is checked once on the real font, whose
  // engine the controls then use. The raw font is made from a size of the
  // face already in use, or else from a guess: Liberation's cell is about
  // 1.13 times its pixel size, so the guess is mostly the size found, and
  // its engine the one the controls use.
  static QHash<quint64, int> size_in_use;
  int& known_size = size_in_use[(quint64(face) << 1) | quint64(bold)];
  const int guess = std::max(1, cell * 100 / 113);
  QRawFont raw = QRawFont::fromFont(FontAt(row, known_size > 0 ? known_size : guess, bold));
  int size = cell;
  if (raw.isValid()) {
    for (; size > 1; --size) {
      raw.setPixelSize(size);
      if (CellOf(raw) <= cell) break;
    }
  }
  while (size > 1 && QFontMetrics(FontAt(row, size, bold)).height() > cell) --size;
  known_size = size;
  return size;
}

}  // namespace

QFont CellFont(const FontSpec& request) {
  const FaceRow& row = RowOf(request.face);
  const int cell = std::max(request.cell_height, row.smallest_cell);
  // Many controls share a few requests; the search runs once per request.
  static QHash<quint64, int> pixel_sizes;
  const quint64 key = (quint64(request.face == Face::kCourier) << 40) |
                      (quint64(request.bold) << 32) | quint64(cell);
  auto found = pixel_sizes.constFind(key);
  if (found == pixel_sizes.constEnd()) {
    found = pixel_sizes.insert(key, PixelSizeFor(request.face, cell, request.bold));
  }
  return FontAt(row, *found, request.bold);
}

QPalette ProgramPalette() {
  QPalette palette;
  for (const ColorRow& row : kProgramColors) {
    const QColor normal = QColor::fromRgba(row.normal);
    palette.setColor(QPalette::Active, row.role, normal);
    palette.setColor(QPalette::Inactive, row.role, normal);
    palette.setColor(QPalette::Disabled, row.role, QColor::fromRgba(row.disabled));
  }
  return palette;
}

QFont StockFont() {
  QFont font(QString::fromLatin1(FamilyName(kStockFamily)));
  font.setStyleStrategy(kRendering);
  font.setHintingPreference(kHinting);
  font.setPixelSize(kStockPixelSize);
  return font;
}

void KeepDesktopThemeOut() {
  // Qt takes the platform theme that QT_QPA_PLATFORMTHEME names (gtk3,
  // qt6ct), else the desktop's own (a KDE session's reads the person's
  // colours and fonts from kdeglobals). A palette and font set on the
  // application afterwards do not always win: qt6ct puts its own back once
  // the event loop runs. Qt's generic theme lends nothing but a default
  // font, which ConfigureLooks replaces. Scaling is no theme's business
  // (QT_SCALE_FACTOR, Xft.dpi, QT_FONT_DPI): it still applies.
  QGuiApplication::setDesktopSettingsAware(false);
  qputenv("QT_QPA_PLATFORMTHEME", "generic");
  // A style override would only be loaded to be replaced by Fusion.
  qunsetenv("QT_STYLE_OVERRIDE");
  // Qt is to see the program's own faces only, with their rendering and none
  // of the person's font rules.
  UseOwnFontSystem();
}

std::string ConfigureLooks() {
  if (std::string failed = LoadFaces(); !failed.empty()) return failed;
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) {
    QApplication::setStyle(style);
  }
  QApplication::setPalette(ProgramPalette());
  QApplication::setFont(StockFont());
  return {};
}

}  // namespace myslemer
