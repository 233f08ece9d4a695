// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_SHELL_FIXED_GEOMETRY_H_
#define MYSLEMER_UI_SHELL_FIXED_GEOMETRY_H_

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <optional>

class QWidget;
class QWindow;

namespace myslemer {

// Keeps a window of fixed size as it is, and where the person puts it.
// Window managers are asked to offer neither resizing nor maximizing, yet
// some maximize, fullscreen or resize such a window all the same, and some
// put it back elsewhere afterwards (fluxbox at the top of the screen). The
// window then asks for its normal state, its size and its place back: the
// place where it last stood at its size, whether the program, the manager
// or the person put it there. Once it stands at its size in its normal
// state again, a move is never undone.
//
// It watches the native window, which hears only what the window system
// reports: the manager's answer to the window's own request comes there,
// while the widget took the requested geometry at once and is told nothing
// when the manager merely agrees.
class FixedGeometry : public QObject {
 public:
  // Keeps `window` at its present size; owned by the window.
  explicit FixedGeometry(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The window system reported a new geometry or state of `native_`.
  void Note();
  // In its normal state at its size.
  bool HasItsSize() const;
  // In the frame the manager gives the window, or where it never gives one.
  bool StandsInFrame() const;
  void QueueRestore();
  void Restore();

  QWidget* window_;
  QPointer<QWindow> native_;  // from the window's first showing on
  QSize size_;
  // The state the window system last reported.
  Qt::WindowStates reported_states_;
  // The client area's top-left corner, where the window last stood at its
  // size in its normal state.
  std::optional<QPoint> place_;
  // The manager has framed the window: from then on a place counts only in
  // a frame.
  bool seen_framed_ = false;
  // The manager changed the state, size or place; not yet seen back.
  bool disturbed_ = false;
  bool restore_queued_ = false;
  // Requests made since the disturbance: a manager that keeps the window
  // elsewhere wins after a few, rather than the two fighting forever.
  int restores_ = 0;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_SHELL_FIXED_GEOMETRY_H_
