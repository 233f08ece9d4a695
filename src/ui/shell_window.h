// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_SHELL_WINDOW_H_
#define MYSLEMER_UI_SHELL_WINDOW_H_

#include <QColor>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

class QEventLoop;

namespace myslemer {

class ApplicationObject;

// A window of the program's window set (start, quiz, about): owned by the
// ApplicationObject, built once and kept until the program ends. It carries
// what the three share: the outer size on the classic frame the windows were
// designed for, the focus rules (CurrentControl) and the close-request
// policy, and the traits CenterOnScreen, FixSize and RemoveCloseCommand.
class ShellWindow : public QWidget {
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

  // Creates the window hidden, with its caption and outer size. The window
  // registers with `owner`; the first one registered is the main window.
  ShellWindow(ApplicationObject* owner, const QString& caption, QSize outer_size, Frame frame);
  ~ShellWindow() override;

  ApplicationObject* Owner() const { return owner_; }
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

  // Places the window's outer top-left corner at the centre of the primary
  // screen, rounding down. Meant for the end of construction, before the
  // window is first shown; it is never applied again.
  void CenterOnScreen();
  // Pins the window's size: the window manager offers neither resizing nor
  // maximizing.
  void FixSize();
  // Tells the window manager that the window has no Close command. Closing
  // is left to the window's own buttons.
  void RemoveCloseCommand();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  friend class ApplicationObject;

  // Gives the focus to CurrentControl, or, when that control is hidden, to
  // the first visible control that can take the focus.
  void GiveFocusToCurrentControl();
  // When the control holding the focus has been hidden with its page, the
  // focus moves on to the first visible one; a hidden control never keeps it.
  void KeepFocusVisible();
  QWidget* FirstFocusControl(bool visible_only) const;
  Qt::Edges BorderEdgesAt(QPoint pos) const;

  ApplicationObject* owner_;
  QSize outer_size_;
  Frame frame_;
  QColor background_;
  QPointer<QWidget> client_widget_;
  QPointer<QWidget> current_control_;
  // The modal display of this window, while one runs.
  QEventLoop* modal_loop_ = nullptr;
  bool close_requested_ = false;
  // Border dragging where the window manager cannot do it for us.
  Qt::Edges dragged_edges_;
  QPoint drag_origin_;
  QRect drag_geometry_;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_SHELL_WINDOW_H_
