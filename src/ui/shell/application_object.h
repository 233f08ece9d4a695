// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The user interface, in three rooms:
//   shell/    the ApplicationObject (the taskbar entry "test": the window
//             set, the modal display, ending the program), the ShellWindow
//             every window is built on (its focus rules and traits), and
//             what is written straight to X11 (x11_traits.h);
//   kit/      the small toolkit: controls, the gradient panel, fonts, the
//             look and the colours;
//   windows/  the start, quiz and about windows, the quiz window's pages,
//             and the WindowSet, the one composer, which builds them in
//             their fixed order, registers them and wires them.
//
// Flow: the WindowSet builds the ApplicationObject and then the start, quiz
// and about windows, and main() runs Qt's event loop. The quiz and about
// windows are built right after the start window's first frame, before the
// event loop takes any input (first_frame.h). The start window's buttons
// open the other two with ShowModal, a nested event loop that keeps every
// other window disabled. A window's own button dismisses it (hides it and
// queues a close request); when the loop takes the request the display
// ends. A close request to the start window, or the taskbar entry's Close,
// ends the program with exit code 0. Windows only report close requests;
// what one means is decided here.
#ifndef MYSLEMER_UI_SHELL_APPLICATION_OBJECT_H_
#define MYSLEMER_UI_SHELL_APPLICATION_OBJECT_H_

#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

class QEventLoop;

namespace myslemer {

class ShellWindow;
enum class CloseOrigin;

class ApplicationObject : public QWidget {
  Q_OBJECT

 public:
  // An invisible top-level window captioned `caption`: the program's only
  // taskbar entry.
  explicit ApplicationObject(const QString& caption);
  ~ApplicationObject() override;

  enum class WindowRole {
    kMain,   // closing it ends the program
    kOwned,  // shown modally over the main window
  };

  // Takes `window`, built with this object as its owner, into the window set.
  void AddWindow(ShellWindow* window, WindowRole role);

  // The window whose close ends the program.
  ShellWindow* MainWindow() const { return main_window_.data(); }
  // The window of the set that was last activated.
  ShellWindow* LastFocusedWindow() const { return last_focused_window_.data(); }
  // The window whose modal display is running, if any.
  ShellWindow* ModalWindow() const { return modal_window_; }
  // True once the program has been asked to end.
  bool Ending() const { return ending_; }

  // Shows the taskbar entry, where the windowing system has taskbars. Under
  // XWayland the main window carries the entry instead, and the owned
  // windows belong to it; where the compositor minimizes windows, it becomes
  // an application window of its own.
  void ShowTaskbarEntry();

  // Shows `window` modally: every other window of the set is disabled until
  // a close request reaches `window` or the program ends. Returns then; the
  // window itself is never hidden here. Does nothing while the program is
  // ending or another display runs.
  void ShowModal(ShellWindow* window);

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void HandleCloseRequest(ShellWindow* window, CloseOrigin origin);
  // Whether the window manager's Close of `window` is taken now.
  bool TakesWindowManagerClose(const ShellWindow* window) const;
  void HandleActivation(ShellWindow* window);
  void HandleMinimized(bool minimized);
  // Minimizes or restores every shown window of the set with the entry.
  void FollowEntry();
  // Where an activation of the entry goes: the modal window, else the
  // window last used, else the main window; none while none is shown.
  ShellWindow* WindowToActivate() const;
  void Quit();

  std::vector<ShellWindow*> windows_;
  QPointer<ShellWindow> main_window_;
  // The main window carries the program's taskbar entry in place of this
  // object where the entry cannot be hidden (XWayland).
  bool main_window_is_entry_ = false;
  QPointer<ShellWindow> last_focused_window_;
  ShellWindow* modal_window_ = nullptr;
  QEventLoop* modal_loop_ = nullptr;
  bool ending_ = false;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_SHELL_APPLICATION_OBJECT_H_
