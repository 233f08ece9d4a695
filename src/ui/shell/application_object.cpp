// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/application_object.h"

#include <QApplication>
#include <QWindow>

#include "ui/shell/shell_window.h"
#include "ui/shell/taskbar_entry.h"
#include "ui/shell/window_system.h"

namespace myslemer {
namespace {

void SetMinimized(QWidget* window, bool minimized) {
  const Qt::WindowStates state = window->windowState();
  if (state.testFlag(Qt::WindowMinimized) == minimized) return;
  window->setWindowState(minimized ? state | Qt::WindowMinimized : state & ~Qt::WindowMinimized);
}

}  // namespace

ApplicationObject::ApplicationObject(TaskbarEntry* entry) : QObject(entry), entry_(entry) {
  QApplication::setQuitOnLastWindowClosed(false);
  connect(entry_, &TaskbarEntry::CloseRequested, this, &ApplicationObject::Quit);
  // Activating the taskbar entry brings back the window last used.
  connect(entry_, &TaskbarEntry::Activated, this, [this] {
    if (ShellWindow* target = WindowToActivate()) target->activateWindow();
  });
  connect(entry_, &TaskbarEntry::MinimizedChanged, this, &ApplicationObject::FollowEntry);
}

ApplicationObject::~ApplicationObject() {
  // The windows outlive this object by a moment, as the entry's children:
  // their signals must not reach it any more.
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
  // themselves: the main window stands for the program there. GNOME Shell
  // asks the same on X11: it has no taskbar, its overview shows a program
  // by the pictures of its listed windows (the entry's is empty), and it
  // neither lists nor minimizes a dialog that has an owner, so the start
  // window could never be seen there nor minimized with Super+H. Where the
  // compositor minimizes windows (GNOME's, KDE's), the main window becomes
  // an application window of its own, a normal top-level window owned by no
  // other, which the person can minimize and restore; Qt writes the type
  // from the flags and writes no WM_TRANSIENT_FOR for it. A compositor
  // without a minimized state (sway tiles normal windows) keeps it a
  // floating dialog.
  const bool gnome_shell = RunsUnderGnomeShell();
  if (RunsOnXWayland() || gnome_shell) {
    main_window_is_entry_ = true;
    // GNOME Shell's overview shows a window left out of taskbars only as a
    // modal dialog attached to its owner's picture: the quiz and about
    // windows say they are one.
    marks_modal_windows_ = gnome_shell;
    if (!main_window_) return;
    main_window_->SetSkipTaskbar(false);
    if (WindowManagerMinimizes()) {
      main_window_->setWindowFlags((main_window_->windowFlags() & ~Qt::WindowType_Mask) |
                                   Qt::Window);
    }
    return;
  }
  entry_->show();
}

// Qt's own modality (QDialog::exec, or Qt::ApplicationModal) blocks every
// other window of the program and drops the window manager's close requests
// to them: the taskbar entry's Close could no longer end the program during
// a display, as it must. So a display disables the other windows of the set
// itself, and leaves the taskbar entry enabled.
void ApplicationObject::ShowModal(ShellWindow* window) {
  // Once the program is ending, a window shown now would only flash. Only
  // the start window opens a display, and it is disabled during one.
  if (ending_ || modal_window_) return;
  return_to_ = last_focused_window_;
  return_control_ = return_to_ ? return_to_->focusWidget() : nullptr;
  modal_window_ = window;
  for (ShellWindow* other : windows_) {
    if (other != window) other->setEnabled(false);
  }
  // Qt makes the window transient for its owner widget, the taskbar entry,
  // which is never mapped where the main window carries the entry: the
  // compositor would take the window for one without an owner and list it
  // on its own. There it belongs to the main window.
  if (main_window_is_entry_ && main_window_ && window != main_window_) {
    window->winId();
    window->windowHandle()->setTransientParent(main_window_->windowHandle());
    window->SetModalMark(marks_modal_windows_);
  }
  window->show();
  window->raise();
  window->GiveFocusToCurrentControl();
  window->activateWindow();
}

void ApplicationObject::EndModal() {
  ShellWindow* window = modal_window_.data();
  modal_window_ = nullptr;
  for (ShellWindow* other : windows_) {
    if (other != window) other->setEnabled(true);
  }
  if (return_to_) {
    if (return_control_ && return_control_->isEnabled()) {
      return_control_->setFocus(Qt::ActiveWindowFocusReason);
    }
    return_to_->GiveFocusToCurrentControl();
    return_to_->raise();
    return_to_->activateWindow();
  }
  Q_EMIT DisplayEnded(window);
}

void ApplicationObject::HandleCloseRequest(ShellWindow* window, CloseOrigin origin) {
  if (ending_) return;
  if (origin == CloseOrigin::kWindowManager && !TakesWindowManagerClose(window)) return;
  if (window == main_window_) {
    Quit();
  } else if (window == modal_window_) {
    EndModal();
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
  if (entry_->isVisible()) {
    SetMinimized(entry_, minimized);
  } else {
    for (ShellWindow* window : windows_) {
      if (window->isVisible()) SetMinimized(window, minimized);
    }
  }
}

void ApplicationObject::FollowEntry(bool minimized) {
  // Where the system hides and shows the owned windows with the entry, a
  // window minimized on its own would stand as an icon beside the taskbar.
  if (!SystemMinimizesOwnedWindows()) {
    for (ShellWindow* window : windows_) {
      if (!window->isVisible() || window->isMinimized() == minimized) continue;
      SetMinimized(window, minimized);
      // Some window managers keep a minimized window mapped, and only an
      // activation brings it back; the window to activate comes last.
      if (!minimized) window->activateWindow();
    }
  }
  if (minimized) return;
  if (ShellWindow* target = WindowToActivate()) {
    target->raise();
    target->activateWindow();
  }
}

ShellWindow* ApplicationObject::WindowToActivate() const {
  ShellWindow* target = modal_window_ ? modal_window_.data() : last_focused_window_.data();
  if (!target || !target->isVisible()) target = main_window_.data();
  // Activating a minimized window would restore it: some window managers
  // hand the entry the focus while they minimize the set.
  if (!target || !target->isVisible() || target->isMinimized()) return nullptr;
  return target;
}

void ApplicationObject::Quit() {
  ending_ = true;
  // QApplication::quit() would first ask every window to close, and ours
  // refuse.
  QCoreApplication::exit(0);
}

}  // namespace myslemer
