// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/question_bank.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

namespace myslemer {
namespace {

// Characters, not bytes: every Cyrillic letter is two bytes of UTF-8.
int CharacterCount(std::string_view utf8) {
  // Counts every byte that lacks the 10xxxxxx pattern of a UTF-8 continuation byte, so each
  // character is counted once, at its lead byte: "Да" is four bytes and counts 2, and CR and LF
  // count one each.
  int count = 0;
  for (char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

// Questions are numbered from 1, so 0 and 20 fall just outside the bank on either side, and 19 is
// the last question in it.
TEST(QuestionBankTest, HoldsNineteenQuestions) {
  EXPECT_EQ(QuestionBank::QuestionCount(), 19);
  EXPECT_THROW(QuestionBank::QuestionAt(0), std::out_of_range);
  EXPECT_THROW(QuestionBank::QuestionAt(20), std::out_of_range);
  EXPECT_NO_THROW(QuestionBank::QuestionAt(19));
}

TEST(QuestionBankTest, TextLengthsCountCrLfAsTwoCharacters) {
  // One expected length per question, at index k - 1 for question k, with the CR LF after every
  // line counted as two characters: question 8 is one line of 196 characters, and its CR LF makes
  // 198.
  constexpr std::array<int, 19> kLengths = {115, 52, 31, 65,  103, 84, 136, 198, 179, 80,
                                            69,  55, 54, 112, 46,  52, 56,  69,  45};
  for (int k = 1; k <= 19; ++k) {
    EXPECT_EQ(CharacterCount(QuestionBank::QuestionAt(k).text), kLengths[k - 1])
        << "question " << k;
  }
}

// Each question keeps its lines and its text side by side. The text must be every line with CR LF
// appended, the last line included. No line may carry a CR, LF or tab of its own, or end in two
// spaces.
TEST(QuestionBankTest, TextIsEveryLineFollowedByCrLf) {
  for (int k = 1; k <= 19; ++k) {
    const Question& q = QuestionBank::QuestionAt(k);
    ASSERT_GE(q.lines.size(), 1u);
    ASSERT_LE(q.lines.size(), 4u);
    std::string joined;
    for (std::string_view line : q.lines) {
      EXPECT_EQ(line.find_first_of("\r\n\t"), std::string_view::npos) << "question " << k;
      EXPECT_FALSE(line.ends_with("  ")) << "question " << k;
      joined.append(line).append("\r\n");
    }
    EXPECT_EQ(q.text, joined) << "question " << k;
  }
}

TEST(QuestionBankTest, KeepsSpacesAndQuotesAsWritten) {
  EXPECT_EQ(QuestionBank::QuestionAt(3).text, "Есть ли 7 ноября в Австралии?\r\n");
  EXPECT_EQ(QuestionBank::QuestionAt(9).lines[1],
            "скончался в госпитале. К сыну в палату  заходит ");
  EXPECT_EQ(QuestionBank::QuestionAt(9).lines[2],
            "хирург и говорит, показывая на него: \"Это мой ");
  EXPECT_EQ(QuestionBank::QuestionAt(15).text,
            "Сколько цифр 9 в ряду чисел от \"1\" до \"100\"?\r\n");
  const Question& q8 = QuestionBank::QuestionAt(8);
  ASSERT_EQ(q8.lines.size(), 1u);
  EXPECT_EQ(CharacterCount(q8.lines[0]), 196);
  EXPECT_EQ(QuestionBank::QuestionAt(5).lines[0], "Вы - пилот самолёта, летящегоиз Гаваны в ");
}

TEST(QuestionBankTest, OptionsAndKeysMatchTheBank) {
  struct Row {
    int options;
    int keyed;
  };
  // Per question: how many options it has, and which one, counted from 1, is keyed. A two-option
  // question must offer Да and then Нет, and no option may be empty or start or end with a space.
  constexpr std::array<Row, 19> kRows = {{{3, 1},
                                          {2, 2},
                                          {2, 1},
                                          {3, 2},
                                          {3, 3},
                                          {3, 2},
                                          {3, 1},
                                          {3, 3},
                                          {2, 1},
                                          {2, 2},
                                          {3, 1},
                                          {3, 2},
                                          {3, 3},
                                          {3, 1},
                                          {3, 3},
                                          {2, 2},
                                          {3, 2},
                                          {3, 1},
                                          {3, 3}}};
  for (int k = 1; k <= 19; ++k) {
    const Question& q = QuestionBank::QuestionAt(k);
    EXPECT_EQ(q.OptionCount(), kRows[k - 1].options) << "question " << k;
    EXPECT_EQ(q.keyed_option, kRows[k - 1].keyed) << "question " << k;
    if (q.OptionCount() == 2) {
      EXPECT_EQ(q.options[0], "Да") << "question " << k;
      EXPECT_EQ(q.options[1], "Нет") << "question " << k;
    }
    for (std::string_view option : q.options) {
      EXPECT_FALSE(option.empty());
      EXPECT_NE(option.front(), ' ') << "question " << k;
      EXPECT_NE(option.back(), ' ') << "question " << k;
    }
  }
  EXPECT_EQ(QuestionBank::QuestionAt(5).options[2], "столько лет, сколько Вам");
  EXPECT_EQ(QuestionBank::QuestionAt(13).options[2], "Каждой твари - по паре");
}

}  // namespace
}  // namespace myslemer
