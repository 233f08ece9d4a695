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
// Ctrl+C or the context menu; screen readers read it as read-only text under
// its accessible name.
//
// A QLabel draws exactly what a read-only edit box draws here and lays its
// text out only when it is first painted; what it lacks for plain text is
// added here: the I-beam, the context menu, and a text interface for screen
// readers. A selectable label, and any label that can take the focus, builds
// a text document of its own by the time it is first shown, which for
// nineteen boxes would cost a tenth of the start-up or objects made during a
// pass; a box becomes selectable, and focusable, only when a person first
// presses into it or gives it the focus, and draws the same pixels before and
// after.
class QuestionBox : public QLabel {
  Q_OBJECT

 public:
  // The box shows `lines`, one below the other.
  QuestionBox(const QStringList& lines, QWidget* parent);

  // The selected text, its lines separated by '\n' as in text(). (QLabel's
  // selectedText() separates them with U+2029, as its text document does.)
  QString SelectedText() const;
  // Selects `length` characters from `start`, the caret at their end.
  void Select(int start, int length);
  // Selects the whole text.
  void SelectAll();
  // Puts the selection on the clipboard, if there is one.
  void Copy() const;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // Lets the person select the text; true the first time.
  bool MakeSelectable();
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_KIT_QUESTION_BOX_H_
