// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/application_object.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "ui/shell/program_icon.h"
#include "ui/shell/shell_window.h"
#include "ui/shell/x11_traits.h"

namespace myslemer {
namespace {

// How long an activation of the taskbar entry waits for the window manager
// to finish what it is doing; short enough to go unnoticed.
constexpr int kActivationSettleMs = 60;

void SetMinimized(QWidget* window, bool minimized) {
  const Qt::WindowStates state = window->windowState();
  if (state.testFlag(Qt::WindowMinimized) == minimized) return;
  window->setWindowState(minimized ? state | Qt::WindowMinimized : state & ~Qt::WindowMinimized);
}

}  // namespace

ApplicationObject::ApplicationObject(const QString& caption)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint) {
  setWindowTitle(caption);
  // Placed before the native window exists, so that the position holds.
  setGeometry(0, 0, 1, 1);
  // Its taskbar entry offers neither sizing nor maximizing.
  setFixedSize(1, 1);
  MakeShapeEmpty(this);
  // Quitting is ours to decide: the program ends only on a quit request.
  QApplication::setQuitOnLastWindowClosed(false);
}

ApplicationObject::~ApplicationObject() {
  // The windows are destroyed with this object, after this body: their
  // signals must not reach it any more.
  for (ShellWindow* window : windows_) disconnect(window, nullptr, this, nullptr);
}

void ApplicationObject::AddWindow(ShellWindow* window, WindowRole role) {
  windows_.push_back(window);
  if (role == WindowRole::kMain) main_window_ = window;
  connect(window, &ShellWindow::CloseRequested, this,
          [this, window](CloseOrigin origin) { HandleCloseRequest(window, origin); });
  connect(window, &ShellWindow::Activated, this, [this, window] { HandleActivation(window); });
  connect(window, &ShellWindow::MinimizedChanged, this, &ApplicationObject::HandleMinimized);
  connect(window, &QObject::destroyed, this, [this, window] { std::erase(windows_, window); });
}

void ApplicationObject::ShowTaskbarEntry() {
  // Under XWayland the entry cannot be made invisible (the compositor draws
  // the window without its shape), and taskbars list the program's windows
  // themselves: the main window stands for the program there. Where the
  // compositor minimizes windows (GNOME's, KDE's), it becomes an application
  // window of its own, a normal top-level window owned by no other, which
  // the person can minimize and restore; Qt writes the type from the flags
  // and writes no WM_TRANSIENT_FOR for it. A compositor without a minimized
  // state (sway tiles normal windows) keeps it a floating dialog.
  if (RunsOnXWayland()) {
    main_window_is_entry_ = true;
    if (!main_window_) return;
    main_window_->SetSkipTaskbar(false);
    if (WindowManagerMinimizes()) {
      main_window_->setWindowFlags((main_window_->windowFlags() & ~Qt::WindowType_Mask) |
                                   Qt::Window);
    }
    return;
  }
  show();
}

// Qt's own modality (QDialog::exec, or Qt::ApplicationModal) blocks every
// other window of the program and drops the window manager's close requests
// to them: the taskbar entry's Close could no longer end the program during
// a display, as it must. So the display is a nested event loop of its own,
// with the other windows of the set disabled, and the taskbar entry left
// enabled.
void ApplicationObject::ShowModal(ShellWindow* window) {
  // Once the program is ending every event loop returns at once, and a
  // window shown now would only flash. Only the start window opens a
  // display, and it is disabled during one.
  if (ending_ || modal_window_) return;
  const QPointer<ShellWindow> remembered = last_focused_window_;

  QEventLoop loop;
  modal_window_ = window;
  modal_loop_ = &loop;
  for (ShellWindow* other : windows_) {
    if (other != window) other->setEnabled(false);
  }
  // Qt makes the window transient for its owner widget, this object, which
  // is never mapped where the main window carries the entry: the compositor
  // would take the window for one without an owner and list it on its own.
  // There it belongs to the main window.
  if (main_window_is_entry_ && main_window_ && window != main_window_) {
    window->winId();
    window->windowHandle()->setTransientParent(main_window_->windowHandle());
  }
  window->show();
  window->raise();
  window->GiveFocusToCurrentControl();
  window->activateWindow();

  loop.exec();

  modal_window_ = nullptr;
  modal_loop_ = nullptr;
  for (ShellWindow* other : windows_) {
    if (other != window) other->setEnabled(true);
  }
  if (remembered && !ending_) {
    remembered->GiveFocusToCurrentControl();
    remembered->raise();
    remembered->activateWindow();
  }
}

void ApplicationObject::HandleCloseRequest(ShellWindow* window, CloseOrigin origin) {
  if (origin == CloseOrigin::kWindowManager && !TakesWindowManagerClose(window)) return;
  if (window == main_window_) {
    Quit();
  } else if (window == modal_window_) {
    modal_loop_->exit(0);
  }
}

bool ApplicationObject::TakesWindowManagerClose(const ShellWindow* window) const {
  // A window without a Close command takes none, whatever the window
  // manager offers.
  if (!window->OffersCloseCommand()) return false;
  // During a modal display the other windows take no input, the window
  // manager's Close included; but the window that carries the program's
  // taskbar entry ends the program at any time, as the entry does.
  if (modal_window_ && window != modal_window_) {
    return window == main_window_ && main_window_is_entry_;
  }
  return true;
}

void ApplicationObject::HandleActivation(ShellWindow* window) {
  if (modal_window_ && window != modal_window_) {
    // Clicking a disabled window still activates it under some window
    // managers; the window being shown modally takes the activation over.
    if (modal_window_->isVisible() && !modal_window_->isMinimized()) {
      modal_window_->raise();
      modal_window_->activateWindow();
    }
    return;
  }
  last_focused_window_ = window;
}

void ApplicationObject::HandleMinimized(bool minimized) {
  // The windows are minimized and restored together, as the program. Window
  // managers differ in what they touch first (some iconify the owned
  // windows before their owner), so whichever goes first, the rest follow.
  if (isVisible()) {
    SetMinimized(this, minimized);
  } else {
    for (ShellWindow* window : windows_) {
      if (window->isVisible()) SetMinimized(window, minimized);
    }
  }
}

void ApplicationObject::FollowEntry() {
  const bool minimized = isMinimized();
  for (ShellWindow* window : windows_) {
    if (!window->isVisible() || window->isMinimized() == minimized) continue;
    SetMinimized(window, minimized);
    // Some window managers keep a minimized window mapped, and only an
    // activation brings it back; the window to activate comes last.
    if (!minimized) window->activateWindow();
  }
  if (minimized) return;
  if (ShellWindow* target = WindowToActivate()) {
    target->raise();
    target->activateWindow();
  }
}

ShellWindow* ApplicationObject::WindowToActivate() const {
  ShellWindow* target = modal_window_ ? modal_window_ : last_focused_window_.data();
  if (!target || !target->isVisible()) target = main_window_.data();
  // Activating a minimized window would restore it: some window managers
  // hand the entry the focus while they minimize the set.
  if (!target || !target->isVisible() || target->isMinimized()) return nullptr;
  return target;
}

void ApplicationObject::Quit() {
  ending_ = true;
  // QApplication::quit() would first ask every window to close, and ours
  // refuse; exit() ends the nested loops and the main loop alike.
  QCoreApplication::exit(0);
}

bool ApplicationObject::event(QEvent* event) {
  // The entry shows the program's icon in the taskbar.
  if (event->type() == QEvent::Show) GiveProgramIcon(this);
  if (event->type() == QEvent::WindowActivate) {
    // Activating the taskbar entry brings back the window last used. Some
    // window managers (xfwm4) move the focus to the entry before they
    // minimize the window that had it: the activation is passed on a moment
    // later, if the entry still has it and the window is still shown.
    QTimer::singleShot(kActivationSettleMs, this, [this] {
      if (!isActiveWindow()) return;
      if (ShellWindow* target = WindowToActivate()) target->activateWindow();
    });
  }
  return QWidget::event(event);
}

void ApplicationObject::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    const Qt::WindowStates was = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    if ((was ^ windowState()) & Qt::WindowMinimized) FollowEntry();
  }
  QWidget::changeEvent(event);
}

void ApplicationObject::closeEvent(QCloseEvent* event) {
  event->ignore();
  Quit();
}

}  // namespace myslemer
