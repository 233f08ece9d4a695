// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The question box: it paints exactly what a read-only QPlainTextEdit, the
// toolkit's read-only edit box, paints, selected or not, with the focus and
// its caret or without, and a person can select its text and copy it.
#include "ui/kit/question_box.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/question_bank.h"
#include "ui/kit/controls.h"
#include "ui/kit/looks.h"
#include "ui/screen_reader/screen_reader.h"

namespace myslemer {
namespace {

constexpr FontSpec kQuestionFont{Face::kMsSansSerif, 8};

QStringList QuestionLines(int k) {
  QStringList lines;
  for (std::string_view line : QuestionBank::QuestionAt(k).lines) {
    lines << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  }
  return lines;
}

QString QuestionText(int k) { return QuestionLines(k).join(QLatin1Char('\n')); }

QRect BoxGeometry(int k) { return {40, 8, 265, k == 8 ? 73 : 65}; }

// The selected text, its lines separated by '\n' as in the box's text.
// (QLabel's selectedText() separates them with U+2029, as its text document
// does.)
QString Selected(const QuestionBox* box) {
  QString selected = box->selectedText();
  selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return selected;
}

// The classic question box in the toolkit's own read-only edit box: a
// sunken border, no fill, no scroll bars and a one-pixel document margin.
QPlainTextEdit* AddPlainTextEdit(QWidget* parent, QRect geometry, const QString& text) {
  auto* box = new QPlainTextEdit(parent);
  box->setGeometry(geometry);
  box->setFont(CellFont(kQuestionFont));
  box->setReadOnly(true);
  box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  box->setWordWrapMode(QTextOption::WordWrap);
  box->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  box->document()->setDocumentMargin(1);
  box->viewport()->setAutoFillBackground(false);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, Qt::transparent);
  box->setPalette(palette);
  box->setPlainText(text);
  return box;
}

// Pixels that differ between two pictures of the same size.
int DifferentPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int different = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) different += a.pixel(x, y) != b.pixel(x, y);
  }
  return different;
}

// A window with two question pages side by side: on one the old box, on the
// other the new one, each with question k's text.
class SideBySide {
 public:
  explicit SideBySide(int k) : window_(std::make_unique<QWidget>()) {
    // What a screen reader gets for a question box, as the program has it.
    screen_reader::Treat(QuestionBox::staticMetaObject, screen_reader::Role::kQuestionText);
    window_->setGeometry(100, 100, 680, 250);
    const QColor page_color = QColor::fromRgb(color::kQuizPage);
    old_page_ = new Panel(page_color, {0, 0, 335, 245}, window_.get());
    new_page_ = new Panel(page_color, {340, 0, 335, 245}, window_.get());
    old_box_ = AddPlainTextEdit(old_page_, BoxGeometry(k), QuestionText(k));
    new_box_ = new QuestionBox(QuestionText(k), new_page_);
    new_box_->setGeometry(BoxGeometry(k));
    new_box_->setFont(CellFont(kQuestionFont));
  }

  // Shows the window with neither box holding the focus.
  bool Show() {
    window_->show();
    window_->activateWindow();
    if (!QTest::qWaitForWindowActive(window_.get())) return false;
    window_->setFocus(Qt::OtherFocusReason);
    return !old_box_->hasFocus() && !new_box_->hasFocus();
  }

  // Selects from `anchor` to `position` in both boxes.
  void Select(int anchor, int position) {
    QTextCursor cursor(old_box_->document());
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    old_box_->setTextCursor(cursor);
    new_box_->MakeSelectable();
    new_box_->setSelection(std::min(anchor, position), std::abs(position - anchor));
  }

  // The pictures of both pages, each taken with its box holding the focus
  // or not. Nothing runs between a box taking the focus and its picture, so
  // its caret has not blinked yet.
  std::pair<QImage, QImage> Pictures(bool focused) {
    if (focused) old_box_->setFocus(Qt::OtherFocusReason);
    const QImage old_picture = old_page_->grab().toImage();
    if (focused) new_box_->setFocus(Qt::OtherFocusReason);
    const QImage new_picture = new_page_->grab().toImage();
    if (focused) window_->setFocus(Qt::OtherFocusReason);
    return {old_picture, new_picture};
  }

  QuestionBox* NewBox() const { return new_box_; }

  // Where the old box puts its caret before character `offset`, in its
  // page: the left edge and line of that character.
  QRect OldCaret(int offset) const {
    QTextCursor cursor(old_box_->document());
    cursor.setPosition(offset);
    const QRect caret = old_box_->cursorRect(cursor);
    return {old_box_->viewport()->mapTo(old_page_, caret.topLeft()), caret.size()};
  }

  // Where the new box tells screen readers character `offset` stands, in
  // its page.
  QRect NewCharacter(int offset) const {
    const QRect on_screen = Text()->characterRect(offset);
    return {new_page_->mapFromGlobal(on_screen.topLeft()), on_screen.size()};
  }

  // The character the new box tells screen readers stands at `point` of its
  // page.
  int NewOffsetAt(QPoint point) const {
    return Text()->offsetAtPoint(new_page_->mapToGlobal(point));
  }

 private:
  QAccessibleTextInterface* Text() const {
    return QAccessible::queryAccessibleInterface(new_box_)->textInterface();
  }

  std::unique_ptr<QWidget> window_;
  Panel* old_page_;
  Panel* new_page_;
  QPlainTextEdit* old_box_;
  QuestionBox* new_box_;
};

TEST(QuestionBox, PaintsEveryQuestionAsTheReadOnlyPlainTextEditDid) {
  for (int k = 1; k <= QuestionBank::QuestionCount(); ++k) {
    SCOPED_TRACE("question " + std::to_string(k));
    SideBySide pages(k);
    ASSERT_TRUE(pages.Show());
    const int length = static_cast<int>(QuestionText(k).size());
    const struct {
      const char* state;
      int anchor;
      int position;
      bool focused;
    } cases[] = {
        {"as shown", 0, 0, false},
        {"with the caret", length / 2, length / 2, true},
        {"selected across lines, with the focus", 2, length - 3, true},
        {"selected across lines, without the focus", length - 3, 2, false},
        {"all selected", 0, length, true},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.state);
      pages.Select(c.anchor, c.position);
      const auto [old_picture, new_picture] = pages.Pictures(c.focused);
      EXPECT_EQ(DifferentPixels(old_picture, new_picture), 0);
    }
  }
}

// A screen reader's review reads the box line by line where its characters
// stand, and clicks there: each character stands where the old box drew it,
// and the middle of it leads back to it.
TEST(QuestionBox, TellsScreenReadersWhereEachCharacterStands) {
  for (int k = 1; k <= QuestionBank::QuestionCount(); ++k) {
    SCOPED_TRACE("question " + std::to_string(k));
    SideBySide pages(k);
    ASSERT_TRUE(pages.Show());
    const QString text = QuestionText(k);
    for (int offset = 0; offset < text.size(); ++offset) {
      SCOPED_TRACE("character " + std::to_string(offset));
      const QRect caret = pages.OldCaret(offset);
      const QRect character = pages.NewCharacter(offset);
      EXPECT_EQ(character.left(), caret.left());
      EXPECT_EQ(character.top(), caret.top());
      EXPECT_EQ(character.height(), caret.height());
      if (text[offset].isSpace()) continue;  // ends of lines, blanks at wraps
      EXPECT_EQ(character.right() + 1, pages.OldCaret(offset + 1).left());
      EXPECT_EQ(pages.NewOffsetAt(character.center()), offset);
    }
  }
}

// A drag from the first line into the next selects what lies between; Ctrl+C
// copies it, and so does the context menu's Copy.
TEST(QuestionBox, SelectedWithTheMouseAndCopied) {
  SideBySide pages(8);
  ASSERT_TRUE(pages.Show());
  QuestionBox* box = pages.NewBox();
  const QPoint from(12, 10);
  const QPoint to(60, 26);
  QTest::mousePress(box, Qt::LeftButton, {}, from);
  QTest::mouseMove(box, to);
  QTest::mouseRelease(box, Qt::LeftButton, {}, to);
  EXPECT_TRUE(box->hasFocus());
  // From the second character of the first line into the second line.
  const QString selected = Selected(box);
  EXPECT_EQ(box->selectionStart(), 1);
  ASSERT_GT(selected.size(), 10) << "the drag selected too little";
  EXPECT_LT(selected.size(), QuestionText(8).size() / 2) << "the drag selected too much";
  EXPECT_TRUE(QuestionText(8).mid(1).startsWith(selected));

  QGuiApplication::clipboard()->clear();
  QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), selected);

  // The context menu, with its Copy and Select All.
  QGuiApplication::clipboard()->clear();
  QContextMenuEvent menu_event(QContextMenuEvent::Mouse, to, box->mapToGlobal(to));
  QApplication::sendEvent(box, &menu_event);
  auto* menu = box->findChild<QMenu*>();
  ASSERT_NE(menu, nullptr);
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(actions.size(), 3);
  EXPECT_TRUE(actions[0]->text().startsWith(QStringLiteral("&Copy")));
  EXPECT_TRUE(actions[0]->isEnabled());
  EXPECT_TRUE(actions[1]->isSeparator());
  EXPECT_TRUE(actions[2]->text().startsWith(QStringLiteral("Select All")));
  actions[0]->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), selected);
  actions[2]->trigger();
  EXPECT_EQ(Selected(box), QuestionText(8));
  menu->close();
}

// A double click selects the word under the mouse; Shift with the caret
// keys selects from the caret on.
TEST(QuestionBox, SelectsWordsAndWithTheKeyboard) {
  SideBySide pages(1);
  ASSERT_TRUE(pages.Show());
  QuestionBox* box = pages.NewBox();
  const QString text = QuestionText(1);
  const qsizetype word_end = text.indexOf(QLatin1Char(' '));
  ASSERT_GT(word_end, 2);
  // Over the middle of the first word, inside the border and the margin.
  const QFontMetrics metrics(box->font());
  const QPoint letter(box->contentsRect().left() + box->margin() +
                          metrics.horizontalAdvance(text.left(word_end / 2)),
                      box->contentsRect().top() + box->margin() + metrics.height() / 2);
  QTest::mouseDClick(box, Qt::LeftButton, {}, letter);
  EXPECT_EQ(Selected(box), text.left(word_end));

  QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_TRUE(Selected(box).isEmpty());
  QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(Selected(box), text.left(2));
  EXPECT_EQ(box->selectionStart(), 0) << "the caret went to the start";
  QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Selected(box), text);
}

TEST(QuestionBox, ShowsTheIBeamCursor) {
  SideBySide pages(3);
  EXPECT_EQ(pages.NewBox()->cursor().shape(), Qt::IBeamCursor);
}

}  // namespace
}  // namespace myslemer
