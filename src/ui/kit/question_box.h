// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_KIT_QUESTION_BOX_H_
#define MYSLEMER_UI_KIT_QUESTION_BOX_H_

#include <QLabel>

namespace myslemer {

// The classic read-only multi-line edit box that shows a question: a sunken
// border, the text wrapped at word boundaries within it, no scroll bars and
// no fill, so that the page's colour shows through. A person selects its
// text with the mouse or with Shift and the caret keys, and copies it with
// Ctrl+C or the context menu: a QLabel with selectable text does all of
// that but the menu, and draws what a read-only edit box draws.
//
// A label whose text can be selected (or that can merely take the focus)
// builds a text document of its own by the time it is first shown, which for
// nineteen boxes would cost a tenth of the start-up, or objects made during
// a pass. So a box becomes selectable when a person first presses into it or
// gives it the focus, or when a screen reader first asks where its
// characters stand (MakeSelectable), and draws the same pixels before and
// after.
class QuestionBox : public QLabel {
  Q_OBJECT

 public:
  // The box shows `text`, its lines separated by '\n'.
  QuestionBox(const QString& text, QWidget* parent);

  // Lets the person select the text, from now on; true the first time.
  bool MakeSelectable();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_KIT_QUESTION_BOX_H_
