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

namespace myslemer {
namespace {

struct FaceRow {
  const char* family;
  // The original's "MS Sans Serif" was a bitmap face whose smallest size had
  // a 13-pixel cell; smaller requests got that size, and the texts stayed
  // legible. Requests below this cell are drawn at it.
  int smallest_cell;
};

FaceRow RowOf(Face face) {
  switch (face) {
    case Face::kCourier:
      return {"Liberation Mono", 1};
    case Face::kMsSansSerif:
      return {"Liberation Sans", 13};
  }
  return {"Liberation Sans", 1};
}

QFont FontAt(const FaceRow& row, int pixel_size, bool bold) {
  QFont font(QString::fromLatin1(row.family));
  font.setStyleHint(QFont::AnyStyle, QFont::PreferMatch);
  font.setBold(bold);
  font.setPixelSize(pixel_size);
  return font;
}

// QFontMetrics::height() of the raw font's face at its pixel size.
int CellOf(const QRawFont& raw) { return qRound(raw.ascent()) + qRound(raw.descent()); }

// The largest whole pixel size from `cell` down whose character cell is not
// higher than `cell`.
int PixelSizeFor(Face face, int cell, bool bold) {
  const FaceRow row = RowOf(face);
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
  const FaceRow row = RowOf(request.face);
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

void ConfigureLooks() {
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) {
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
  }
}

}  // namespace myslemer
