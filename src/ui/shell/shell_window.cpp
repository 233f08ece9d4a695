// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/shell_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>

#include "ui/shell/fixed_geometry.h"
#include "ui/shell/program_icon.h"
#include "ui/shell/x11_traits.h"

namespace myslemer {
namespace {

// Rounds toward minus infinity, also for a window larger than the screen.
int FloorHalf(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

// Pressing this close to a corner drags the corner, as on the classic frame.
constexpr int kCornerReach = 16;
// The smallest size the classic frame let a window shrink to.
constexpr QSize kMinimumTrackingSize(112, 27);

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

void RequestClose(QWidget* window) { QCoreApplication::postEvent(window, new QCloseEvent); }

ShellWindow::ShellWindow(QWidget* owner, const QString& caption, QSize outer_size, Frame frame)
    : QWidget(owner, Qt::Dialog), frame_(frame) {
  setWindowTitle(caption);
  if (frame_ == Frame::kBorderOnly) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(outer_size);
    setMinimumSize(kMinimumTrackingSize);
    setMouseTracking(true);
  } else {
    // Caption bar and system menu, no minimize or maximize box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(outer_size - QSize(2 * kBorderWidth, 2 * kBorderWidth + kCaptionHeight));
  }
  // The control that receives the focus becomes the window's current one.
  focus_tracking_ =
      connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now != this && now->window() == this) current_control_ = now;
      });
}

ShellWindow::~ShellWindow() {
  // Destroying the window moves the focus; nothing may reach this window's
  // members once they are gone.
  disconnect(focus_tracking_);
}

QSize ShellWindow::OuterSize() const {
  if (frame_ == Frame::kBorderOnly) return size();
  return size() + QSize(2 * kBorderWidth, 2 * kBorderWidth + kCaptionHeight);
}

QRect ShellWindow::ClientRect() const {
  if (frame_ == Frame::kTitled) return rect();
  return rect().adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth);
}

void ShellWindow::FillClientArea(QWidget* widget) {
  client_widget_ = widget;
  widget->setGeometry(ClientRect());
}

QWidget* ShellWindow::CurrentControl() const {
  return current_control_ ? current_control_.data() : FirstFocusControl(false);
}

void ShellWindow::GiveFocusToCurrentControl() {
  QWidget* control = CurrentControl();
  if (!control || !control->isVisibleTo(this) || !control->isEnabled()) {
    control = FirstFocusControl(true);
  }
  // Show which control holds the focus, as the classic look did: Space
  // presses the focused button. Qt clears the mark when the window shows.
  setAttribute(Qt::WA_KeyboardFocusChange);
  if (control) {
    control->setFocus(Qt::ActiveWindowFocusReason);
    control->update();
  }
}

void ShellWindow::CenterOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  // The full screen, not its work area.
  const QRect area = screen->geometry();
  const QSize outer = OuterSize();
  // Moved before the native window exists, the window manager puts the outer
  // top-left corner of the frame at this point.
  move(area.x() + FloorHalf(area.width() - outer.width()),
       area.y() + FloorHalf(area.height() - outer.height()));
}

void ShellWindow::FixSize() {
  fixed_size_ = size();
  setFixedSize(size());
  new FixedGeometry(this);
}

void ShellWindow::RemoveCloseCommand() {
  offers_close_ = false;
  setWindowFlag(Qt::WindowCloseButtonHint, false);
}

void ShellWindow::Dismiss() {
  // A modal display ends on the close request but never hides its window:
  // the window goes first, so it is gone before its owner takes input again.
  hide();
  RequestClose(this);
}

void ShellWindow::KeepFocusVisible() {
  QWidget* focus = focusWidget();
  if (focus && focus != this && focus->isVisibleTo(this)) return;
  if (QWidget* control = FirstFocusControl(true)) {
    control->setFocus(Qt::OtherFocusReason);
  } else {
    setFocus(Qt::OtherFocusReason);
  }
}

QWidget* ShellWindow::FirstFocusControl(bool visible_only) const {
  // Qt keeps the focus chain in creation order, which is why every window is
  // built in the order its controls are created on the original.
  for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
    if (!(w->focusPolicy() & Qt::TabFocus) || w->window() != this) continue;
    if (visible_only && (!w->isVisibleTo(this) || !w->isEnabled())) continue;
    return w;
  }
  return nullptr;
}

bool ShellWindow::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
      // A window that takes no input (its owner shows another one modally)
      // keeps its focus where it is; its owner decides where the
      // activation goes.
      if (isEnabled()) GiveFocusToCurrentControl();
      Q_EMIT Activated();
      break;
    case QEvent::Show:
      // Sent before the window is mapped, so the marks are in place when the
      // window manager first sees it.
      GiveProgramIcon(this);
      if (skip_taskbar_) SkipTaskbar(this);
      if (fixed_size_) RemoveResizeFunction(this);
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void ShellWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    const Qt::WindowStates was = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    const Qt::WindowStates now = windowState();
    if ((was ^ now) & Qt::WindowMinimized) Q_EMIT MinimizedChanged(now & Qt::WindowMinimized);
  }
  QWidget::changeEvent(event);
}

void ShellWindow::closeEvent(QCloseEvent* event) {
  // A close request never hides or destroys the window.
  event->ignore();
  // The window manager's Close (spontaneous) is refused where the window
  // has no Close command, and while the window takes no input, unless the
  // window stands for the program in taskbars: a taskbar's Close ends the
  // program at any time.
  if (event->spontaneous() && (!offers_close_ || (!isEnabled() && skip_taskbar_))) return;
  Q_EMIT CloseRequested();
}

bool ShellWindow::focusNextPrevChild(bool /*next*/) {
  // The windows have no keyboard navigation: Tab and the arrow keys on
  // buttons end here and move nothing. Qt also comes here when it hides the
  // control that holds the focus; that control must not keep it.
  KeepFocusVisible();
  return true;
}

void ShellWindow::resizeEvent(QResizeEvent* event) {
  if (client_widget_) client_widget_->setGeometry(ClientRect());
  QWidget::resizeEvent(event);
}

void ShellWindow::paintEvent(QPaintEvent* event) {
  if (frame_ != Frame::kBorderOnly) {
    if (background_.isValid()) QPainter(this).fillRect(event->rect(), background_);
    return;
  }
  // A raised double edge, then the button face up to the client area.
  QPainter painter(this);
  const QPalette& colors = palette();
  QRect r = rect();
  painter.fillRect(r, colors.button());
  const auto edge = [&painter](QRect box, const QColor& top_left, const QColor& bottom_right) {
    painter.fillRect(box.left(), box.top(), box.width(), 1, top_left);
    painter.fillRect(box.left(), box.top(), 1, box.height(), top_left);
    painter.fillRect(box.left(), box.bottom(), box.width(), 1, bottom_right);
    painter.fillRect(box.right(), box.top(), 1, box.height(), bottom_right);
  };
  edge(r, colors.color(QPalette::Midlight), colors.color(QPalette::Shadow));
  r.adjust(1, 1, -1, -1);
  edge(r, colors.color(QPalette::Light), colors.color(QPalette::Dark));
}

Qt::Edges ShellWindow::BorderEdgesAt(QPoint pos) const {
  if (frame_ != Frame::kBorderOnly || ClientRect().contains(pos)) return {};
  Qt::Edges edges;
  if (pos.x() < kBorderWidth) edges |= Qt::LeftEdge;
  if (pos.x() >= width() - kBorderWidth) edges |= Qt::RightEdge;
  if (pos.y() < kBorderWidth) edges |= Qt::TopEdge;
  if (pos.y() >= height() - kBorderWidth) edges |= Qt::BottomEdge;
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

void ShellWindow::mousePressEvent(QMouseEvent* event) {
  const Qt::Edges edges = BorderEdgesAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && edges) {
    if (windowHandle() && windowHandle()->startSystemResize(edges)) return;
    // No window manager to do it: drag the border ourselves.
    dragged_edges_ = edges;
    drag_origin_ = event->globalPosition().toPoint();
    drag_geometry_ = geometry();
    return;
  }
  QWidget::mousePressEvent(event);
}

void ShellWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!dragged_edges_) {
    setCursor(CursorFor(BorderEdgesAt(event->position().toPoint())));
    return QWidget::mouseMoveEvent(event);
  }
  const QPoint delta = event->globalPosition().toPoint() - drag_origin_;
  QRect g = drag_geometry_;
  const QSize least = minimumSize();
  if (dragged_edges_ & Qt::LeftEdge)
    g.setLeft(std::min(g.left() + delta.x(), g.right() + 1 - least.width()));
  if (dragged_edges_ & Qt::RightEdge)
    g.setRight(std::max(g.right() + delta.x(), g.left() - 1 + least.width()));
  if (dragged_edges_ & Qt::TopEdge)
    g.setTop(std::min(g.top() + delta.y(), g.bottom() + 1 - least.height()));
  if (dragged_edges_ & Qt::BottomEdge)
    g.setBottom(std::max(g.bottom() + delta.y(), g.top() - 1 + least.height()));
  setGeometry(g);
}

void ShellWindow::mouseReleaseEvent(QMouseEvent* event) {
  dragged_edges_ = {};
  QWidget::mouseReleaseEvent(event);
}

}  // namespace myslemer
