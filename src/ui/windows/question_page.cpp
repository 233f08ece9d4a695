// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/windows/question_page.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "core/question_bank.h"
#include "ui/kit/text_box.h"

namespace myslemer {
namespace {

// What differs from page to page beyond its question.
struct PageRow {
  int option_width;
  int text_box_height;  // question 8 is one long line that wraps into more
  int next_x;
};
constexpr std::array<PageRow, QuestionBank::QuestionCount()> kPageRows = {{
    {257, 65, 134}, {265, 65, 134}, {257, 65, 134}, {257, 65, 134}, {257, 65, 134},
    {257, 65, 134}, {257, 65, 134}, {257, 73, 134}, {257, 65, 134}, {257, 65, 139},
    {257, 65, 139}, {257, 65, 139}, {257, 65, 139}, {257, 65, 139}, {257, 65, 139},
    {257, 65, 139}, {257, 65, 139}, {257, 65, 139}, {257, 65, 139},
}};

// The option rows' tops, by the number of options.
constexpr std::array<int, 2> kTwoOptionTops = {120, 152};
constexpr std::array<int, 3> kThreeOptionTops = {112, 136, 160};

constexpr QPoint kTextBoxPos(40, 8);
constexpr int kTextBoxWidth = 265;
constexpr int kOptionX = 48;
constexpr int kOptionHeight = 22;
constexpr int kNextY = 210;
constexpr QSize kNextSize(75, 25);
constexpr FontSpec kNextFont{Face::kMsSansSerif, 10};
constexpr FontSpec kTextBoxFont{Face::kMsSansSerif, 8};

const LabelRow kOptionsHeading{"Варианты ответов", {40, 88, 265, 22}, LabelKind::kSingleLine,
                               Qt::AlignLeft,      std::nullopt,      std::nullopt};

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The edit box shows each CR LF as a line break. The break that ends every
// text would only add an empty last line, so it is left out of the display.
QString DisplayText(const std::string& text) {
  QString shown = FromUtf8(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (shown.endsWith(QLatin1Char('\n'))) shown.chop(1);
  return shown;
}

TextBox* AddQuestionTextBox(QWidget* parent, QRect geometry, const std::string& text) {
  auto* box = new TextBox(DisplayText(text), parent);
  box->setGeometry(geometry);
  box->setFont(CellFont(kTextBoxFont));
  return box;
}

}  // namespace

QuestionPage::QuestionPage(int question, QRect geometry, QWidget* parent)
    : Panel(QColor::fromRgb(color::kQuizPage), geometry, parent) {
  const Question& q = QuestionBank::QuestionAt(question);
  const PageRow& row = kPageRows[static_cast<std::size_t>(question - 1)];
  if (question != 1) hide();
  // Creation order: the heading, Дальше (the page's first control that can
  // take the focus), the question box, the options.
  options_heading_ = AddLabel(this, kOptionsHeading);
  next_button_ = AddButton(this, "Дальше", {{row.next_x, kNextY}, kNextSize}, kNextFont);
  question_text_box_ =
      AddQuestionTextBox(this, {kTextBoxPos, QSize(kTextBoxWidth, row.text_box_height)}, q.text);
  // Screen readers announce the box by this name, then read the question.
  question_text_box_->setAccessibleName(QString::fromUtf8("Вопрос %1").arg(question));
  const int* tops = q.OptionCount() == 2 ? kTwoOptionTops.data() : kThreeOptionTops.data();
  for (int i = 0; i < q.OptionCount(); ++i) {
    auto* option = new QRadioButton(FromUtf8(q.options[static_cast<std::size_t>(i)]), this);
    option->setGeometry(kOptionX, tops[i], row.option_width, kOptionHeight);
    // The first option built on a page is its selected one.
    option->setChecked(i == 0);
    option_buttons_.push_back(option);
  }
}

QRadioButton* QuestionPage::OptionButton(int option) const {
  return option_buttons_.at(static_cast<std::size_t>(option - 1));
}

}  // namespace myslemer
