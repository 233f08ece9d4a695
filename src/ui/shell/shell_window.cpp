// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/shell_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>

#include "ui/shell/fixed_geometry.h"
#include "ui/shell/program_icon.h"
#include "ui/shell/window_system.h"

namespace myslemer {
namespace {

// Rounds toward minus infinity, also for a window larger than the screen.
int FloorHalf(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

}  // namespace

void RequestClose(QWidget* window) { QCoreApplication::postEvent(window, new QCloseEvent); }

ShellWindow::ShellWindow(QWidget* owner, const QString& caption, QSize classic_outer_size,
                         Frame frame)
    : QWidget(owner, Qt::Dialog), frame_(frame) {
  setWindowTitle(caption);
  if (frame_ == Frame::kNone) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(classic_outer_size);
  } else {
    // Caption bar and system menu, no minimize or maximize box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(classic_outer_size -
           QSize(2 * kClassicBorderWidth, 2 * kClassicBorderWidth + kClassicCaptionHeight));
  }
}

QSize ShellWindow::ClassicOuterSize() const {
  if (frame_ == Frame::kNone) return size();
  return size() + QSize(2 * kClassicBorderWidth, 2 * kClassicBorderWidth + kClassicCaptionHeight);
}

QWidget* ShellWindow::CurrentControl() const {
  // The window itself holds the focus only while none of its controls can.
  QWidget* focus = focusWidget();
  return focus && focus != this ? focus : FirstFocusControl(false);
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
  if (CenterWindowRectangle(this)) return;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  // The full screen, not its work area.
  const QRect area = screen->geometry();
  const QSize outer = ClassicOuterSize();
  // Moved before the native window exists, the window manager puts the outer
  // top-left corner of the frame at this point.
  move(area.x() + FloorHalf(area.width() - outer.width()),
       area.y() + FloorHalf(area.height() - outer.height()));
}

void ShellWindow::FixSize() {
  fixed_size_ = true;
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
      if (modal_mark_) MarkModal(this);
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
  // The window manager's requests come from outside the program, the
  // program's own are posted.
  Q_EMIT CloseRequested(event->spontaneous() ? CloseOrigin::kWindowManager : CloseOrigin::kProgram);
}

bool ShellWindow::focusNextPrevChild(bool /*next*/) {
  // The windows have no keyboard navigation: Tab and the arrow keys on
  // buttons end here and move nothing. Qt also comes here when it hides the
  // control that holds the focus; that control must not keep it.
  KeepFocusVisible();
  return true;
}

void ShellWindow::paintEvent(QPaintEvent* event) {
  if (background_.isValid()) QPainter(this).fillRect(event->rect(), background_);
}

}  // namespace myslemer
