// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_KIT_SIZING_BORDER_H_
#define MYSLEMER_UI_KIT_SIZING_BORDER_H_

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace myslemer {

// The raised double border of a classic window without caption bar: 4 pixels
// of button face with light and dark edges, which size the window when
// dragged, a corner within 16 pixels of it. It covers its window; the
// window's contents lie inside it (Inside) and above it.
//
// No window manager draws such a border (the slimmest has no edges), so the
// window draws its own; the sizing itself is left to the window manager
// where it takes it (QWindow::startSystemResize), and done here elsewhere.
class SizingBorder : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 4;
  // The smallest size the classic frame let a window shrink to.
  static constexpr QSize kSmallestWindow{112, 27};

  // Covers `window` and keeps it no smaller than kSmallestWindow.
  explicit SizingBorder(QWidget* window);

  // The area inside the border, in the window's coordinates.
  QRect Inside() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Qt::Edges EdgesAt(QPoint pos) const;

  // A drag the window manager does not do for us.
  Qt::Edges dragged_edges_;
  QPoint drag_origin_;
  QRect drag_geometry_;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_KIT_SIZING_BORDER_H_
