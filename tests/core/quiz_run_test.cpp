// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/quiz_run.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace myslemer {
namespace {

using Picker = std::function<int(int question)>;

// The keyed option of question k, counted from 1 as SelectOption takes it.
int Keyed(int k) { return QuestionBank::QuestionAt(k).keyed_option; }
// Picks option 2 where the key is 1 and option 1 otherwise, so it is never the key and always
// exists, since every question has at least two options; for question 7, keyed 1, it gives 2.
int NotKeyed(int k) { return Keyed(k) == 1 ? 2 : 1; }
// The keyed option everywhere but on the first `wrong` questions.
Picker FirstWrong(int wrong) {
  return [wrong](int k) { return k <= wrong ? NotKeyed(k) : Keyed(k); };
}

// Drives one whole pass, choosing pick(k) on page k.
void RunPass(QuizRun& run, const Picker& pick) {
  // Advancing from page 19 leaves the run on the result page with its result set.
  run.BeginPass();
  for (int k = 1; k <= 19; ++k) {
    run.SelectOption(k, pick(k));
    run.Advance();
  }
}

struct PassCase {
  std::string name;
  Picker pick;
  int errors;
  std::string verdict;
};

TEST(QuizRunTest, ScoresPassesIntoCountsAndVerdicts) {
  // Fixed-option passes are scored against the bank's keys. Seven questions are keyed 1 and seven
  // are keyed 2, which gives 19 - 7 = 12 errors each. The last option is the key on eight
  // questions, which gives 11. The FirstWrong rows cover every count from 1 to 18 and NotKeyed
  // gives 19, so every verdict band is reached.
  const std::vector<PassCase> cases = {
      {"top option everywhere", [](int) { return 1; }, 12, "Вы абсолютный идиот"},
      {"keyed option everywhere", Keyed, 0, "Вы гений"},
      {"bottom option everywhere", [](int k) { return QuestionBank::QuestionAt(k).OptionCount(); },
       11, "Вы абсолютный идиот"},
      {"option 2 everywhere", [](int) { return 2; }, 12, "Вы абсолютный идиот"},
      {"a wrong option everywhere", NotKeyed, 19, "Вас необходимо изолировать от общества"},
      {"1 wrong", FirstWrong(1), 1, "Вы гений"},
      {"2 wrong", FirstWrong(2), 2, "Вы интеллектуал"},
      {"3 wrong", FirstWrong(3), 3, "Вы интеллектуал"},
      {"4 wrong", FirstWrong(4), 4, "Вы интеллектуал"},
      {"5 wrong", FirstWrong(5), 5, "Вы нормальный человек"},
      {"6 wrong", FirstWrong(6), 6, "Вы нормальный человек"},
      {"7 wrong", FirstWrong(7), 7, "Вы рядовой идиот"},
      {"8 wrong", FirstWrong(8), 8, "Вы рядовой идиот"},
      {"9 wrong", FirstWrong(9), 9, "Вы рядовой идиот с побочными явлениями"},
      {"10 wrong", FirstWrong(10), 10, "Вы рядовой идиот с побочными явлениями"},
      {"11 wrong", FirstWrong(11), 11, "Вы абсолютный идиот"},
      {"12 wrong", FirstWrong(12), 12, "Вы абсолютный идиот"},
      {"13 wrong", FirstWrong(13), 13, "Вы не способны мыслить"},
      {"14 wrong", FirstWrong(14), 14, "Вы не способны мыслить"},
      {"15 wrong", FirstWrong(15), 15, "Вы не способны мыслить"},
      {"16 wrong", FirstWrong(16), 16, "Вас необходимо изолировать от общества"},
      {"17 wrong", FirstWrong(17), 17, "Вас необходимо изолировать от общества"},
      {"18 wrong", FirstWrong(18), 18, "Вас необходимо изолировать от общества"},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.name);
    QuizRun run;
    RunPass(run, c.pick);
    ASSERT_TRUE(run.Result().has_value());
    EXPECT_EQ(run.Result()->error_count, c.errors);
    EXPECT_EQ(run.Result()->count_text, "Количество ошибок: " + std::to_string(c.errors));
    EXPECT_EQ(run.Result()->verdict_text, c.verdict);
    EXPECT_EQ(run.CurrentPage(), QuizRun::kResultPage);
    EXPECT_EQ(run.PageCaption(), "Результат");
  }
}

// The bands must run in order from 0 errors, each starting one above where the one before it
// ended, and the last must end at 19, the highest count possible. Verdict refuses any count
// outside 0 to 19.
TEST(QuizRunTest, VerdictBandsCoverEveryCountOnce) {
  int next = 0;
  for (const VerdictBand& band : kVerdictTable) {
    EXPECT_EQ(band.min_errors, next);
    EXPECT_LE(band.min_errors, band.max_errors);
    next = band.max_errors + 1;
  }
  EXPECT_EQ(next, 20);
  EXPECT_THROW(Verdict(-1), std::out_of_range);
  EXPECT_THROW(Verdict(20), std::out_of_range);
}

TEST(QuizRunTest, NineteenAdvancesWithoutChoosingFinishTheFirstPass) {
  QuizRun run;
  // A fresh run needs no BeginPass. It starts on page 1 with no result and option 1 preselected
  // everywhere, so nineteen plain advances score the same 12 errors as choosing the top option
  // throughout.
  EXPECT_EQ(run.CurrentPage(), 1);
  EXPECT_FALSE(run.Result().has_value());
  for (int k = 1; k <= 19; ++k) {
    EXPECT_EQ(run.Selection(k), 1);
    EXPECT_EQ(run.PageCaption(), "Вопросы: " + std::to_string(k) + "/19");
    run.Advance();
  }
  ASSERT_TRUE(run.Result().has_value());
  EXPECT_EQ(run.Result()->count_text, "Количество ошибок: 12");
  EXPECT_EQ(run.Result()->verdict_text, "Вы абсолютный идиот");
}

// Each choice on the current page replaces the one before it; repeating a choice is accepted and
// changes nothing.
TEST(QuizRunTest, OnlyTheLastChoiceOnAPageCounts) {
  QuizRun run;
  run.SelectOption(1, 3);
  run.SelectOption(1, 2);
  run.SelectOption(1, 2);
  EXPECT_EQ(run.Selection(1), 2);
  run.SelectOption(1, 1);
  EXPECT_EQ(run.Selection(1), 1);
}

TEST(QuizRunTest, SelectionsOutliveAPass) {
  QuizRun run;
  RunPass(run, Keyed);
  ASSERT_EQ(run.Result()->error_count, 0);

  // BeginPass returns to page 1 but keeps the selections and the last result until the next pass
  // ends.
  run.BeginPass();
  EXPECT_EQ(run.CurrentPage(), 1);
  EXPECT_EQ(run.PageCaption(), "Вопросы: 1/19");
  EXPECT_EQ(run.Result()->error_count, 0) << "BeginPass keeps the last result";
  for (int k = 1; k <= 19; ++k) EXPECT_EQ(run.Selection(k), Keyed(k)) << "question " << k;

  // A second pass that changes nothing scores the same.
  for (int k = 1; k <= 19; ++k) run.Advance();
  EXPECT_EQ(run.Result()->error_count, 0);

  // Changing one keyed answer to a wrong one adds exactly one error.
  run.BeginPass();
  for (int k = 1; k <= 19; ++k) {
    // Question 7 is keyed 1, so NotKeyed picks 2 there; the other eighteen questions keep their
    // keyed selections from the first pass.
    if (k == 7) run.SelectOption(k, NotKeyed(k));
    run.Advance();
  }
  EXPECT_EQ(run.Result()->error_count, 1);
  EXPECT_EQ(run.Result()->verdict_text, "Вы гений");
}

// A run compared field by field, to show that a refused call changed nothing.
struct Snapshot {
  // Holds the page, all nineteen selections and the error count if a result exists, compared with
  // the defaulted operator==.
  int page;
  std::vector<int> selection;
  std::optional<int> errors;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const QuizRun& run) {
  Snapshot s{run.CurrentPage(), {}, std::nullopt};
  for (int k = 1; k <= 19; ++k) s.selection.push_back(run.Selection(k));
  if (run.Result()) s.errors = run.Result()->error_count;
  return s;
}

// A refusal of a call against the rules of a pass, as opposed to an argument
// out of range: std::out_of_range derives from std::logic_error, so
// EXPECT_THROW(..., std::logic_error) alone would take either.
testing::AssertionResult ThrowsRuleError(const std::function<void()>& call) {
  // The out_of_range handler comes first, so an out-of-range error counts as a failure and never
  // reaches the logic_error handler. An exception of neither kind is not caught here and leaves
  // the test.
  try {
    call();
  } catch (const std::out_of_range& e) {
    return testing::AssertionFailure() << "std::out_of_range: " << e.what();
  } catch (const std::logic_error&) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "nothing thrown";
}

TEST(QuizRunTest, RefusesCallsOutsideTheRulesAndChangesNothing) {
  QuizRun run;
  run.SelectOption(1, 2);
  // Question 1 is answered, then the run moves to page 2, where only options 1 and 2 are valid.
  // Each bad call below must leave that state as it was.
  run.Advance();  // on page 2, which has two options
  const Snapshot before = Take(run);

  struct BadCall {
    std::string name;
    std::function<void()> call;
    bool out_of_range;  // otherwise a logic error
  };
  // Indices outside 1 to 19, or outside a question's options, are range errors. A valid question
  // that is not on the current page breaks the rules of the pass instead.
  const std::vector<BadCall> calls = {
      {"question 0", [&] { run.SelectOption(0, 1); }, true},
      {"question 20", [&] { run.SelectOption(20, 1); }, true},
      {"option 0", [&] { run.SelectOption(2, 0); }, true},
      {"option 3 of a two-option question", [&] { run.SelectOption(2, 3); }, true},
      {"a question not on the current page", [&] { run.SelectOption(5, 1); }, false},
      {"selection of question 20", [&] { (void)run.Selection(20); }, true},
  };
  for (const BadCall& c : calls) {
    SCOPED_TRACE(c.name);
    if (c.out_of_range) {
      EXPECT_THROW(c.call(), std::out_of_range);
    } else {
      EXPECT_TRUE(ThrowsRuleError(c.call));
    }
    EXPECT_EQ(Take(run), before);
  }

  // The message must name the refused option, here as "option 7".
  try {
    run.SelectOption(2, 7);
    FAIL() << "expected std::out_of_range";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("option 7"), std::string::npos) << e.what();
  }
}

TEST(QuizRunTest, RefusesToAdvanceFromTheResultPage) {
  QuizRun run;
  // Nineteen advances reach the result page, after which neither another advance nor a selection
  // on the last question is allowed.
  for (int k = 1; k <= 19; ++k) run.Advance();
  const Snapshot before = Take(run);
  EXPECT_TRUE(ThrowsRuleError([&] { run.Advance(); }));
  EXPECT_TRUE(ThrowsRuleError([&] { run.SelectOption(19, 1); }));
  EXPECT_EQ(Take(run), before);
}

}  // namespace
}  // namespace myslemer
