// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_KIT_GRADIENT_PANEL_H_
#define MYSLEMER_UI_KIT_GRADIENT_PANEL_H_

#include <QColor>
#include <QWidget>

namespace myslemer {

// A panel painted as a vertical gradient of one-pixel rows. In a panel of
// `height` rows, row y (0 at the top) gets per channel
// top + (bottom - top) * y / (height + 1), truncated toward zero, so the top
// row has the top colour exactly and the bottom row stops just short of the
// bottom colour.
class GradientPanel : public QWidget {
  Q_OBJECT

 public:
  GradientPanel(QColor top, QColor bottom, QWidget* parent);

  static QColor RowColor(QColor top, QColor bottom, int y, int height);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor top_;
  QColor bottom_;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_KIT_GRADIENT_PANEL_H_
