// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/program_icon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "ui/shell/icon_pixels.h"
#include "ui/shell/window_system.h"

namespace myslemer {
namespace {

QIcon IconFromPixels() {
  QIcon icon;
  for (const icon::Rendering& rendering : icon::kRenderings) {
    // The image only borrows the table; the pixmap takes a copy.
    const QImage image(reinterpret_cast<const uchar*>(rendering.pixels), rendering.size,
                       rendering.size, QImage::Format_ARGB32);
    icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
  }
  return icon;
}

}  // namespace

void GiveProgramIcon(QWidget* window) {
  // Under X11 the table is the window's icon property as it stands, written
  // in one request; through Qt, each window would convert every pixel of
  // every size and write the property twice over before its first frame.
  // The property stays with the window until its native window is made anew,
  // which Qt then leaves without an icon: hence the write before each showing.
  if (WriteIcon(window, icon::kNetWmIcon)) return;
  static const QIcon kIcon = IconFromPixels();
  if (window->windowIcon().cacheKey() != kIcon.cacheKey()) window->setWindowIcon(kIcon);
}

}  // namespace myslemer
