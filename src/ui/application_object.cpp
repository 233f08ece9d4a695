// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/application_object.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDirIterator>
#include <QEventLoop>
#include <QIcon>
#include <QKeyEvent>

#include "ui/native_window.h"
#include "ui/shell_window.h"

namespace myslemer {
namespace {

// The program's icon at every size compiled in (src/ui/CMakeLists.txt).
QIcon ProgramIcon() {
  QIcon icon;
  QDirIterator files(QStringLiteral(":/myslemer/icon"));
  while (files.hasNext()) icon.addFile(files.next());
  return icon;
}

}  // namespace

ApplicationObject::ApplicationObject(const QString& caption)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint) {
  // The taskbar entry and every window show the program's icon, set before
  // any of them exists.
  QApplication::setWindowIcon(ProgramIcon());
  setWindowTitle(caption);
  // Placed before the native window exists, so that the position holds.
  setGeometry(0, 0, 1, 1);
  // Its taskbar entry offers neither sizing nor maximizing.
  setFixedSize(1, 1);
  MakeShapeEmpty(this);
  // Quitting is ours to decide: the program ends only on a quit request.
  QApplication::setQuitOnLastWindowClosed(false);
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    ShellWindow* window = WindowOf(now);
    if (window && now != window) window->current_control_ = now;
  });
}

ApplicationObject::~ApplicationObject() {
  qApp->removeEventFilter(this);
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
  // The windows go first, newest first, while this object is still whole:
  // destroying one hides it and moves the activation, which the others
  // report here. Left to QWidget's destructor, they would report to an
  // object that is no longer an ApplicationObject.
  while (!windows_.empty()) {
    ShellWindow* window = windows_.back();
    windows_.pop_back();
    delete window;
  }
}

ShellWindow* ApplicationObject::MainWindow() const {
  return windows_.empty() ? nullptr : windows_.front();
}

ShellWindow* ApplicationObject::LastFocusedWindow() const { return last_focused_window_; }

void ApplicationObject::ShowTaskbarEntry() { show(); }

void ApplicationObject::Register(ShellWindow* window) { windows_.push_back(window); }

void ApplicationObject::Unregister(ShellWindow* window) { std::erase(windows_, window); }

void ApplicationObject::ShowModal(ShellWindow* window) {
  // Once the program is ending every event loop returns at once; a window
  // shown now would only flash.
  if (ending_ || window->modal_loop_) return;
  const QPointer<ShellWindow> remembered = last_focused_window_;
  ShellWindow* const outer_modal = modal_window_;

  QEventLoop loop;
  window->close_requested_ = false;
  window->modal_loop_ = &loop;
  modal_window_ = window;
  for (ShellWindow* other : windows_) {
    if (other != window) other->setEnabled(false);
  }
  window->show();
  window->raise();
  window->GiveFocusToCurrentControl();
  window->activateWindow();

  loop.exec();

  window->modal_loop_ = nullptr;
  modal_window_ = outer_modal;
  for (ShellWindow* other : windows_) {
    if (other != window) other->setEnabled(true);
  }
  if (remembered && !ending_) {
    remembered->GiveFocusToCurrentControl();
    remembered->raise();
    remembered->activateWindow();
  }
}

void ApplicationObject::RequestClose(QWidget* window) {
  QCoreApplication::postEvent(window, new QCloseEvent);
}

void ApplicationObject::HandleCloseRequest(ShellWindow* window, bool from_window_manager) {
  if (window == MainWindow()) {
    // A disabled window takes no input; only the taskbar entry's Close ends
    // the program during a modal display.
    if (from_window_manager && modal_window_) return;
    Quit();
    return;
  }
  // The quiz and about windows have no Close command of their own. Some
  // window managers offer one anyway; obeying it would end the display with
  // the window still on the screen, so only the window's buttons close it.
  if (from_window_manager) return;
  if (window->modal_loop_) {
    window->close_requested_ = true;
    window->modal_loop_->exit(0);
  }
}

void ApplicationObject::HandleActivation(ShellWindow* window) {
  if (modal_window_ && window != modal_window_) {
    // Clicking a disabled window still activates it under some window
    // managers; the window being shown modally takes the activation over.
    if (modal_window_->isVisible()) {
      modal_window_->raise();
      modal_window_->activateWindow();
    }
    return;
  }
  last_focused_window_ = window;
  window->GiveFocusToCurrentControl();
}

void ApplicationObject::Quit() {
  ending_ = true;
  // QApplication::quit() would first ask every window to close, and ours
  // refuse; exit() ends the nested loops and the main loop alike.
  QCoreApplication::exit(0);
}

ShellWindow* ApplicationObject::WindowOf(const QObject* object) const {
  const auto* widget = qobject_cast<const QWidget*>(object);
  if (!widget) return nullptr;
  auto* window = dynamic_cast<ShellWindow*>(widget->window());
  return window && window->owner_ == this ? window : nullptr;
}

bool ApplicationObject::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    // Activating the taskbar entry brings back the window last used.
    ShellWindow* target = modal_window_ ? modal_window_ : last_focused_window_.data();
    if (!target || !target->isVisible()) target = MainWindow();
    if (target && target->isVisible()) target->activateWindow();
  }
  return QWidget::event(event);
}

void ApplicationObject::closeEvent(QCloseEvent* event) {
  event->ignore();
  Quit();
}

bool ApplicationObject::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (!widget || !WindowOf(widget)) break;
      // A control on a hidden page may still hold the focus for a moment; it
      // must never react to a key.
      if (!widget->isVisible()) return true;
      if (event->type() != QEvent::KeyPress) break;
      // The windows have no keyboard navigation: neither Tab nor the arrow
      // keys move the focus (nor, on radio buttons, the selection).
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return true;
      const bool arrow =
          key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
      if (arrow && qobject_cast<QAbstractButton*>(widget)) return true;
      break;
    }
    case QEvent::Show: {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (!widget || widget->isWindow()) break;
      if (ShellWindow* window = WindowOf(widget)) window->KeepFocusVisible();
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace myslemer
