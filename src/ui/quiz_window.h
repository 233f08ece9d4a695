// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_QUIZ_WINDOW_H_
#define MYSLEMER_UI_QUIZ_WINDOW_H_

#include <array>
#include <vector>

#include "core/quiz_run.h"
#include "ui/controls.h"
#include "ui/shell_window.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace myslemer {

class ResultPage;

// Page k of the quiz window: question k's text, its options as radio
// buttons (exclusive within the page only) and Дальше.
class QuestionPage : public Panel {
 public:
  QLabel* OptionsHeading() const { return options_heading_; }
  QPushButton* NextButton() const { return next_button_; }
  QPlainTextEdit* QuestionTextBox() const { return question_text_box_; }
  // Option i, 1 at the top.
  QRadioButton* OptionButton(int option) const;
  int OptionCount() const { return static_cast<int>(option_buttons_.size()); }

 private:
  friend class QuizWindow;
  QuestionPage(int question, QWidget* parent);

  QLabel* options_heading_;
  QPushButton* next_button_;
  QPlainTextEdit* question_text_box_;
  std::vector<QRadioButton*> option_buttons_;
};

// The window in which the user answers the nineteen questions, one page at a
// time, and reads the result. All twenty pages are built once and stacked on
// the same spot; a pass only shows and hides them. The window owns the
// program's one QuizRun, which the pages mirror.
class QuizWindow : public ShellWindow {
 public:
  explicit QuizWindow(ApplicationObject* owner);

  // Begins a pass on page 1 and shows the window modally; returns when the
  // result page's Закрыть has closed it, or when the program is ending.
  void OpenQuiz();

  const QuizRun& Run() const { return run_; }
  // Question page k, k from 1 to 19.
  QuestionPage* Page(int question) const;
  ResultPage* Result() const { return result_page_; }

 private:
  void OptionClick(int question, int option);
  void NextClick(int question);
  void ShowResult();

  QuizRun run_;
  std::array<QuestionPage*, QuestionBank::QuestionCount()> pages_{};
  ResultPage* result_page_ = nullptr;
};

// Builds the quiz window, hidden, with `owner` as its owner.
QuizWindow* BuildQuizWindow(ApplicationObject* owner);

}  // namespace myslemer

#endif  // MYSLEMER_UI_QUIZ_WINDOW_H_
