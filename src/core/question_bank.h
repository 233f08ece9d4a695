// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz core: the fixed question bank and the rules of a pass through it.
//
// QuestionBank holds the nineteen trick questions in page order; QuizRun
// (quiz_run.h) keeps the current page and the selected option of every
// question, and scores a finished pass. Neither knows anything of windows:
// the quiz window reads texts from here and reports the user's choices back.
// All texts are UTF-8.
#ifndef MYSLEMER_CORE_QUESTION_BANK_H_
#define MYSLEMER_CORE_QUESTION_BANK_H_

#include <string>
#include <string_view>
#include <vector>

namespace myslemer {

// One question, read-only once the bank is built.
struct Question {
  // The lines of the question text, in order; a line may end in one space.
  std::vector<std::string_view> lines;
  // Every line followed by CR LF, the last one included, as handed to the
  // display.
  std::string text;
  // Two or three answer options, top to bottom; option 1 is the top one.
  std::vector<std::string_view> options;
  // The 1-based option that scoring counts as right.
  int keyed_option = 1;

  int OptionCount() const { return static_cast<int>(options.size()); }
};

// The nineteen questions in page order, constant for the life of the program.
class QuestionBank {
 public:
  static constexpr int QuestionCount() { return 19; }

  // Question k, k from 1 to QuestionCount(); throws std::out_of_range
  // otherwise.
  static const Question& QuestionAt(int k);
};

}  // namespace myslemer

#endif  // MYSLEMER_CORE_QUESTION_BANK_H_
