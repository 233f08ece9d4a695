// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A build step, not part of the program: writes the program icon's
// renderings (PNG files, one per size) as a C++ header of pixel tables, so
// that the program carries its icon as ready pixels and decodes nothing at
// start-up.
//
//   icon_pixels OUTPUT.h SIZE=FILE.png...
//
// One table holds every rendering as X11 windows carry their icon
// (_NET_WM_ICON): its width, its height, then its pixels row by row as
// QImage's ARGB32 (straight alpha, 0xAARRGGBB), as they come out of a
// pixmap: premultiplied and back, which rounds the colour of translucent
// pixels. The program writes the table as it stands; where it hands the
// icon to Qt, its images borrow the pixels from the same table.
#include <QFile>
#include <QImage>
#include <QString>
#include <QTextStream>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: icon_pixels OUTPUT.h SIZE=FILE.png...\n");
    return 2;
  }
  QString tables;
  QString rows;
  QTextStream table_stream(&tables);
  QTextStream row_stream(&rows);
  qsizetype offset = 0;  // where the next rendering starts in the table
  for (int i = 2; i < argc; ++i) {
    const QString argument = QString::fromLocal8Bit(argv[i]);
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    const int size = argument.left(equals).toInt();
    // The round trip a pixmap made of the decoded PNG at start-up before.
    const QImage image = QImage(argument.mid(equals + 1))
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                             .convertToFormat(QImage::Format_ARGB32);
    if (equals < 0 || size <= 0 || image.width() != size || image.height() != size) {
      std::fprintf(stderr, "icon_pixels: %s is not a SIZE=FILE.png of that size\n", argv[i]);
      return 1;
    }
    table_stream << "\n    // " << size << " x " << size << "\n    " << size << ", " << size << ',';
    for (int y = 0; y < size; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < size; ++x) {
        if ((y * size + x) % 8 == 0) table_stream << "\n   ";
        table_stream << " 0x" << QString::number(line[x], 16).rightJustified(8, QLatin1Char('0'))
                     << ',';
      }
    }
    row_stream << "    {" << size << ", kNetWmIcon + " << offset + 2 << "},\n";
    offset += 2 + size * size;
  }

  QFile output(QString::fromLocal8Bit(argv[1]));
  if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[1]);
    return 1;
  }
  QTextStream out(&output);
  out << "// Written by src/tools/icon_pixels.cpp at build time from the icon's renderings.\n"
         "#pragma once\n\n#include <cstdint>\n\nnamespace myslemer::icon {\n\n"
      << "inline constexpr std::uint32_t kNetWmIcon[] = {" << tables << "\n};\n"
      << "\nstruct Rendering {\n  int size;\n  const std::uint32_t* pixels;\n};\n\n"
         "inline constexpr Rendering kRenderings[] = {\n"
      << rows << "};\n\n}  // namespace myslemer::icon\n";
  return out.status() == QTextStream::Ok ? 0 : 1;
}
