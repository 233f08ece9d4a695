// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_SHELL_APPLICATION_OBJECT_H_
#define MYSLEMER_UI_SHELL_APPLICATION_OBJECT_H_

#include <QObject>
#include <QPointer>
#include <vector>

namespace myslemer {

class ShellWindow;
class TaskbarEntry;
enum class CloseOrigin;

// The rules of the window set: which windows belong to it and which one is
// the main window, the modal display, what a close request means, and
// minimizing and restoring the program as one. The windows and the taskbar
// entry only report what happens to them; this object decides.
class ApplicationObject : public QObject {
  Q_OBJECT

 public:
  // The rules for the windows that `entry`, the program's taskbar entry,
  // owns. The program ends only on a quit request: a window closing never
  // ends it by itself.
  explicit ApplicationObject(TaskbarEntry* entry);
  ~ApplicationObject() override;

  enum class WindowRole {
    kMain,   // closing it ends the program
    kOwned,  // shown modally over the main window
  };

  // Takes `window`, owned by the taskbar entry, into the window set.
  void AddWindow(ShellWindow* window, WindowRole role);

  // The window whose close ends the program.
  ShellWindow* MainWindow() const { return main_window_.data(); }
  // The window of the set that was last activated.
  ShellWindow* LastFocusedWindow() const { return last_focused_window_.data(); }
  // The window whose modal display is running, if any.
  ShellWindow* ModalWindow() const { return modal_window_.data(); }
  // True once the program has been asked to end.
  bool Ending() const { return ending_; }

  // Shows the taskbar entry, where the windowing system has taskbars. Under
  // XWayland and under GNOME Shell the main window carries the entry
  // instead, and the owned windows belong to it; where the window manager
  // minimizes windows, it becomes an application window of its own.
  void ShowTaskbarEntry();

  // Begins the modal display of `window`: every other window of the set is
  // disabled, and `window` is shown, brought to the front and given the
  // focus. The display ends when a close request reaches `window`
  // (DisplayEnded follows), or with the program; the window itself is never
  // hidden here. Does nothing while the program is ending or another
  // display runs.
  void ShowModal(ShellWindow* window);

 Q_SIGNALS:
  // The modal display of `window` has ended: the other windows take input
  // again, and the window that was used before it has the focus back.
  void DisplayEnded(ShellWindow* window);

 private:
  void HandleCloseRequest(ShellWindow* window, CloseOrigin origin);
  // Whether the window manager's Close of `window` is taken now.
  bool TakesWindowManagerClose(const ShellWindow* window) const;
  void HandleActivation(ShellWindow* window);
  void EndModal();
  void HandleMinimized(bool minimized);
  // Minimizes or restores every shown window of the set with the entry.
  void FollowEntry(bool minimized);
  // Where an activation of the entry goes: the modal window, else the
  // window last used, else the main window; none while none is shown.
  ShellWindow* WindowToActivate() const;
  void Quit();

  TaskbarEntry* entry_;
  std::vector<ShellWindow*> windows_;
  QPointer<ShellWindow> main_window_;
  // The main window carries the program's taskbar entry in place of the
  // entry where the entry cannot be hidden (XWayland) or would be all that
  // the desktop shows of the program (GNOME Shell).
  bool main_window_is_entry_ = false;
  // The windows shown modally say so to the window manager (GNOME Shell).
  bool marks_modal_windows_ = false;
  QPointer<ShellWindow> last_focused_window_;
  QPointer<ShellWindow> modal_window_;
  // The window that had the focus when the running display began, and its
  // control that had it: disabling a window makes Qt forget which of its
  // controls had the focus, and the display gives it back.
  QPointer<ShellWindow> return_to_;
  QPointer<QWidget> return_control_;
  bool ending_ = false;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_SHELL_APPLICATION_OBJECT_H_
