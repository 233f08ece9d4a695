// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_SHELL_SHELL_WINDOW_H_
#define MYSLEMER_UI_SHELL_SHELL_WINDOW_H_

#include <QColor>
#include <QMetaObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <optional>

namespace myslemer {

// Queues a close request for `window` and returns at once; the event loop
// hands it to the window after the running handler has returned.
void RequestClose(QWidget* window);

// A window of the program's window set (start, quiz, about), built once and
// kept until the program ends. It owns what is the window's own business:
// its outer size on the classic frame the windows were designed for, its
// focus rules (CurrentControl, no keyboard navigation), which close requests
// it takes, and the traits CenterOnScreen, FixSize and RemoveCloseCommand.
// What a close request, an activation or a minimize means for the program
// is its owner's business; the window tells it through its signals.
class ShellWindow : public QWidget {
  Q_OBJECT

 public:
  enum class Frame {
    // The window manager draws the caption bar and the frame around the
    // client area; on the classic frame that took 4 pixels on each side and
    // a 19-pixel caption bar.
    kTitled,
    // No caption bar: the window draws a raised double border of its own,
    // 4 pixels wide, which sizes the window when dragged.
    kBorderOnly,
  };

  static constexpr int kBorderWidth = 4;
  static constexpr int kCaptionHeight = 19;

  // Creates the window hidden, with its caption and outer size, owned by
  // `owner`: the window gets no taskbar entry of its own.
  ShellWindow(QWidget* owner, const QString& caption, QSize outer_size, Frame frame);
  ~ShellWindow() override;

  // The size the window has on the classic frame, frame included.
  QSize OuterSize() const;
  // The client area in the window's own coordinates.
  QRect ClientRect() const;
  // Fills the window's background with `color`.
  void SetBackground(QColor color) { background_ = color; }
  // Keeps `widget` covering the client area, edge to edge, at every size.
  void FillClientArea(QWidget* widget);

  // The control that last had the keyboard focus in this window; at first
  // the first control created in it that can take the focus.
  QWidget* CurrentControl() const;
  // Gives the focus to CurrentControl, or, when that control is hidden or
  // disabled, to the first visible control that can take it.
  void GiveFocusToCurrentControl();

  // Places the window's outer top-left corner so that the outer size is
  // centred on the primary screen, rounding down. Meant for the end of
  // construction, before the window is first shown; never applied again.
  void CenterOnScreen();
  // Pins the window's size. The window manager is asked to offer neither
  // resizing nor maximizing, and where it resizes, maximizes or fullscreens
  // the window anyway, the window takes its state, size and place back.
  void FixSize();
  // The window offers no Close command: the window manager is told so, and
  // a Close that it sends all the same is ignored. Closing is left to the
  // window's own buttons.
  void RemoveCloseCommand();

  // Whether taskbars and pagers leave the window out (at first they do: the
  // window set has one taskbar entry, its owner's).
  void SetSkipTaskbar(bool skip) { skip_taskbar_ = skip; }

  // Takes the window off the screen at once, then requests its close.
  void Dismiss();

 Q_SIGNALS:
  // A close request reached the window and the window takes it: every
  // request the program queued, and the window manager's Close while the
  // window offers one and takes input. The window itself stays as it is.
  void CloseRequested();
  // The window became the active window.
  void Activated();
  // The window manager minimized the window, or restored it.
  void MinimizedChanged(bool minimized);

 protected:
  // When the control holding the focus is hidden (or none is held), the
  // focus moves on to the first visible control, or, while there is none,
  // to the window itself, which does nothing with keys.
  void KeepFocusVisible();

  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QWidget* FirstFocusControl(bool visible_only) const;
  Qt::Edges BorderEdgesAt(QPoint pos) const;

  Frame frame_;
  QColor background_;
  QPointer<QWidget> client_widget_;
  QPointer<QWidget> current_control_;
  QMetaObject::Connection focus_tracking_;
  bool offers_close_ = true;
  bool skip_taskbar_ = true;
  std::optional<QSize> fixed_size_;
  // Border dragging where the window manager cannot do it for us.
  Qt::Edges dragged_edges_;
  QPoint drag_origin_;
  QRect drag_geometry_;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_SHELL_SHELL_WINDOW_H_
