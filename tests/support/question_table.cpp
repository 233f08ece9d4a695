// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the question bank's facts that scripts driving the real program
// need, one line per question: its number, its option count and its keyed
// option. The screenshot tour reads them instead of keeping a copy.
#include <cstdio>

#include "core/question_bank.h"

int main() {
  using myslemer::QuestionBank;
  for (int k = 1; k <= QuestionBank::QuestionCount(); ++k) {
    const myslemer::Question& question = QuestionBank::QuestionAt(k);
    std::printf("%d %d %d\n", k, question.OptionCount(), question.keyed_option);
  }
  return 0;
}
