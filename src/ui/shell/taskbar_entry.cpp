// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/taskbar_entry.h"

#include <QCloseEvent>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include "ui/shell/program_icon.h"
#include "ui/shell/window_system.h"

namespace myslemer {
namespace {

// How long an activation of the entry waits for the window manager to
// finish what it is doing; short enough to go unnoticed.
constexpr int kActivationSettleMs = 60;

}  // namespace

TaskbarEntry::TaskbarEntry(const QString& caption)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint) {
  setWindowTitle(caption);
  // Placed before the native window exists, so that the position holds.
  setGeometry(0, 0, 1, 1);
  // Its taskbar entry offers neither sizing nor maximizing.
  setFixedSize(1, 1);
  ReduceToTaskbarEntry(this);
}

bool TaskbarEntry::event(QEvent* event) {
  // The entry shows the program's icon in the taskbar.
  if (event->type() == QEvent::Show) GiveProgramIcon(this);
  if (event->type() == QEvent::WindowActivate) {
    // Some window managers (xfwm4) move the focus to the entry just before
    // they minimize the window that had it: the activation counts only if
    // the entry still has it a moment later.
    QTimer::singleShot(kActivationSettleMs, this, [this] {
      if (isActiveWindow()) Q_EMIT Activated();
    });
  }
  return QWidget::event(event);
}

void TaskbarEntry::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    const Qt::WindowStates was = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    if ((was ^ windowState()) & Qt::WindowMinimized) Q_EMIT MinimizedChanged(isMinimized());
  }
  QWidget::changeEvent(event);
}

void TaskbarEntry::closeEvent(QCloseEvent* event) {
  // The entry stays as long as the program runs.
  event->ignore();
  Q_EMIT CloseRequested();
}

}  // namespace myslemer
