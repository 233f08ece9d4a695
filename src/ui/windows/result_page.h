// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_WINDOWS_RESULT_PAGE_H_
#define MYSLEMER_UI_WINDOWS_RESULT_PAGE_H_

#include <QStringList>

#include "core/quiz_run.h"
#include "ui/kit/controls.h"

class QLabel;
class QPushButton;

namespace myslemer {

// The last page of the quiz window: the number of questions, the error count
// and the verdict of the last pass, and Закрыть, with which the quiz window
// takes itself off the screen.
class ResultPage : public Panel {
  Q_OBJECT

 public:
  static const char kHeadingText[];

  // Built with placeholders that every pass overwrites before the page is
  // shown.
  ResultPage(QRect geometry, QWidget* parent);

  // Writes the count and the verdict of `result`.
  void ShowResult(const QuizResult& result);

  // What the page shows for `result`, top to bottom.
  static QStringList ShownTexts(const QuizResult& result);

  QLabel* ResultHeading() const { return result_heading_; }
  QLabel* ErrorCountLabel() const { return error_count_label_; }
  QLabel* QuestionCountLabel() const { return question_count_label_; }
  QLabel* VerdictLabel() const { return verdict_label_; }
  QPushButton* CloseButton() const { return close_button_; }

 private:
  QLabel* result_heading_;
  QLabel* error_count_label_;
  QLabel* question_count_label_;
  QLabel* verdict_label_;
  QPushButton* close_button_;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_WINDOWS_RESULT_PAGE_H_
