// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/text_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace myslemer {
namespace {

// The edit box's margin around its text, inside the border.
constexpr qreal kMargin = 1;
// Width in pixels of the caret that paintEvent draws and of the rectangle CursorRect returns;
// CharacterRect also uses it as the width at a paragraph's end, where there is no next character
// to measure.
constexpr int kCaretWidth = 1;

// What a screen reader gets: read-only multi-line text with the box's
// accessible name, and its text through the text interface.
class AccessibleTextBox final : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  // The role is editable text, and state() adds the read-only flag, so a screen reader treats the
  // box as a read-only edit field.
  explicit AccessibleTextBox(TextBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

  // Returns this object as the text interface, so the text calls below reach the box; every other
  // interface type goes to the widget base.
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

  // Only the value is the box's text; the name, description and the rest come from the widget
  // base, so setAccessibleName on the box still applies.
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return Box()->Text();
    return QAccessibleWidget::text(kind);
  }

  // The box has at most one selection, index 0; an empty selection or any other index reports 0 to
  // 0.
  void selection(int selection_index, int* start_offset, int* end_offset) const override {
    *start_offset = *end_offset = 0;
    if (selection_index != 0 || Box()->SelectionStart() == Box()->SelectionEnd()) return;
    *start_offset = Box()->SelectionStart();
    *end_offset = Box()->SelectionEnd();
  }
  int selectionCount() const override {
    return Box()->SelectionStart() == Box()->SelectionEnd() ? 0 : 1;
  }
  // Select clamps both offsets to the text, so a request past either end selects up to that end.
  void addSelection(int start_offset, int end_offset) override {
    Box()->Select(start_offset, end_offset);
  }
  void removeSelection(int selection_index) override {
    // Collapses the selection onto the caret, which keeps its place.
    if (selection_index == 0) Box()->Select(Box()->CursorPosition(), Box()->CursorPosition());
  }
  void setSelection(int selection_index, int start_offset, int end_offset) override {
    if (selection_index == 0) Box()->Select(start_offset, end_offset);
  }

  int cursorPosition() const override { return Box()->CursorPosition(); }
  // Moving the caret this way also drops the selection, since anchor and caret become the same
  // position.
  void setCursorPosition(int position) override { Box()->Select(position, position); }

  // Clamps both offsets so that an out-of-range or reversed request returns a shortened or empty
  // string: with a 10-character text, (4, 20) gives characters 4 to 9, and (7, 3) gives an empty
  // string.
  QString text(int start_offset, int end_offset) const override {
    const QString& all = Box()->Text();
    start_offset = std::clamp(start_offset, 0, static_cast<int>(all.size()));
    end_offset = std::clamp(end_offset, start_offset, static_cast<int>(all.size()));
    return all.mid(start_offset, end_offset - start_offset);
  }
  int characterCount() const override { return static_cast<int>(Box()->Text().size()); }

  QRect characterRect(int offset) const override {
    const QRect rect = Box()->CharacterRect(offset);
    // CharacterRect is in the box's coordinates; the interface wants screen coordinates, so only
    // the corner is mapped and the size is kept.
    return QRect(Box()->mapToGlobal(rect.topLeft()), rect.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = Box()->mapFromGlobal(point);
    // A point on the border or outside the box gives -1; inside the contents it gives the nearest
    // position.
    return Box()->contentsRect().contains(local) ? Box()->PositionAt(local) : -1;
  }
  void scrollToSubstring(int /*start_index*/, int /*end_index*/) override {
    // The whole text is always in view.
  }
  QString attributes(int offset, int* start_offset, int* end_offset) const override {
    // One font for the whole text.
    *start_offset = 0;
    *end_offset = characterCount();
    // An offset past either end reports the run as -1 to -1, yet the attribute string is still
    // returned.
    if (offset < 0 || offset > characterCount()) *start_offset = *end_offset = -1;
    const QFont font = Box()->font();
    // The size is the point size QFontInfo resolves for the font, rounded to whole points, so 8.25
    // is reported as 8.
    return QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:%3;")
        .arg(font.family())
        .arg(std::lround(QFontInfo(font).pointSizeF()))
        .arg(font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"));
  }

 private:
  // The cast holds because the factory creates this interface only for objects whose class name is
  // TextBox's.
  TextBox* Box() const { return static_cast<TextBox*>(widget()); }
};

// Qt asks each installed factory for an interface by class name; this one answers only for widgets
// whose class name is exactly TextBox's, so a subclass with its own class name is not matched, and
// returns null otherwise so that the other factories or Qt's defaults take over.
QAccessibleInterface* AccessibleTextBoxFactory(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String(TextBox::staticMetaObject.className()) && object &&
      object->isWidgetType()) {
    return new AccessibleTextBox(static_cast<TextBox*>(object));
  }
  return nullptr;
}

}  // namespace

TextBox::TextBox(QString text, QWidget* parent) : QFrame(parent), text_(std::move(text)) {
  // Screen readers reach every box through this factory, installed once.
  [[maybe_unused]] static const bool kFactoryInstalled = [] {
    // The function-local static runs its initializer on the first construction only, so the
    // factory is installed once however many boxes are built.
    QAccessible::installFactory(&AccessibleTextBoxFactory);
    return true;
  }();
  setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  // Takes the focus by a click (and by Tab, where a window has it), as edit
  // boxes do.
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::IBeamCursor);
}

TextBox::~TextBox() = default;

QString TextBox::SelectedText() const {
  // Empty when anchor and caret are at the same position, since the length is then zero.
  return text_.mid(SelectionStart(), SelectionEnd() - SelectionStart());
}

// Clamps both ends to 0..size, so any int is accepted; on a 5-character text, Select(-3, 9)
// selects 0 to 5 with the caret at 5.
void TextBox::Select(int anchor, int position) {
  const int size = static_cast<int>(text_.size());
  const int old_start = SelectionStart();
  const int old_end = SelectionEnd();
  // Captured before clamping, so that a cursor event goes out only when the caret has really
  // moved.
  const int old_position = position_;
  anchor_ = std::clamp(anchor, 0, size);
  position_ = std::clamp(position, 0, size);
  // Any selection change forgets the remembered column; keyPressEvent sets it again after a move
  // up or down, so only a run of vertical moves keeps it.
  caret_x_.reset();
  if (position_ != old_position) {
    QAccessibleTextCursorEvent moved(this, position_);
    QAccessible::updateAccessibility(&moved);
  }
  SelectionChanged(old_start, old_end);
}

void TextBox::Copy() const {
  // Nothing is copied when nothing is selected, so the clipboard keeps what it already holds.
  if (SelectionStart() == SelectionEnd()) return;
  QGuiApplication::clipboard()->setText(SelectedText(), QClipboard::Clipboard);
}

void TextBox::SetPrimarySelection() const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Returns early where the platform has no primary selection, as on Windows and macOS, and for an
  // empty selection.
  if (SelectionStart() == SelectionEnd() || !clipboard->supportsSelection()) return;
  clipboard->setText(SelectedText(), QClipboard::Selection);
}

void TextBox::SelectionChanged(int old_start, int old_end) {
  // The event goes out only when the selected range changed, but the box always repaints, because
  // the caret may have moved within an unchanged range.
  if (old_start != SelectionStart() || old_end != SelectionEnd()) {
    QAccessibleTextSelectionEvent selected(this, SelectionStart(), SelectionEnd());
    QAccessible::updateAccessibility(&selected);
  }
  update();
}

// Only the vertical margin is added here; the horizontal one is in each line's own position, set
// to kMargin in EnsureLayout.
QPointF TextBox::Origin() const { return QPointF(contentsRect().topLeft()) + QPointF(0, kMargin); }

void TextBox::InvalidateLayout() {
  // No contents width equals -1, so the next EnsureLayout rebuilds; the old paragraphs stay usable
  // until then.
  laid_out_width_ = -1;
  update();
}

void TextBox::EnsureLayout() const {
  const int width = contentsRect().width();
  // The layout is reused only while the contents width is unchanged and paragraphs exist;
  // changeEvent empties the list to force a rebuild at the same width.
  if (laid_out_width_ == width && !paragraphs_.empty()) return;
  laid_out_width_ = width;
  paragraphs_.clear();
  // Laid out as a plain text edit lays out its document: one layout per
  // line of the text, each wrapped at word boundaries within the width
  // less the margins, its lines stacked with their leading.
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  // Tab stops every 80 pixels.
  option.setTabStopDistance(80);
  const qreal line_width = std::max<qreal>(0, width - 2 * kMargin);
  qreal top = 0;
  int start = 0;
  // One paragraph for each '\n' plus one: "ab\ncd" gives (0, 2) and (3, 2), "ab\n" gives (0, 2)
  // and an empty (3, 0), and an empty text gives a single empty paragraph, so the list is never
  // empty afterwards.
  for (;;) {
    qsizetype end = text_.indexOf(QLatin1Char('\n'), start);
    if (end < 0) end = text_.size();
    // The widget is given as the paint device, so the font is measured for the box's screen;
    // EnsureLayout is const, hence the const_cast.
    auto layout = std::make_unique<QTextLayout>(text_.mid(start, end - start), font(),
                                                const_cast<TextBox*>(this));
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    qreal height = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
      // Lines are placed relative to the paragraph, starting at 0, and stacked by their height
      // with the leading included.
      line.setLeadingIncluded(true);
      line.setLineWidth(line_width);
      line.setPosition(QPointF(kMargin, height));
      height += line.height();
      // A negative leading pulls the next line up by its ceiling: -0.4 moves nothing, -1.5 moves
      // it up by 1.
      if (line.leading() < 0) height += std::ceil(line.leading());
    }
    layout->endLayout();
    // The paragraph's height is the bottom of everything laid out, so the next paragraph begins
    // right below it.
    const qreal block_height = layout->boundingRect().bottom();
    paragraphs_.push_back(
        {start, static_cast<int>(end) - start, std::move(layout), top, block_height});
    top += block_height;
    if (end == text_.size()) break;
    // The next paragraph begins after the '\n'.
    start = static_cast<int>(end) + 1;
  }
}

const TextBox::Paragraph& TextBox::ParagraphAt(int position) const {
  EnsureLayout();
  for (const Paragraph& paragraph : paragraphs_) {
    // The first paragraph whose end is at or after the position; the position of a '\n' belongs to
    // the paragraph it ends. In "ab\ncd", position 2 is in the first paragraph and 3 in the
    // second; any position past the text falls through to the last.
    if (position <= paragraph.start + paragraph.length) return paragraph;
  }
  // EnsureLayout always leaves at least one paragraph, so back() exists.
  return paragraphs_.back();
}

TextBox::Place TextBox::PlaceOf(int position) const {
  const Paragraph& paragraph = ParagraphAt(position);
  // Clamped into the paragraph, so a negative position maps to the start of the first paragraph.
  const int in_paragraph = std::clamp(position - paragraph.start, 0, paragraph.length);
  return {paragraph, in_paragraph, paragraph.layout->lineForTextPosition(in_paragraph),
          Origin() + QPointF(0, paragraph.top)};
}

QRect TextBox::CursorRect(int position) const {
  const Place place = PlaceOf(position);
  const qreal x = place.line.cursorToX(place.in_paragraph);
  // One caret width wide and the line's full height; toAlignedRect grows the rectangle outward to
  // whole pixels.
  return QRectF(place.origin.x() + x, place.origin.y() + place.line.y(), kCaretWidth,
                place.line.height())
      .toAlignedRect();
}

QRect TextBox::CharacterRect(int position) const {
  const Place place = PlaceOf(position);
  const qreal left = place.line.cursorToX(place.in_paragraph);
  // The character's width is the distance to the next cursor position; min and abs keep the
  // rectangle right for right-to-left text, where that position lies to the left. At a '\n' or at
  // the end of the text, the rectangle is one caret width wide.
  const qreal right = place.in_paragraph < place.paragraph.length
                          ? place.line.cursorToX(place.in_paragraph + 1)
                          : left + kCaretWidth;
  return QRectF(place.origin.x() + std::min(left, right), place.origin.y() + place.line.y(),
                std::abs(right - left), place.line.height())
      .toAlignedRect();
}

int TextBox::PositionAt(QPointF point) const {
  EnsureLayout();
  const QPointF at = point - Origin();
  // The paragraph at that height, the first or the last above or below all.
  const Paragraph* paragraph = &paragraphs_.front();
  // Takes the first paragraph whose bottom lies below the point; a point below every paragraph
  // falls to the last one, and one above all of them stops at the first.
  for (const Paragraph& candidate : paragraphs_) {
    paragraph = &candidate;
    if (at.y() < candidate.top + candidate.height) break;
  }
  const QTextLayout& layout = *paragraph->layout;
  const qreal y = at.y() - paragraph->top;
  for (int i = 0; i < layout.lineCount(); ++i) {
    const QTextLine line = layout.lineAt(i);
    // The first line whose text bottom lies below the point, or else the last line, so a point
    // below the text picks a place on its last line.
    if (y < line.naturalTextRect().bottom() || i == layout.lineCount() - 1) {
      // A point above the first line of its paragraph, as above the whole text, gives the
      // paragraph's start.
      if (y < line.naturalTextRect().top() && i == 0) return paragraph->start;
      // CursorBetweenCharacters picks the nearer boundary, so a click on a character's right half
      // places the caret after it.
      return paragraph->start + line.xToCursor(at.x(), QTextLine::CursorBetweenCharacters);
    }
  }
  return paragraph->start;
}

int TextBox::MovedPosition(int position, Move move) const {
  const int size = static_cast<int>(text_.size());
  const Paragraph& paragraph = ParagraphAt(position);
  const QTextLayout& layout = *paragraph.layout;
  const int in_paragraph = position - paragraph.start;
  const QTextLine line = layout.lineForTextPosition(in_paragraph);
  switch (move) {
    case Move::kNextCharacter:
    case Move::kNextWord:
      // At a paragraph's end a step forward crosses its '\n' to the start of the next paragraph;
      // at the end of the text it stays put.
      if (in_paragraph >= paragraph.length) return std::min(position + 1, size);
      return paragraph.start +
             layout.nextCursorPosition(in_paragraph, move == Move::kNextWord
                                                         ? QTextLayout::SkipWords
                                                         : QTextLayout::SkipCharacters);
    case Move::kPreviousCharacter:
    case Move::kPreviousWord:
      // At a paragraph's start a step back crosses the '\n' before it to the previous paragraph's
      // end; at position 0 it stays.
      if (in_paragraph == 0) return std::max(position - 1, 0);
      return paragraph.start +
             layout.previousCursorPosition(in_paragraph, move == Move::kPreviousWord
                                                             ? QTextLayout::SkipWords
                                                             : QTextLayout::SkipCharacters);
    case Move::kStartOfLine:
      return paragraph.start + line.textStart();
    case Move::kEndOfLine: {
      int end = line.textStart() + line.textLength();
      // A wrapped line ends before the space it was wrapped at.
      if (line.lineNumber() < layout.lineCount() - 1 && end > line.textStart() &&
          layout.text().at(end - 1).isSpace()) {
        // For "hello world" wrapped after "hello ", the first line has start 0 and length 6; the
        // space at 5 is skipped, so End puts the caret after "hello", at 5.
        --end;
      }
      return paragraph.start + end;
    }
    case Move::kStartOfText:
      return 0;
    case Move::kEndOfText:
      return size;
    case Move::kNextLine:
    case Move::kPreviousLine: {
      // Looks for the position one pixel below or above the caret's rectangle, at the remembered
      // column or else the caret's own x.
      const QRect caret = CursorRect(position);
      const qreal x = caret_x_.value_or(caret.left());
      const qreal y = move == Move::kNextLine ? caret.bottom() + 1 : caret.top() - 1;
      // On the first line a move up, and on the last line a move down, leaves the caret where it
      // is instead of jumping to the text's start or end.
      if (y < Origin().y()) return position;
      const Paragraph& last = paragraphs_.back();
      if (y >= Origin().y() + last.top + last.height) return position;
      return PositionAt(QPointF(x, y));
    }
  }
  return position;
}

std::pair<int, int> TextBox::WordAt(int position) const {
  const Paragraph& paragraph = ParagraphAt(position);
  const int at = std::clamp(position - paragraph.start, 0, paragraph.length);
  // Works within the paragraph's own text, so a word never reaches across a line break.
  QTextBoundaryFinder words(QTextBoundaryFinder::Word,
                            text_.mid(paragraph.start, paragraph.length));
  words.setPosition(at);
  const QTextBoundaryFinder::BoundaryReasons reasons = words.boundaryReasons();
  int start = at;
  int end = at;
  // Tested first, so at a spot that ends one item and starts the next, the item before the caret
  // is chosen; the end stays at the clicked position.
  if (reasons & QTextBoundaryFinder::EndOfItem) {
    // Just after a word: that word.
    start = static_cast<int>(std::max<qsizetype>(0, words.toPreviousBoundary()));
  } else if (reasons & QTextBoundaryFinder::StartOfItem) {
    // Just before a word: from there to its end.
    end = static_cast<int>(words.toNextBoundary());
  } else if (!words.isAtBoundary()) {
    // Inside a word, or inside a run of spaces or punctuation: all of it.
    start = static_cast<int>(std::max<qsizetype>(0, words.toPreviousBoundary()));
    // toPreviousBoundary moved the finder, so it is put back before looking forward.
    words.setPosition(at);
    end = static_cast<int>(words.toNextBoundary());
  }
  // toNextBoundary returns -1 when no boundary follows; the paragraph's end is then used instead.
  if (end < at) end = paragraph.length;
  return {paragraph.start + start, paragraph.start + end};
}

std::pair<int, int> TextBox::ParagraphBoundsAt(int position) const {
  const Paragraph& paragraph = ParagraphAt(position);
  // With the line break that ends it, as a triple click selects a line.
  const int end = std::min(paragraph.start + paragraph.length + 1, static_cast<int>(text_.size()));
  return {paragraph.start, end};
}

void TextBox::DragTo(int position) {
  switch (drag_unit_) {
    case DragUnit::kNone:
      return;
    case DragUnit::kCharacter:
      MoveCaret(position, true);
      return;
    case DragUnit::kWord:
    case DragUnit::kParagraph: {
      const std::pair<int, int> unit =
          drag_unit_ == DragUnit::kWord ? WordAt(position) : ParagraphBoundsAt(position);
      // Dragging back from the word or line first clicked puts the anchor at its end and the caret
      // at the start of the unit under the mouse; dragging forward anchors at its start and puts
      // the caret at the end of the unit under the mouse, but never before the end of the first
      // unit, so that unit always stays selected.
      if (position < drag_origin_.first) {
        Select(drag_origin_.second, unit.first);
      } else {
        Select(drag_origin_.first, std::max(unit.second, drag_origin_.second));
      }
      return;
    }
  }
}

void TextBox::MoveCaret(int position, bool keep_anchor) {
  // Without keep_anchor the anchor follows the caret, which clears the selection.
  Select(keep_anchor ? anchor_ : position, position);
}

bool TextBox::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // Copying and the caret keys belong to the box while it has the focus.
    auto* key = static_cast<QKeyEvent*>(event);
    // Accepting the override makes Qt deliver Copy and Select All to keyPressEvent, rather than to
    // a window shortcut bound to the same keys.
    if (key == QKeySequence::Copy || key == QKeySequence::SelectAll) {
      event->accept();
      return true;
    }
  }
  return QFrame::event(event);
}

void TextBox::paintEvent(QPaintEvent* event) {
  // The border first, as a frame paints it; the text is not filled behind.
  QFrame::paintEvent(event);
  EnsureLayout();
  QPainter painter(this);
  const QRect inside = contentsRect();
  // Painting is confined to the part of the contents that needs repainting, so text never spills
  // over the border.
  const QRect clip = event->rect() & inside;
  painter.setClipRect(clip);
  // After this translation, a layout drawn at (0, kMargin + top) with its lines at x = kMargin
  // lands exactly at Origin(), where PositionAt and CursorRect look for it.
  painter.translate(inside.topLeft());
  // The same clip in the translated coordinates, so the layouts skip lines outside it.
  const QRectF layout_clip = clip.translated(-inside.topLeft());
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));

  // The selection, in the window's active colours while the box has the
  // focus.
  QTextCharFormat selected;
  // Without the focus the selection takes the inactive colours.
  const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
  selected.setBackground(palette().brush(group, QPalette::Highlight));
  selected.setForeground(palette().brush(group, QPalette::HighlightedText));
  QStyleOption option;
  option.initFrom(this);
  if (style()->styleHint(QStyle::SH_RichText_FullWidthSelection, &option, this)) {
    selected.setProperty(QTextFormat::FullWidthSelection, true);
  }

  // The caret of a read-only box shows while it has the focus, and does not
  // blink.
  const bool caret = hasFocus();
  for (const Paragraph& paragraph : paragraphs_) {
    const QPointF offset(0, kMargin + paragraph.top);
    QList<QTextLayout::FormatRange> selections;
    // The selection in the paragraph's own positions, which may be negative or past its end. With
    // a paragraph at 10 of length 5 and a selection from 12 to 16, this gives 2 to 6: four
    // characters, the last of them the line break.
    const int start = SelectionStart() - paragraph.start;
    const int end = SelectionEnd() - paragraph.start;
    // A selection that takes the line break counts one character beyond
    // the line's text.
    if (start < paragraph.length + 1 && end > 0 && end > start) {
      selections.append({start, end - start, selected});
    }
    paragraph.layout->draw(&painter, offset, selections, layout_clip);
    const int caret_at = position_ - paragraph.start;
    // A caret at a '\n' is drawn only by the paragraph that break ends: the next paragraph sees it
    // at -1, so each position is drawn once.
    if (caret && caret_at >= 0 && caret_at <= paragraph.length) {
      paragraph.layout->drawCursor(&painter, offset, caret_at, kCaretWidth);
    }
  }
}

void TextBox::resizeEvent(QResizeEvent* event) {
  // Only a change of the contents width needs a new layout; a change of height keeps it.
  if (contentsRect().width() != laid_out_width_) InvalidateLayout();
  QFrame::resizeEvent(event);
}

void TextBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    // The layouts were built with the old font, so they are dropped at once and rebuilt on next
    // use.
    paragraphs_.clear();
    InvalidateLayout();
  }
  QFrame::changeEvent(event);
}

void TextBox::focusInEvent(QFocusEvent* event) {
  // The caret and the selection's colours change with the focus.
  update();
  QFrame::focusInEvent(event);
}

void TextBox::focusOutEvent(QFocusEvent* event) {
  update();
  QFrame::focusOutEvent(event);
}

void TextBox::timerEvent(QTimerEvent* event) {
  // The timer only marks the span after a double click in which a press counts as a triple click;
  // when it fires, it is simply stopped.
  if (event->timerId() == triple_click_.timerId()) {
    triple_click_.stop();
    return;
  }
  QFrame::timerEvent(event);
}

void TextBox::mousePressEvent(QMouseEvent* event) {
  // An edit box takes every press; only the left button selects.
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const QPointF point = event->position();
  const int position = PositionAt(point);
  // A triple click is a press that comes before the double-click interval has run out and lies
  // within the drag distance of the double click's point, measured as a Manhattan length; it
  // selects that line with its break and drags by whole lines.
  if (triple_click_.isActive() &&
      (point - triple_click_point_).manhattanLength() < QApplication::startDragDistance()) {
    triple_click_.stop();
    drag_unit_ = DragUnit::kParagraph;
    drag_origin_ = ParagraphBoundsAt(position);
    Select(drag_origin_.first, drag_origin_.second);
  } else {
    drag_unit_ = DragUnit::kCharacter;
    // A plain click moves the caret and clears the selection; with Shift it extends the selection
    // from the existing anchor.
    MoveCaret(position, event->modifiers() & Qt::ShiftModifier);
  }
}

void TextBox::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return QFrame::mouseMoveEvent(event);
  // DragTo does nothing when no press in the box has started a drag.
  DragTo(PositionAt(event->position()));
  event->accept();
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QFrame::mouseReleaseEvent(event);
  // Only the end of a drag started in the box sets the primary selection, and SetPrimarySelection
  // skips an empty selection, so a plain click leaves the primary selection as it was.
  if (drag_unit_ != DragUnit::kNone) SetPrimarySelection();
  drag_unit_ = DragUnit::kNone;
  event->accept();
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QFrame::mouseDoubleClickEvent(event);
  // Selects the word under the pointer and drags word by word from it; the timer started below
  // lets the next press count as a triple click.
  drag_unit_ = DragUnit::kWord;
  drag_origin_ = WordAt(PositionAt(event->position()));
  Select(drag_origin_.first, drag_origin_.second);
  triple_click_point_ = event->position();
  triple_click_.start(QApplication::doubleClickInterval(), this);
  event->accept();
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  // A key event compared with a standard key matches it by the platform's bindings for that key.
  if (event == QKeySequence::Copy) {
    Copy();
    return event->accept();
  }
  if (event == QKeySequence::SelectAll) {
    SelectAll();
    return event->accept();
  }
  // The keys that move the caret, with Shift or without; Qt's standard
  // keys follow the platform's conventions.
  // Each move has its key, and its key with Shift that selects as it moves.
  struct CaretKey {
    QKeySequence::StandardKey move_key;
    QKeySequence::StandardKey select_key;
    Move move;
  };
  // Home/End-of-page keys reuse the start and end of the text.
  static constexpr std::array<CaretKey, 12> kCaretKeys = {{
      {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Move::kNextCharacter},
      {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar,
       Move::kPreviousCharacter},
      {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, Move::kNextWord},
      {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, Move::kPreviousWord},
      {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Move::kNextLine},
      {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Move::kPreviousLine},
      {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Move::kStartOfLine},
      {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Move::kEndOfLine},
      {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument,
       Move::kStartOfText},
      {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Move::kEndOfText},
      // The whole text is always in view: a page is all of it.
      {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Move::kStartOfText},
      {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Move::kEndOfText},
  }};
  for (const CaretKey& caret_key : kCaretKeys) {
    // The select key is tested first, so a key that is the Shift form of a move always selects.
    const bool select = event == caret_key.select_key;
    if (!select && event != caret_key.move_key) continue;
    const bool vertical =
        caret_key.move == Move::kNextLine || caret_key.move == Move::kPreviousLine;
    // Read before moving, because MoveCaret goes through Select, which forgets the remembered
    // column.
    const qreal x = caret_x_.value_or(CursorRect(position_).left());
    MoveCaret(MovedPosition(position_, caret_key.move), select);
    // Going up and down, the caret keeps to the column it started from.
    if (vertical) caret_x_ = x;
    return event->accept();
  }
  // A read-only box takes no other key: it goes on to the window.
  QFrame::keyPressEvent(event);
}

void TextBox::contextMenuEvent(QContextMenuEvent* event) {
  // The menu of a read-only edit box, worded, named and with the icons as
  // Qt's own text widgets have it.
  const auto entry = [](const char* text, QKeySequence::StandardKey key) {
    // Worded in the context of Qt's own text control, so the translations that Qt ships for its
    // text widgets label these items too.
    QString item = QCoreApplication::translate("QWidgetTextControl", text);
    if (!QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)) {
      // The shortcut follows a tab, which QMenu shows right-aligned, in the platform's native
      // wording.
      item += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
    }
    return item;
  };
  // Parented to the box and deleted when it closes; popup() does not block, so this handler
  // returns while the menu is still open.
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* copy = menu->addAction(entry("&Copy", QKeySequence::Copy), this, &TextBox::Copy);
  // Copy is disabled with no selection, and Select All further down with an empty text.
  copy->setEnabled(SelectionStart() != SelectionEnd());
  copy->setObjectName(QStringLiteral("edit-copy"));
  copy->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
  menu->addSeparator();
  QAction* select_all =
      menu->addAction(entry("Select All", QKeySequence::SelectAll), this, &TextBox::SelectAll);
  select_all->setEnabled(!text_.isEmpty());
  select_all->setObjectName(QStringLiteral("select-all"));
  select_all->setIcon(QIcon::fromTheme(QStringLiteral("edit-select-all")));
  menu->popup(event->globalPos());
  event->accept();
}

}  // namespace myslemer
