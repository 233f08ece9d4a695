// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/windows/question_page.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "core/question_bank.h"
#include "ui/kit/question_box.h"

namespace myslemer {
namespace {

constexpr QRect kTextBoxGeometry(40, 8, 265, 65);
constexpr int kOptionX = 48;
constexpr int kOptionWidth = 257;
constexpr int kOptionHeight = 22;
// The option rows' tops, by the number of options.
constexpr std::array<int, 2> kTwoOptionTops = {120, 152};
constexpr std::array<int, 3> kThreeOptionTops = {112, 136, 160};
constexpr QRect kNextGeometry(134, 210, 75, 25);
constexpr FontSpec kNextFont{Face::kMsSansSerif, 10};
constexpr FontSpec kTextBoxFont{Face::kMsSansSerif, 8};

}  // namespace

const char QuestionPage::kOptionsHeadingText[] = "Варианты ответов";

namespace {

const LabelRow kOptionsHeading{QuestionPage::kOptionsHeadingText,
                               {40, 88, 265, 22},
                               LabelKind::kSingleLine,
                               Qt::AlignLeft,
                               std::nullopt,
                               std::nullopt};

// Where one page differs from the others, each written as the rule it is.
// Question 8 is one line of 196 characters; it wraps into more lines than the
// other questions, and its box is 8 pixels taller.
QRect TextBoxGeometry(int question) {
  return question == 8 ? kTextBoxGeometry.adjusted(0, 0, 0, 8) : kTextBoxGeometry;
}
// Question 2's options are as wide as the question box.
int OptionWidth(int question) { return question == 2 ? kTextBoxGeometry.width() : kOptionWidth; }
// From question 10 on, Дальше stands 5 pixels further right.
QRect NextGeometry(int question) {
  return question < 10 ? kNextGeometry : kNextGeometry.translated(5, 0);
}

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The question's lines, one below the other.
QString QuestionText(const Question& q) {
  QStringList lines;
  for (std::string_view line : q.lines) lines << FromUtf8(line);
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

QuestionPage::QuestionPage(int question, QRect geometry, QWidget* parent)
    : Panel(QColor::fromRgb(color::kQuizPage), geometry, parent), options_(new QButtonGroup(this)) {
  const Question& q = QuestionBank::QuestionAt(question);
  // Creation order: the heading, Дальше (the page's first control that can
  // take the focus), the question box, the options.
  options_heading_ = AddLabel(this, kOptionsHeading);
  next_button_ = AddButton(this, "Дальше", NextGeometry(question), kNextFont);
  question_text_box_ = new QuestionBox(QuestionText(q), this);
  question_text_box_->setGeometry(TextBoxGeometry(question));
  question_text_box_->setFont(CellFont(kTextBoxFont));
  // Screen readers announce the box by this name, then read the question.
  question_text_box_->setAccessibleName(QString::fromUtf8("Вопрос %1").arg(question));
  const int* tops = q.OptionCount() == 2 ? kTwoOptionTops.data() : kThreeOptionTops.data();
  for (int i = 0; i < q.OptionCount(); ++i) {
    auto* option =
        new AnswerOption(FromUtf8(q.options[static_cast<std::size_t>(i)]),
                         {kOptionX, tops[i], OptionWidth(question), kOptionHeight}, this);
    options_->addButton(option, i + 1);
    // The first option built on a page is its selected one.
    option->setChecked(i == 0);
  }
}

AnswerOption* QuestionPage::OptionButton(int option) const {
  return static_cast<AnswerOption*>(options_->button(option));
}

int QuestionPage::OptionCount() const { return static_cast<int>(options_->buttons().size()); }

QStringList QuestionPage::ShownTexts(int question) {
  const Question& q = QuestionBank::QuestionAt(question);
  QStringList texts = {QuestionText(q), QString::fromUtf8(kOptionsHeadingText)};
  for (std::string_view option : q.options) texts << FromUtf8(option);
  return texts;
}

}  // namespace myslemer
