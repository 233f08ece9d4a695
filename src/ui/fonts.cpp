#include "ui/fonts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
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

}  // namespace

QFont CellFont(const FontSpec& spec) {
  const FaceRow row = RowOf(spec.face);
  const int cell = std::max(spec.cell_height, row.smallest_cell);
  // Many controls share a few requests; the search runs once per request.
  static QHash<quint64, int> pixel_sizes;
  const quint64 key =
      (quint64(spec.face == Face::kCourier) << 40) | (quint64(spec.bold) << 32) | quint64(cell);
  auto found = pixel_sizes.constFind(key);
  if (found == pixel_sizes.constEnd()) {
    int size = cell;
    while (size > 1 && QFontMetrics(FontAt(row, size, spec.bold)).height() > cell) --size;
    found = pixel_sizes.insert(key, size);
  }
  return FontAt(row, *found, spec.bold);
}

void ConfigureLooks() {
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) {
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
  }
}

}  // namespace myslemer
