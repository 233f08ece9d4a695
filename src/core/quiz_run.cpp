// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/quiz_run.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace myslemer {
namespace {

constexpr std::string_view kQuestionCountLabel = "Количество вопросов:";
constexpr std::string_view kQuestionsPrefix = "Вопросы: ";
constexpr std::string_view kResultCaption = "Результат";

// Turns a 1-based question into an array slot: question 1 goes to slot 0, question 19 to slot 18;
// callers check the range first.
std::size_t Index(int question) { return static_cast<std::size_t>(question - 1); }

// Throws before anything is written, so a rejected call leaves the run unchanged.
void CheckQuestion(int question) {
  if (question < 1 || question > QuestionBank::QuestionCount()) {
    throw std::out_of_range("question " + std::to_string(question) + " is not between 1 and " +
                            std::to_string(QuestionBank::QuestionCount()));
  }
}

}  // namespace

std::string QuestionCountText() {
  return std::string(kQuestionCountLabel) + " " + std::to_string(QuestionBank::QuestionCount());
}

std::string_view Verdict(int error_count) {
  // Returns the first band whose closed range holds the count: 5 errors passes 0–1 and 2–4 and
  // lands in 5–6.
  for (const VerdictBand& band : kVerdictTable) {
    if (band.min_errors <= error_count && error_count <= band.max_errors) return band.verdict;
  }
  throw std::out_of_range("error count " + std::to_string(error_count) +
                          " lies in no verdict band");
}

// Every question starts on its top option.
QuizRun::QuizRun() { selection_.fill(1); }

void QuizRun::BeginPass() { current_page_ = 1; }

void QuizRun::SelectOption(int question, int option) {
  CheckQuestion(question);
  const int option_count = QuestionBank::QuestionAt(question).OptionCount();
  if (option < 1 || option > option_count) {
    throw std::out_of_range("option " + std::to_string(option) + " of question " +
                            std::to_string(question) + " is not between 1 and " +
                            std::to_string(option_count));
  }
  // The page check comes after both range checks, so a question that does not exist is reported as
  // out_of_range even when it is not the current page.
  if (question != current_page_) {
    throw std::logic_error("question " + std::to_string(question) + " is not on the current page " +
                           std::to_string(current_page_));
  }
  selection_[Index(question)] = option;
}

void QuizRun::Advance() {
  if (current_page_ == kResultPage) {
    throw std::logic_error("page " + std::to_string(current_page_) +
                           " is the result page; there is nothing to advance to");
  }
  // Scoring runs before the increment, so the result is already set once the page reads
  // kResultPage.
  if (current_page_ == QuestionBank::QuestionCount()) {
    result_ = Score();
  }
  ++current_page_;
}

int QuizRun::Selection(int question) const {
  CheckQuestion(question);
  return selection_[Index(question)];
}

std::string QuizRun::PageCaption() const {
  if (current_page_ == kResultPage) return std::string(kResultCaption);
  return std::string(kQuestionsPrefix) + std::to_string(current_page_) + "/" +
         std::to_string(QuestionBank::QuestionCount());
}

QuizResult QuizRun::Score() const {
  QuizResult result;
  // If nothing was ever selected, every selection is 1, and the errors equal the number of
  // questions keyed to option 2 or 3.
  for (int k = 1; k <= QuestionBank::QuestionCount(); ++k) {
    if (QuestionBank::QuestionAt(k).keyed_option != selection_[Index(k)]) ++result.error_count;
  }
  result.count_text = std::string(kErrorCountLabel) + " " + std::to_string(result.error_count);
  // The count lies between 0 and 19, all of which the table covers, so this lookup does not throw.
  result.verdict_text = std::string(Verdict(result.error_count));
  return result;
}

}  // namespace myslemer
