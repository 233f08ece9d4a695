// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_CORE_QUIZ_RUN_H_
#define MYSLEMER_CORE_QUIZ_RUN_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/question_bank.h"

namespace myslemer {

// The label of the error count, which the count text follows with a space
// and the count.
inline constexpr std::string_view kErrorCountLabel = "Количество ошибок:";

// "Количество вопросов: 19": how many questions a pass puts.
std::string QuestionCountText();

// The outcome of one finished pass.
struct QuizResult {
  int error_count = 0;       // questions whose keyed option is not selected
  std::string count_text;    // "Количество ошибок: " and the count
  std::string verdict_text;  // the verdict of the band holding the count
};

// One band of the verdict table.
struct VerdictBand {
  int min_errors;
  int max_errors;
  std::string_view verdict;
};

// Eight bands covering 0 to 19 errors without gap or overlap.
inline constexpr std::array<VerdictBand, 8> kVerdictTable = {{
    {0, 1, "Вы гений"},
    {2, 4, "Вы интеллектуал"},
    {5, 6, "Вы нормальный человек"},
    {7, 8, "Вы рядовой идиот"},
    {9, 10, "Вы рядовой идиот с побочными явлениями"},
    {11, 12, "Вы абсолютный идиот"},
    {13, 15, "Вы не способны мыслить"},
    {16, 19, "Вас необходимо изолировать от общества"},
}};

// The verdict for an error count from 0 to 19; throws std::out_of_range
// otherwise.
std::string_view Verdict(int error_count);

// The state of the quiz and the rules of a pass: pages 1 to 19 in bank order,
// then the result page. One run lives for the whole program; selections
// outlive a pass and only a new program brings them back to the top option.
//
// Calls outside the documented order leave the run exactly as it was and
// throw: std::out_of_range for a question or option that does not exist,
// std::logic_error for a call the current page does not allow.
class QuizRun {
 public:
  // The page after question 19.
  static constexpr int kResultPage = QuestionBank::QuestionCount() + 1;

  QuizRun();

  // Puts the run on page 1; selections and the last result stay.
  void BeginPass();
  // Selects option `option` of question `question`, which must be the
  // current page.
  void SelectOption(int question, int option);
  // Moves on from a question page; after question 19 scores the pass.
  void Advance();

  // 1 to 19, or kResultPage.
  int CurrentPage() const { return current_page_; }
  // The selected 1-based option of question k.
  int Selection(int question) const;
  // "Вопросы: k/19" on question page k, "Результат" on the result page.
  std::string PageCaption() const;
  // The outcome of the last finished pass; empty until one has finished.
  const std::optional<QuizResult>& Result() const { return result_; }

 private:
  QuizResult Score() const;

  int current_page_ = 1;
  std::array<int, QuestionBank::QuestionCount()> selection_;
  std::optional<QuizResult> result_;
};

}  // namespace myslemer

#endif  // MYSLEMER_CORE_QUIZ_RUN_H_
