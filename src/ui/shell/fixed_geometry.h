// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_SHELL_FIXED_GEOMETRY_H_
#define MYSLEMER_UI_SHELL_FIXED_GEOMETRY_H_

#include <QObject>
#include <QPoint>
#include <QSize>
#include <optional>

class QWidget;

namespace myslemer {

// Keeps a window of fixed size as it is. Window managers are asked to offer
// neither resizing nor maximizing, yet some maximize, fullscreen or resize
// such a window all the same, and some put it back elsewhere afterwards
// (fluxbox at the top of the screen). The window then asks for its normal
// state, its size and its place back: the place where it last stood at its
// size, whether the program or the person put it there.
class FixedGeometry : public QObject {
 public:
  // Keeps `window` at its present size; owned by the window.
  explicit FixedGeometry(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void QueueRestore();
  void Restore();

  QWidget* window_;
  QSize size_;
  // The client area's top-left corner, while the window stood undisturbed.
  std::optional<QPoint> place_;
  // The manager changed the state, size or place; not yet seen back.
  bool disturbed_ = false;
  bool restore_queued_ = false;
  // Requests made since the disturbance: a manager that keeps the window
  // elsewhere wins after a few, rather than the two fighting forever.
  int restores_ = 0;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_SHELL_FIXED_GEOMETRY_H_
