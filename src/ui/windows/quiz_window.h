// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_WINDOWS_QUIZ_WINDOW_H_
#define MYSLEMER_UI_WINDOWS_QUIZ_WINDOW_H_

#include <QStringList>
#include <array>

#include "core/quiz_run.h"
#include "ui/shell/shell_window.h"

class QAbstractButton;
class QStackedWidget;

namespace myslemer {

class QuestionPage;
class ResultPage;

// The window in which the user answers the nineteen questions, one page at a
// time, and reads the result. All twenty pages are built once, in a stack
// that shows one of them; a pass only switches between them. The window owns
// the program's one QuizRun, which the pages mirror: the page shown is the
// run's current page, and the checked option of every page is the run's
// selection.
class QuizWindow : public ShellWindow {
  Q_OBJECT

 public:
  // The order in which the pages are built, in the stack; 0 stands for the
  // result page. Within a window the build order is the focus order.
  static constexpr std::array<int, QuestionBank::QuestionCount() + 1> kBuildOrder = {
      1, 0, 2, 3, 4, 5, 9, 10, 13, 14, 15, 16, 17, 18, 19, 12, 8, 7, 6, 11};

  // Builds the window, hidden, owned by `owner`, showing page 1. Закрыть
  // dismisses it.
  explicit QuizWindow(QWidget* owner);

  // Begins a pass: the run and the window go to page 1, ready to be shown.
  void BeginPass();

  const QuizRun& Run() const { return run_; }
  // The stack of the twenty pages.
  QStackedWidget* Pages() const { return pages_; }
  // Question page k, k from 1 to 19.
  QuestionPage* Page(int question) const;
  ResultPage* Result() const { return result_page_; }

 Q_SIGNALS:
  // `page` is about to come on the window, its caption naming it already;
  // it shows `texts`, top to bottom, the caption first.
  void PageComing(QWidget* page, const QStringList& texts);
  // The option chosen on a page that is about to come is `option`, and
  // `next`, the page's Дальше, goes on with it.
  void ChoiceShown(QAbstractButton* next, const QString& option);
  // The person chose `option`, however (a click, Space, an assistive
  // technology's Toggle), even the option already chosen; `next` goes on
  // with it. Said once a choice, before the focus moves on to `next`.
  void ChoiceMade(QAbstractButton* next, const QString& option);

 private:
  // The one place that goes to a page: the run's current page.
  void ShowCurrentPage();
  // The run follows whatever checks an option.
  void FollowCheck(int question, int option);
  void OptionClick(int question);
  void NextClick(int question);
  void CloseClick();
  // The option the run has chosen on page `question`.
  QString ChosenOption(int question) const;

  QuizRun run_;
  // Whether the check the running click made has told its choice already:
  // a click tells its choice only where it changed nothing.
  bool choice_told_ = false;
  QStackedWidget* pages_;
  std::array<QuestionPage*, QuestionBank::QuestionCount()> question_pages_{};
  ResultPage* result_page_ = nullptr;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_WINDOWS_QUIZ_WINDOW_H_
