// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_WINDOWS_QUIZ_WINDOW_H_
#define MYSLEMER_UI_WINDOWS_QUIZ_WINDOW_H_

#include <array>

#include "core/quiz_run.h"
#include "ui/shell/shell_window.h"

namespace myslemer {

class ApplicationObject;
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

  explicit QuizWindow(ApplicationObject* owner);

  // Begins a pass on page 1 and shows the window modally; returns when the
  // result page's Закрыть has closed it, or when the program is ending.
  void OpenQuiz();

  const QuizRun& Run() const { return run_; }
  // Question page k, k from 1 to 19.
  QuestionPage* Page(int question) const;
  ResultPage* Result() const { return result_page_; }

 protected:
  // Guards the pages' controls: a control on a hidden page never reacts to
  // a key, and the arrow keys do not move the check between options.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OptionClick(int question, int option);
  void NextClick(int question);
  void ShowResult();
  void CloseClick();
  void GuardControlsOf(QWidget* page);

  ApplicationObject* owner_;
  QuizRun run_;
  std::array<QuestionPage*, QuestionBank::QuestionCount()> pages_{};
  ResultPage* result_page_ = nullptr;
};

// Builds the quiz window, hidden, into `owner`'s window set.
QuizWindow* BuildQuizWindow(ApplicationObject* owner);

}  // namespace myslemer

#endif  // MYSLEMER_UI_WINDOWS_QUIZ_WINDOW_H_
