// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shown_program.h"

#include <QApplication>
#include <QPushButton>

#include "core/question_bank.h"
#include "ui/windows/question_page.h"
#include "ui/windows/quiz_window.h"
#include "ui/windows/start_window.h"

namespace myslemer {

ShownProgram::ShownProgram() : program_(std::make_unique<WindowSet>()) {
  program_->Show();
  // The start window's first frame, after which the rest of the set is built.
  SettleEvents();
  program_->Start().StartButton()->click();
  SettleEvents();
}

ShownProgram::~ShownProgram() {
  program_.reset();
  // Deferred deletions of the set's objects.
  SettleEvents();
}

QuizWindow& ShownProgram::Quiz() const { return program_->Quiz(); }

int ShownProgram::CurrentPage() const { return Quiz().Run().CurrentPage(); }

void ShownProgram::ClickNext() const {
  Quiz().Page(CurrentPage())->NextButton()->click();
  SettleEvents();
}

std::vector<ClickCounts> CountPass() {
  const ShownProgram shown;
  std::vector<ClickCounts> counts;
  for (int page = 1; page <= QuestionBank::QuestionCount(); ++page) {
    const auto widgets_before = QApplication::allWidgets().size();
    const PaintCounter counter;
    shown.ClickNext();
    counts.push_back({page, counter.Of(&shown.Quiz()), counter.OtherWindowsPainted(&shown.Quiz()),
                      counter.ChildrenAdded(),
                      static_cast<int>(QApplication::allWidgets().size() - widgets_before)});
  }
  return counts;
}

}  // namespace myslemer
