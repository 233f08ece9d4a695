// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/controls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>

namespace myslemer {

Panel::Panel(QColor color, QRect geometry, QWidget* parent) : QWidget(parent), color_(color) {
  // Qt skips erasing the background before paintEvent, since the panel fills every rectangle it is
  // asked to repaint with its own colour.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(geometry);
}

void Panel::paintEvent(QPaintEvent* event) { QPainter(this).fillRect(event->rect(), color_); }

QLabel* AddLabel(QWidget* parent, const LabelRow& row) {
  return AddLabel(parent, row, QString::fromUtf8(row.text));
}

QLabel* AddLabel(QWidget* parent, const LabelRow& row, const QString& text) {
  auto* label = new QLabel(parent);
  // Plain text keeps markup from being interpreted, so a text such as "<b>" shows as typed.
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setWordWrap(row.kind == LabelKind::kWordWrap);
  // Top is added to the row's alignment, so a row naming only a horizontal alignment gets its text
  // at the label's upper edge instead of centred in its fixed height.
  label->setAlignment(row.alignment | Qt::AlignTop);
  label->setGeometry(row.geometry);
  if (row.font) label->setFont(CellFont(*row.font));
  if (row.color) {
    // Only the text colour is changed, and no background is filled, so the parent still shows
    // around the letters.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(*row.color));
    label->setPalette(palette);
  }
  return label;
}

QPushButton* AddButton(QWidget* parent, const char* text, QRect geometry,
                       std::optional<FontSpec> font) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  // With autoDefault off, the button does not become a dialog's default button when it gets the
  // focus.
  button->setAutoDefault(false);
  button->setGeometry(geometry);
  if (font) button->setFont(CellFont(*font));
  return button;
}

AnswerOption::AnswerOption(const QString& text, QRect geometry, QWidget* parent)
    : QRadioButton(text, parent) {
  setGeometry(geometry);
}

// Any point of the widget's rectangle counts, so a click on the empty area right of the text also
// chooses the option.
bool AnswerOption::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void AnswerOption::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      // Accepting stops the arrow key here, so it neither moves the check nor reaches the parent.
      event->accept();
      return;
    default:
      // Every other key, the space bar included, keeps Qt's handling.
      QRadioButton::keyPressEvent(event);
  }
}

}  // namespace myslemer
