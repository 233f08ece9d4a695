// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/question_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace myslemer {
namespace {

// What a screen reader gets: read-only multi-line text under the box's
// accessible name, and the text itself through the text interface, which
// Qt's label offers only for editable text.
class AccessibleQuestionBox final : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit AccessibleQuestionBox(QuestionBox* box)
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
    if (selection_index == 0) Box()->Select(0, 0);
  }
  void setSelection(int selection_index, int start_offset, int end_offset) override {
    if (selection_index != 0) return;
    const int start = std::clamp(std::min(start_offset, end_offset), 0, characterCount());
    const int end = std::clamp(std::max(start_offset, end_offset), 0, characterCount());
    Box()->Select(start, end - start);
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

  // Where the characters stand on the screen. A screen reader's review
  // reads the box line by line by these (Orca's, without them, reads only
  // the box's name).
  QRect characterRect(int offset) const override {
    if (offset < 0 || offset >= characterCount()) return {};
    QTextLayout layout;
    const QPointF origin = LayOut(layout);
    const QTextLine line = layout.lineForTextPosition(offset);
    const qreal left = line.cursorToX(offset);
    const qreal right = line.cursorToX(offset + 1);
    // Rounded at both edges, so that a character ends where the next begins.
    const QPoint top_left = (origin + QPointF(std::min(left, right), line.y())).toPoint();
    const QPoint bottom_right =
        (origin + QPointF(std::max(left, right), line.y() + line.height())).toPoint();
    return {Box()->mapToGlobal(top_left), Box()->mapToGlobal(bottom_right - QPoint(1, 1))};
  }
  int offsetAtPoint(const QPoint& point) const override {
    QTextLayout layout;
    const QPointF at = QPointF(Box()->mapFromGlobal(point)) - LayOut(layout);
    for (int i = 0; i < layout.lineCount(); ++i) {
      const QTextLine line = layout.lineAt(i);
      if (at.y() >= line.y() && at.y() < line.y() + line.height() && at.x() >= 0 &&
          at.x() < line.naturalTextWidth()) {
        return line.xToCursor(at.x(), QTextLine::CursorOnCharacter);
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

  // Lays the box's text out in `layout` as the label lays it out: in its
  // font, wrapped at words to the width inside the margin, line under line
  // with the font's leading between; returns where the first line's top
  // left stands in the box.
  QPointF LayOut(QTextLayout& layout) const {
    const int margin = Box()->margin();
    const QRect area = Box()->contentsRect().adjusted(margin, margin, -margin, -margin);
    QString lines = Box()->text();
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(lines);
    layout.setFont(Box()->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLeadingIncluded(true);
      line.setLineWidth(area.width());
      line.setPosition(QPointF(0, y));
      y += line.height();
    }
    layout.endLayout();
    return area.topLeft();
  }
};

QAccessibleInterface* AccessibleQuestionBoxFactory(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String(QuestionBox::staticMetaObject.className()) && object &&
      object->isWidgetType()) {
    return new AccessibleQuestionBox(static_cast<QuestionBox*>(object));
  }
  return nullptr;
}

}  // namespace

QuestionBox::QuestionBox(const QStringList& lines, QWidget* parent) : QLabel(parent) {
  // Screen readers reach every box through this factory, installed once.
  [[maybe_unused]] static const bool kFactoryInstalled = [] {
    QAccessible::installFactory(&AccessibleQuestionBoxFactory);
    return true;
  }();
  setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  // The edit box's one-pixel margin around its text, inside the border.
  setMargin(1);
  // A label with a frame indents its text by half an "x" unless told not to.
  setIndent(0);
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setTextFormat(Qt::PlainText);
  setText(lines.join(QLatin1Char('\n')));
  setCursor(Qt::IBeamCursor);
}

bool QuestionBox::MakeSelectable() {
  constexpr Qt::TextInteractionFlags kSelectable =
      Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
  if (textInteractionFlags() == kSelectable) return false;
  // From now on the box takes the focus by a click, as a selectable label
  // does (the windows have no Tab navigation).
  setTextInteractionFlags(kSelectable);
  return true;
}

void QuestionBox::Select(int start, int length) {
  MakeSelectable();
  setSelection(start, length);
}

void QuestionBox::focusInEvent(QFocusEvent* event) {
  MakeSelectable();
  QLabel::focusInEvent(event);
}

void QuestionBox::mousePressEvent(QMouseEvent* event) {
  // The first press finds the box without a focus policy yet; it takes the
  // focus as later presses do.
  if (MakeSelectable()) setFocus(Qt::MouseFocusReason);
  QLabel::mousePressEvent(event);
}

QString QuestionBox::SelectedText() const {
  QString selected = selectedText();
  selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return selected;
}

void QuestionBox::SelectAll() { Select(0, static_cast<int>(text().size())); }

void QuestionBox::Copy() const {
  if (hasSelectedText()) QGuiApplication::clipboard()->setText(SelectedText());
}

void QuestionBox::contextMenuEvent(QContextMenuEvent* event) {
  // The menu of a read-only edit box, worded, named and with the icons as
  // Qt's own text widgets have it.
  const auto entry = [](const char* text, QKeySequence::StandardKey key) {
    QString item = QCoreApplication::translate("QWidgetTextControl", text);
    if (!QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)) {
      item += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
    }
    return item;
  };
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* copy = menu->addAction(entry("&Copy", QKeySequence::Copy), this, &QuestionBox::Copy);
  copy->setEnabled(hasSelectedText());
  copy->setObjectName(QStringLiteral("edit-copy"));
  copy->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
  menu->addSeparator();
  QAction* select_all =
      menu->addAction(entry("Select All", QKeySequence::SelectAll), this, &QuestionBox::SelectAll);
  select_all->setEnabled(!text().isEmpty());
  select_all->setObjectName(QStringLiteral("select-all"));
  select_all->setIcon(QIcon::fromTheme(QStringLiteral("edit-select-all")));
  menu->popup(event->globalPos());
  event->accept();
}

}  // namespace myslemer
