// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_WINDOWS_QUIZ_WINDOW_H_
#define MYSLEMER_UI_WINDOWS_QUIZ_WINDOW_H_

#include <array>

#include "core/quiz_run.h"
#include "ui/shell/shell_window.h"

namespace myslemer {

class QuestionPage;
class ResultPage;

// The window in which the user answers the nineteen questions, one page at a
// time, and reads the result. All twenty pages are built once and stacked on
// the same spot; a pass only shows and hides them. The window owns the
// program's one QuizRun, which the pages mirror: the visible page is the
// run's current page, and the checked option of every page is the run's
// selection.
class QuizWindow : public ShellWindow {
  Q_OBJECT

 public:
  // The order in which the pages are built, among the window's children;
  // 0 stands for the result page. Within a window the build order is the
  // focus order.
  static constexpr std::array<int, QuestionBank::QuestionCount() + 1> kBuildOrder = {
      1, 0, 2, 3, 4, 5, 9, 10, 13, 14, 15, 16, 17, 18, 19, 12, 8, 7, 6, 11};

  // Builds the window, hidden, owned by `owner`. Закрыть dismisses it.
  explicit QuizWindow(QWidget* owner);

  // Begins a pass: the run and the window go to page 1, ready to be shown.
  void BeginPass();

  const QuizRun& Run() const { return run_; }
  // Question page k, k from 1 to 19.
  QuestionPage* Page(int question) const;
  ResultPage* Result() const { return result_page_; }

 private:
  void OptionClick(int question, int option);
  void NextClick(int question);
  void ShowResult();
  void CloseClick();

  QuizRun run_;
  std::array<QuestionPage*, QuestionBank::QuestionCount()> pages_{};
  ResultPage* result_page_ = nullptr;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_WINDOWS_QUIZ_WINDOW_H_
