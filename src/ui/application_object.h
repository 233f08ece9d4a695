// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The application shell: the ApplicationObject, which stands for the program
// in the taskbar and owns the window set, and the ShellWindow each window of
// the set is built on (shell_window.h).
//
// Flow: main() builds the ApplicationObject and then the start, quiz and
// about windows in that order, and runs Qt's event loop. The start window's
// buttons open the other two with ShowModal, a nested event loop that keeps
// every other window disabled. A window's own button hides it and queues a
// close request (RequestClose); when the loop takes the request the display
// ends. A close request to the start window, or the taskbar entry's Close,
// ends the program with exit code 0.
#ifndef MYSLEMER_UI_APPLICATION_OBJECT_H_
#define MYSLEMER_UI_APPLICATION_OBJECT_H_

#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

namespace myslemer {

class ShellWindow;

class ApplicationObject : public QWidget {
 public:
  // An invisible top-level window captioned `caption`: the program's only
  // taskbar entry.
  explicit ApplicationObject(const QString& caption);
  ~ApplicationObject() override;

  // The first window built under this object; closing it ends the program.
  ShellWindow* MainWindow() const;
  // The window of the program that last received the keyboard focus.
  ShellWindow* LastFocusedWindow() const;
  // The window whose modal display is running, if any.
  ShellWindow* ModalWindow() const { return modal_window_; }
  // True once the program has been asked to end.
  bool Ending() const { return ending_; }

  // Shows the taskbar entry.
  void ShowTaskbarEntry();

  // Shows `window` modally: every other window of the set is disabled until
  // a close request reaches `window` or the program ends. Returns then; the
  // window itself is never hidden here.
  void ShowModal(ShellWindow* window);

  // Queues a close request for `window` and returns at once; the event loop
  // handles it after the running handler has returned.
  static void RequestClose(QWidget* window);

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class ShellWindow;

  void Register(ShellWindow* window);
  // Called by a window being destroyed before the program ends.
  void Unregister(ShellWindow* window);
  // `from_window_manager`: the request came from outside the program (the
  // window manager's Close or its keyboard shortcut), not from RequestClose.
  void HandleCloseRequest(ShellWindow* window, bool from_window_manager);
  void HandleActivation(ShellWindow* window);
  void Quit();
  ShellWindow* WindowOf(const QObject* object) const;

  std::vector<ShellWindow*> windows_;
  QPointer<ShellWindow> last_focused_window_;
  ShellWindow* modal_window_ = nullptr;
  bool ending_ = false;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_APPLICATION_OBJECT_H_
