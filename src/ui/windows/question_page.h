// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_WINDOWS_QUESTION_PAGE_H_
#define MYSLEMER_UI_WINDOWS_QUESTION_PAGE_H_

#include <vector>

#include "ui/kit/controls.h"

class QLabel;
class QPushButton;

namespace myslemer {

class QuestionBox;

// Page k of the quiz window: question k's text in a read-only box, its
// options (exclusive within the page only) and Дальше. The page only shows
// the question; the quiz window reacts to its buttons.
class QuestionPage : public Panel {
  Q_OBJECT

 public:
  // Builds page `question` (1 to 19) at `geometry` in the quiz window, with
  // its top option checked. Every page but the first is built hidden.
  QuestionPage(int question, QRect geometry, QWidget* parent);

  QLabel* OptionsHeading() const { return options_heading_; }
  QPushButton* NextButton() const { return next_button_; }
  QuestionBox* QuestionTextBox() const { return question_text_box_; }
  // Option i, 1 at the top.
  AnswerOption* OptionButton(int option) const;
  int OptionCount() const { return static_cast<int>(option_buttons_.size()); }

 private:
  QLabel* options_heading_;
  QPushButton* next_button_;
  QuestionBox* question_text_box_;
  std::vector<AnswerOption*> option_buttons_;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_WINDOWS_QUESTION_PAGE_H_
