// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_KIT_TEXT_BOX_H_
#define MYSLEMER_UI_KIT_TEXT_BOX_H_

#include <QBasicTimer>
#include <QFrame>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace myslemer {

// The classic read-only multi-line edit box: a sunken border, the text
// wrapped at word boundaries within it, no scroll bars, and no fill, so that
// the parent's colour shows through. Its pixels are those of a read-only
// QPlainTextEdit with a one-pixel document margin; it does not carry one
// because it shows a fixed text and nothing more, and a QPlainTextEdit is
// costly to build and lays its text out at once.
//
// What a person does with such a box still works: select the text with the
// mouse (a drag, a double click for a word, a triple click for a line of the
// text) or with the caret keys and Shift, where a caret shows while the box
// has the focus; copy the selection (Ctrl+C, or the context menu's
// Copy; a selection made with the mouse also becomes X11's primary
// selection); the I-beam mouse cursor; and screen readers read the box as
// read-only text with its accessible name, line by line. The text is laid
// out only when it is first painted or asked about.
//
// Positions count characters of Text(), whose lines are separated by '\n'.
class TextBox : public QFrame {
  Q_OBJECT

 public:
  // The box shows `text`; each '\n' starts a new line.
  TextBox(QString text, QWidget* parent);
  ~TextBox() override;

  const QString& Text() const { return text_; }

  // The caret's position and the selection, from the anchor to the caret.
  int CursorPosition() const { return position_; }
  int SelectionStart() const { return std::min(anchor_, position_); }
  int SelectionEnd() const { return std::max(anchor_, position_); }
  QString SelectedText() const;
  // Selects from `anchor` to `position` (clamped to the text), the caret at
  // `position`.
  void Select(int anchor, int position);
  void SelectAll() { Select(0, static_cast<int>(text_.size())); }
  // Puts the selection on the clipboard, if there is one.
  void Copy() const;

  // The caret's rectangle at `position`, in the box's coordinates.
  QRect CursorRect(int position) const;
  // The rectangle of the character at `position`, in the box's coordinates.
  QRect CharacterRect(int position) const;
  // The position nearest to `point`, in the box's coordinates.
  int PositionAt(QPointF point) const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // One line of the text, as the box lays it out: it may wrap into more.
  struct Paragraph {
    int start;  // its first position
    int length;
    std::unique_ptr<QTextLayout> layout;
    qreal top;  // in the layout's coordinates, below the document margin
    qreal height;
  };
  // How a press of the mouse extends the selection while it is dragged.
  enum class DragUnit { kNone, kCharacter, kWord, kParagraph };
  enum class Move {
    kNextCharacter,
    kPreviousCharacter,
    kNextWord,
    kPreviousWord,
    kNextLine,
    kPreviousLine,
    kStartOfLine,
    kEndOfLine,
    kStartOfText,
    kEndOfText,
  };

  // Where a position lies: its paragraph, its place in it, its line, and
  // where the paragraph's layout is drawn from.
  struct Place {
    const Paragraph& paragraph;
    int in_paragraph;
    QTextLine line;
    QPointF origin;
  };

  // Lays the text out for the current width and font, once.
  void EnsureLayout() const;
  void InvalidateLayout();
  // Where the layouts are drawn from: the top left corner inside the border.
  QPointF Origin() const;
  const Paragraph& ParagraphAt(int position) const;
  Place PlaceOf(int position) const;
  int MovedPosition(int position, Move move) const;
  // The word, or the paragraph, around `position`.
  std::pair<int, int> WordAt(int position) const;
  std::pair<int, int> ParagraphBoundsAt(int position) const;
  // Extends the selection made by a double or triple click to `position`.
  void DragTo(int position);
  // Moves the caret to `position`, keeping the anchor or not.
  void MoveCaret(int position, bool keep_anchor);
  void SelectionChanged(int old_start, int old_end);
  void SetPrimarySelection() const;

  QString text_;
  mutable std::vector<Paragraph> paragraphs_;
  mutable int laid_out_width_ = -1;
  int anchor_ = 0;
  int position_ = 0;
  // The x the caret keeps when it goes up or down a line; none: its own.
  std::optional<qreal> caret_x_;
  DragUnit drag_unit_ = DragUnit::kNone;
  // The word or paragraph a double or triple click selected.
  std::pair<int, int> drag_origin_;
  QBasicTimer triple_click_;
  QPointF triple_click_point_;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_KIT_TEXT_BOX_H_
