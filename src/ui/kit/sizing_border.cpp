// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/sizing_border.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

namespace myslemer {
namespace {

// Pressing this close to a corner drags the corner.
constexpr int kCornerReach = 16;

// Sides alone give the straight cursors. A corner gets the falling diagonal when Left and Top are
// both set or both unset (top-left, bottom-right), else the rising one; e.g. Right|Top gives
// SizeBDiagCursor. No edge gives the arrow.
Qt::CursorShape CursorFor(Qt::Edges edges) {
  const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
  const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
  if (horizontal && vertical) {
    const bool falling = edges.testFlag(Qt::LeftEdge) == edges.testFlag(Qt::TopEdge);
    return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
  }
  if (horizontal) return Qt::SizeHorCursor;
  if (vertical) return Qt::SizeVerCursor;
  return Qt::ArrowCursor;
}

}  // namespace

// The border takes the window's rect as it is at construction. The minimum size set here is also
// what the hand-made drag in mouseMoveEvent clamps to.
SizingBorder::SizingBorder(QWidget* window) : QWidget(window) {
  setGeometry(window->rect());
  window->setMinimumSize(kSmallestWindow);
  // The cursor shows which edges a drag would move.
  setMouseTracking(true);
}

// Uses geometry(), the parent's coordinates, so the area is in the window's coordinates; a 200x100
// border at the origin gives (4,4) 192x92.
QRect SizingBorder::Inside() const { return geometry().adjusted(kWidth, kWidth, -kWidth, -kWidth); }

void SizingBorder::paintEvent(QPaintEvent* /*event*/) {
  // A raised double edge, then the button face up to the inside.
  QPainter painter(this);
  const QPalette& colors = palette();
  QRect r = rect();
  painter.fillRect(r, colors.button());
  // Top and left lines in the first colour, then bottom and right in the second, which overwrite
  // the two shared corner pixels.
  const auto edge = [&painter](QRect box, const QColor& top_left, const QColor& bottom_right) {
    painter.fillRect(box.left(), box.top(), box.width(), 1, top_left);
    painter.fillRect(box.left(), box.top(), 1, box.height(), top_left);
    painter.fillRect(box.left(), box.bottom(), box.width(), 1, bottom_right);
    painter.fillRect(box.right(), box.top(), 1, box.height(), bottom_right);
  };
  edge(r, colors.color(QPalette::Midlight), colors.color(QPalette::Shadow));
  // The second ring lies one pixel inside the first.
  r.adjust(1, 1, -1, -1);
  edge(r, colors.color(QPalette::Light), colors.color(QPalette::Dark));
}

// A point in the inner area moves nothing. In a 200-wide border, (2,10) is on the left edge, and y
// 10 < 16 adds Top, so the top-left corner is dragged.
Qt::Edges SizingBorder::EdgesAt(QPoint pos) const {
  if (rect().adjusted(kWidth, kWidth, -kWidth, -kWidth).contains(pos)) return {};
  Qt::Edges edges;
  if (pos.x() < kWidth) edges |= Qt::LeftEdge;
  if (pos.x() >= width() - kWidth) edges |= Qt::RightEdge;
  if (pos.y() < kWidth) edges |= Qt::TopEdge;
  if (pos.y() >= height() - kWidth) edges |= Qt::BottomEdge;
  // Near a corner, the border drags the corner.
  if (edges & (Qt::TopEdge | Qt::BottomEdge)) {
    if (pos.x() < kCornerReach) edges |= Qt::LeftEdge;
    if (pos.x() >= width() - kCornerReach) edges |= Qt::RightEdge;
  }
  if (edges & (Qt::LeftEdge | Qt::RightEdge)) {
    if (pos.y() < kCornerReach) edges |= Qt::TopEdge;
    if (pos.y() >= height() - kCornerReach) edges |= Qt::BottomEdge;
  }
  return edges;
}

void SizingBorder::mousePressEvent(QMouseEvent* event) {
  const Qt::Edges edges = EdgesAt(event->position().toPoint());
  // Other buttons, and presses inside the border, go on to QWidget.
  if (event->button() != Qt::LeftButton || !edges) return QWidget::mousePressEvent(event);
  QWidget* sized = window();
  // startSystemResize returns false where the platform cannot resize; the drag state is then
  // recorded.
  if (sized->windowHandle() && sized->windowHandle()->startSystemResize(edges)) return;
  // No window manager to do it: drag the border ourselves.
  dragged_edges_ = edges;
  drag_origin_ = event->globalPosition().toPoint();
  drag_geometry_ = sized->geometry();
}

void SizingBorder::mouseMoveEvent(QMouseEvent* event) {
  if (!dragged_edges_) {
    // Without a drag, a move only updates the cursor; mouse tracking delivers these moves with no
    // button held.
    setCursor(CursorFor(EdgesAt(event->position().toPoint())));
    return QWidget::mouseMoveEvent(event);
  }
  QWidget* sized = window();
  // The delta runs from the press and applies to the geometry at the press. E.g. right 299 and
  // least width 112 keep left ≤ 188.
  const QPoint delta = event->globalPosition().toPoint() - drag_origin_;
  QRect g = drag_geometry_;
  const QSize least = sized->minimumSize();
  if (dragged_edges_ & Qt::LeftEdge)
    g.setLeft(std::min(g.left() + delta.x(), g.right() + 1 - least.width()));
  if (dragged_edges_ & Qt::RightEdge)
    g.setRight(std::max(g.right() + delta.x(), g.left() - 1 + least.width()));
  if (dragged_edges_ & Qt::TopEdge)
    g.setTop(std::min(g.top() + delta.y(), g.bottom() + 1 - least.height()));
  if (dragged_edges_ & Qt::BottomEdge)
    g.setBottom(std::max(g.bottom() + delta.y(), g.top() - 1 + least.height()));
  sized->setGeometry(g);
}

void SizingBorder::mouseReleaseEvent(QMouseEvent* event) {
  // Ends a hand-made drag, so later moves only set the cursor.
  dragged_edges_ = {};
  QWidget::mouseReleaseEvent(event);
}

}  // namespace myslemer
