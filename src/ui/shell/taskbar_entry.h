// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_SHELL_TASKBAR_ENTRY_H_
#define MYSLEMER_UI_SHELL_TASKBAR_ENTRY_H_

#include <QString>
#include <QWidget>

namespace myslemer {

// The program's one taskbar entry: an invisible top-level window with a
// caption, which owns every window of the program. Owned windows get no
// entry of their own, and window managers minimize and restore them with
// it. Its taskbar entry offers Minimize and Close and nothing else; the
// window shows nothing and takes no clicks (an empty shape on X11).
//
// What its Close, an activation or a minimize means is decided by the
// ApplicationObject; the entry only tells, through its signals.
class TaskbarEntry : public QWidget {
  Q_OBJECT

 public:
  explicit TaskbarEntry(const QString& caption);

 Q_SIGNALS:
  // The Close command of the entry (the taskbar's, or the program's own
  // request to the entry).
  void CloseRequested();
  // The person activated the entry, and it is still the active window a
  // moment later.
  void Activated();
  // The window manager minimized the entry, or restored it.
  void MinimizedChanged(bool minimized);

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_SHELL_TASKBAR_ENTRY_H_
