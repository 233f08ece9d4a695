// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/screen_reader/question_text.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessibleWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "ui/kit/question_box.h"

namespace myslemer::screen_reader {
namespace {

class QuestionTextInterface final : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit QuestionTextInterface(QuestionBox* box)
      : QAccessibleWidget(box, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return Box()->text();
    return QAccessibleWidget::text(kind);
  }

  void selection(int selection_index, int* start_offset, int* end_offset) const override {
    *start_offset = *end_offset = 0;
    if (selection_index != 0 || !Box()->hasSelectedText()) return;
    *start_offset = Box()->selectionStart();
    *end_offset = *start_offset + static_cast<int>(Box()->selectedText().size());
  }
  int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start_offset, int end_offset) override {
    setSelection(0, start_offset, end_offset);
  }
  void removeSelection(int selection_index) override {
    if (selection_index == 0) setSelection(0, 0, 0);
  }
  void setSelection(int selection_index, int start_offset, int end_offset) override {
    if (selection_index != 0) return;
    const int start = std::clamp(std::min(start_offset, end_offset), 0, characterCount());
    const int end = std::clamp(std::max(start_offset, end_offset), 0, characterCount());
    Box()->MakeSelectable();
    Box()->setSelection(start, end - start);
  }

  // The label keeps no caret of its own that can be read back: the caret
  // stands at the end of the selection.
  int cursorPosition() const override {
    int start = 0;
    int end = 0;
    selection(0, &start, &end);
    return end;
  }
  void setCursorPosition(int position) override { setSelection(0, position, position); }

  QString text(int start_offset, int end_offset) const override {
    const QString all = Box()->text();
    start_offset = std::clamp(start_offset, 0, static_cast<int>(all.size()));
    end_offset = std::clamp(end_offset, start_offset, static_cast<int>(all.size()));
    return all.mid(start_offset, end_offset - start_offset);
  }
  int characterCount() const override { return static_cast<int>(Box()->text().size()); }

  // Where the characters stand on the screen, as the label itself has laid
  // them out. A screen reader's review reads the box line by line by these
  // (Orca's, without them, reads only the box's name).
  QRect characterRect(int offset) const override {
    if (offset < 0 || offset >= characterCount()) return {};
    const QTextDocument* document = LaidOutDocument();
    if (!document) return {};
    const QTextBlock block = document->findBlock(offset);
    const int in_block = offset - block.position();
    const QTextLine line = block.layout()->lineForTextPosition(in_block);
    if (!line.isValid()) return {};
    const QPointF origin = Origin(document, block);
    const qreal left = line.cursorToX(in_block);
    const qreal right = line.cursorToX(in_block + 1);
    // Rounded at both edges, so that a character ends where the next begins.
    const QPoint top_left = (origin + QPointF(std::min(left, right), line.y())).toPoint();
    const QPoint bottom_right =
        (origin + QPointF(std::max(left, right), line.y() + line.height())).toPoint();
    return {Box()->mapToGlobal(top_left), Box()->mapToGlobal(bottom_right - QPoint(1, 1))};
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QTextDocument* document = LaidOutDocument();
    if (!document) return -1;
    const QPointF at = Box()->mapFromGlobal(point);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
      const QPointF inside = at - Origin(document, block);
      const auto* lines = block.layout();
      for (int i = 0; i < lines->lineCount(); ++i) {
        const QTextLine line = lines->lineAt(i);
        if (inside.y() >= line.y() && inside.y() < line.y() + line.height() && inside.x() >= 0 &&
            inside.x() < line.naturalTextWidth()) {
          return block.position() + line.xToCursor(inside.x(), QTextLine::CursorOnCharacter);
        }
      }
    }
    return -1;
  }
  void scrollToSubstring(int /*start_index*/, int /*end_index*/) override {
    // The whole text is always in view.
  }
  QString attributes(int offset, int* start_offset, int* end_offset) const override {
    // One font for the whole text.
    const bool inside = offset >= 0 && offset <= characterCount();
    *start_offset = inside ? 0 : -1;
    *end_offset = inside ? characterCount() : -1;
    return {};
  }

 private:
  QuestionBox* Box() const { return static_cast<QuestionBox*>(widget()); }

  // The text document the label lays its text out in, once its text can be
  // selected; laid out for the label's present width.
  QTextDocument* LaidOutDocument() const {
    Box()->MakeSelectable();
    // Asking the label how high it would be lays its document out, as a
    // paint would, and leaves it laid out for its width.
    Box()->heightForWidth(Box()->width());
    return Box()->findChild<QTextDocument*>();
  }

  // Where `block` of the label's document stands in the box: the label draws
  // its document inside its frame and margin, from the top left.
  QPointF Origin(const QTextDocument* document, const QTextBlock& block) const {
    const int margin = Box()->margin();
    const QPointF area = Box()->contentsRect().adjusted(margin, margin, -margin, -margin).topLeft();
    return area + document->documentLayout()->blockBoundingRect(block).topLeft();
  }
};

}  // namespace

QAccessibleInterface* NewQuestionTextInterface(QWidget* box) {
  return new QuestionTextInterface(static_cast<QuestionBox*>(box));
}

}  // namespace myslemer::screen_reader
