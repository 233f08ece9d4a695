// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/gradient_panel.h"

#include <QPaintEvent>
#include <QPainter>

namespace myslemer {
namespace {

// C++ division truncates toward zero, which is the rule here: the channels
// fall from top to bottom, and flooring would darken many rows by one.
int Channel(int top, int bottom, int y, int height) {
  return top + (bottom - top) * y / (height + 1);
}

}  // namespace

GradientPanel::GradientPanel(QColor top, QColor bottom, QWidget* parent)
    : QWidget(parent), top_(top), bottom_(bottom) {
  // Every pixel is painted, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor GradientPanel::RowColor(QColor top, QColor bottom, int y, int height) {
  return QColor(Channel(top.red(), bottom.red(), y, height),
                Channel(top.green(), bottom.green(), y, height),
                Channel(top.blue(), bottom.blue(), y, height));
}

void GradientPanel::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect dirty = event->rect();
  const int height = this->height();
  for (int y = dirty.top(); y <= dirty.bottom(); ++y) {
    painter.fillRect(dirty.left(), y, dirty.width(), 1, RowColor(top_, bottom_, y, height));
  }
}

}  // namespace myslemer
