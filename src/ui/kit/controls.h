// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_KIT_CONTROLS_H_
#define MYSLEMER_UI_KIT_CONTROLS_H_

#include <QColor>
#include <QRadioButton>
#include <QRect>
#include <QWidget>
#include <optional>

#include "ui/kit/looks.h"

class QLabel;
class QPushButton;

namespace myslemer {

// Controls are placed with absolute geometry and never resized to their
// text. Windows describe theirs as rows of a table; these build one row.

enum class LabelKind {
  kSingleLine,  // one line, cut off at the label's edges
  kWordWrap,    // wraps at word boundaries within the label's width
};

// The height a label gets when only its width is given.
inline constexpr int kLabelHeight = 22;

struct LabelRow {
  const char* text;  // UTF-8, shown literally: an ampersand is an ampersand
  QRect geometry;
  LabelKind kind;
  Qt::Alignment alignment;
  std::optional<FontSpec> font;  // none: the platform's default font
  std::optional<QRgb> color;     // none: the system's window-text colour
};

// A plain panel without edge, filled with its own colour. Its children keep
// the default palette, so push buttons keep the system's look on it.
class Panel : public QWidget {
  Q_OBJECT

 public:
  Panel(QColor color, QRect geometry, QWidget* parent);
  QColor Color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
};

// A transparent label: the parent's background shows around the letters.
QLabel* AddLabel(QWidget* parent, const LabelRow& row);
// The same label showing `text` in place of the row's own.
QLabel* AddLabel(QWidget* parent, const LabelRow& row, const QString& text);

// A push button that takes the keyboard focus and is pressed by the mouse or
// by the space bar.
QPushButton* AddButton(QWidget* parent, const char* text, QRect geometry,
                       std::optional<FontSpec> font);

// An answer option: a radio button that takes the focus and is chosen by the
// mouse or the space bar, but not moved with the arrow keys. The options of
// one parent exclude one another.
class AnswerOption : public QRadioButton {
  Q_OBJECT

 public:
  AnswerOption(const QString& text, QRect geometry, QWidget* parent);

 protected:
  // Qt's radio buttons move the focus and the check to the next button on
  // an arrow key; the classic ones did nothing.
  void keyPressEvent(QKeyEvent* event) override;
  // A classic radio button is clicked anywhere in its rectangle; Qt's only
  // on its circle and text, and a press beside its text would take the
  // focus without choosing it.
  bool hitButton(const QPoint& pos) const override;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_KIT_CONTROLS_H_
