// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_WINDOWS_QUESTION_PAGE_H_
#define MYSLEMER_UI_WINDOWS_QUESTION_PAGE_H_

#include <QStringList>

#include "ui/kit/controls.h"

class QButtonGroup;
class QLabel;
class QPushButton;

namespace myslemer {

class QuestionBox;

// Page k of the quiz window: question k's text in a read-only box, its
// options (one group, exclusive within the page only) and Дальше. The page
// only shows the question; the quiz window reacts to its buttons.
class QuestionPage : public Panel {
  Q_OBJECT

 public:
  static const char kOptionsHeadingText[];

  // Builds page `question` (1 to 19) at `geometry` in its stack, with its
  // top option checked.
  QuestionPage(int question, QRect geometry, QWidget* parent);

  QLabel* OptionsHeading() const { return options_heading_; }
  QPushButton* NextButton() const { return next_button_; }
  QuestionBox* QuestionTextBox() const { return question_text_box_; }
  // The page's options, each with its number (1 at the top) as its id.
  QButtonGroup* Options() const { return options_; }
  // Option i, 1 at the top.
  AnswerOption* OptionButton(int option) const;
  int OptionCount() const;

  // What page `question` shows, top to bottom, from the question bank: the
  // question, the options' heading and the options.
  static QStringList ShownTexts(int question);

 private:
  QLabel* options_heading_;
  QPushButton* next_button_;
  QuestionBox* question_text_box_;
  QButtonGroup* options_;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_WINDOWS_QUESTION_PAGE_H_
