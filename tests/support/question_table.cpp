// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the question bank's facts that scripts driving the real program
// need, one line per question: its number, its option count and its keyed
// option. With --options, one line per option instead: the question's
// number, the option's and its text. The screenshot tour and the screen
// reader's test read them instead of keeping a copy.
#include <cstdio>
#include <cstring>

#include "core/question_bank.h"

int main(int argc, char** argv) {
  using myslemer::QuestionBank;
  const bool options = argc > 1 && std::strcmp(argv[1], "--options") == 0;
  for (int k = 1; k <= QuestionBank::QuestionCount(); ++k) {
    const myslemer::Question& question = QuestionBank::QuestionAt(k);
    if (!options) {
      std::printf("%d %d %d\n", k, question.OptionCount(), question.keyed_option);
      continue;
    }
    for (int i = 1; i <= question.OptionCount(); ++i) {
      const std::string_view text = question.options[static_cast<std::size_t>(i - 1)];
      std::printf("%d %d %.*s\n", k, i, static_cast<int>(text.size()), text.data());
    }
  }
  return 0;
}
