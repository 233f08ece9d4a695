// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_SHELL_SHELL_WINDOW_H_
#define MYSLEMER_UI_SHELL_SHELL_WINDOW_H_

#include <QColor>
#include <QSize>
#include <QString>
#include <QWidget>

namespace myslemer {

// Queues a close request for `window` and returns at once; the event loop
// hands it to the window after the running handler has returned.
void RequestClose(QWidget* window);

// Who asked a window to close.
enum class CloseOrigin {
  kProgram,        // a request the program queued (RequestClose)
  kWindowManager,  // the window manager's Close, or a taskbar's
};

// A window of the program's window set (start, quiz, about), built once and
// kept until the program ends. It owns what is the window's own business:
// its size, its focus rules, and the traits CenterOnScreen, FixSize and
// RemoveCloseCommand. What a close request, an activation or a minimize
// means for the program is its owner's business; the window tells it
// through its signals.
//
// The focus rules, the same in every window:
// - A window that becomes active hands the focus to its current control
//   (CurrentControl): at first the first control created in it that can take
//   the focus, later the control that last had it, which Qt remembers for
//   every window (focusWidget). Creation order is focus order, which is why
//   every window builds its controls in a fixed order.
// - There is no keyboard navigation between controls: neither Tab nor the
//   arrow keys move the focus (focusNextPrevChild here; the answer options
//   ignore the arrows themselves). Space presses the focused button.
// - When the control that holds the focus is hidden, the focus moves on to
//   the first visible control of the window.
// - The program moves the focus itself only when an option is chosen (to
//   Дальше) and when a modal display ends (back to the window that opened
//   it, ApplicationObject::ShowModal). A page that comes in place of the one
//   that held the focus takes it on (QStackedWidget does that).
class ShellWindow : public QWidget {
  Q_OBJECT

 public:
  enum class Frame {
    // The window manager draws the caption bar and the frame around the
    // client area; on the classic frame that took 4 pixels on each side and
    // a 19-pixel caption bar.
    kTitled,
    // No caption bar and no frame from the window manager: the window is
    // its whole outer size and draws what border it has itself.
    kNone,
  };

  static constexpr int kClassicBorderWidth = 4;
  static constexpr int kClassicCaptionHeight = 19;

  // Creates the window hidden, with its caption, owned by `owner`: the window
  // gets no taskbar entry of its own. `classic_outer_size` is its size on
  // the classic frame, frame included; the window manager's own frame may
  // differ, but the client area keeps its size.
  ShellWindow(QWidget* owner, const QString& caption, QSize classic_outer_size, Frame frame);

  // The size the window has on the classic frame, frame included.
  QSize ClassicOuterSize() const;
  // Fills the window's background with `color`.
  void SetBackground(QColor color) { background_ = color; }

  // The control that last had the keyboard focus in this window; at first
  // the first control created in it that can take the focus.
  QWidget* CurrentControl() const;
  // Gives the focus to CurrentControl, or, when that control is hidden or
  // disabled, to the first visible control that can take it.
  void GiveFocusToCurrentControl();

  // Places the window's outer top-left corner so that the classic outer
  // size is centred on the primary screen, rounding down. Meant for the end
  // of construction, before the window is first shown; never applied again.
  void CenterOnScreen();
  // Pins the window's size. The window manager is asked to offer neither
  // resizing nor maximizing, and where it resizes, maximizes or fullscreens
  // the window anyway, the window takes its state, size and place back.
  void FixSize();
  // The window offers no Close command: the window manager is told so.
  // Closing is left to the window's own buttons.
  void RemoveCloseCommand();
  bool OffersCloseCommand() const { return offers_close_; }

  // Whether taskbars and pagers leave the window out (at first they do: the
  // window set has one taskbar entry, its owner's).
  void SetSkipTaskbar(bool skip) { skip_taskbar_ = skip; }
  // Whether the window tells the window manager it is a modal dialog of the
  // window it belongs to (at first it does not).
  void SetModalMark(bool mark) { modal_mark_ = mark; }

  // Takes the window off the screen at once, then requests its close.
  void Dismiss();

 Q_SIGNALS:
  // A close request reached the window; the window itself stays as it is,
  // and its owner decides what the request means.
  void CloseRequested(CloseOrigin origin);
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
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* FirstFocusControl(bool visible_only) const;

  Frame frame_;
  QColor background_;
  bool offers_close_ = true;
  bool skip_taskbar_ = true;
  bool modal_mark_ = false;
  bool fixed_size_ = false;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_SHELL_SHELL_WINDOW_H_
