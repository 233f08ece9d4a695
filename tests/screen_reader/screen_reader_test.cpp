// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program heard through Orca, the screen reader of Linux desktops
// (orca_pass.sh): a pass with nothing changed, pressed on with Space; a pass
// with the keyed option chosen on every page through Orca's screen review; a
// pass with another option chosen through the options' accessible Toggle
// action by a client that then presses on through the Дальше it held from
// before the choice; a pass clicked with the mouse, options and Дальше; then
// the about window. What Orca said, utterance by utterance, must hold every
// page's caption, question and options, the option chosen when the page
// came, every choice made, and each pass's error count and verdict.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/question_bank.h"
#include "core/quiz_run.h"
#include "release_tools.h"
#include "ui/windows/about_window.h"

namespace myslemer {
namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Question k as the page shows it, read as one run of text.
QString QuestionText(int k) {
  QStringList lines;
  for (std::string_view line : QuestionBank::QuestionAt(k).lines) lines << FromUtf8(line);
  return lines.join(QLatin1Char('\n')).simplified();
}

QString OptionText(int k, int option) {
  return FromUtf8(QuestionBank::QuestionAt(k).options[static_cast<std::size_t>(option - 1)]);
}

// The result of a pass with `choice(k)` chosen on every page, as the core
// scores it.
template <typename Choice>
QuizResult ScoredPass(Choice choice) {
  QuizRun run;
  run.BeginPass();
  for (int k = 1; k <= QuestionBank::QuestionCount(); ++k) {
    run.SelectOption(k, choice(k));
    run.Advance();
  }
  return *run.Result();
}

class ScreenReader : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<QTemporaryDir>();
    const QString log = folder_->filePath(QStringLiteral("orca.log"));
    run_ = RunCommand(QStringLiteral(MYSLEMER_ORCA_PASS), {QStringLiteral(MYSLEMER_PROGRAM), log},
                      240000);
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly)) return;
    // Each utterance is "SPEECH OUTPUT: 'text'" followed by the voice's
    // settings (after a space, for the echo of a key); a line of text read
    // from the screen ends in its line break, so the text may run onto the
    // next line of the file (written through a terminal, with carriage
    // returns).
    static const QRegularExpression kUtterance(QStringLiteral("SPEECH OUTPUT: '(.*?)' ?[\\[{]"),
                                               QRegularExpression::DotMatchesEverythingOption);
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QLatin1Char('\r'));
    for (const QRegularExpressionMatch& match : kUtterance.globalMatch(text)) {
      said_ << match.captured(1);
    }
  }

  static void TearDownTestSuite() {
    said_.clear();
    // Orca's whole log stays for whoever looks into a failure.
    if (testing::UnitTest::GetInstance()->failed_test_count() > 0) {
      folder_->setAutoRemove(false);
      std::printf("Orca's log is kept in %s\n", qPrintable(folder_->path()));
    }
    folder_.reset();
  }

  void SetUp() override {
    ASSERT_TRUE(run_.started);
    ASSERT_EQ(run_.exit_code, 0) << run_.output.toStdString();
  }

  // The first utterance from `from` on that begins with `start`, or -1.
  static qsizetype Find(const QString& start, qsizetype from) {
    for (qsizetype i = std::max<qsizetype>(from, 0); i < said_.size(); ++i) {
      if (said_[i].startsWith(start)) return i;
    }
    return -1;
  }

  // The first utterance in [from, end) that `match` accepts, or -1.
  template <typename Match>
  static qsizetype FindIn(qsizetype from, qsizetype end, Match match) {
    for (qsizetype i = std::max<qsizetype>(from, 0); i < std::min(end, said_.size()); ++i) {
      if (match(said_[i])) return i;
    }
    return -1;
  }

  // How a pass chooses on each page.
  enum class Choosing {
    kNothing,
    kByReview,  // Orca's screen review reads the question and the option,
                // then clicks the option
    kByToggle,  // the option's accessible Toggle action
    kByMouse,   // a click of the mouse on the option
  };

  // Checks the announcements of one pass from utterance `from` on: every
  // page with its caption, question and options and Дальше described by the
  // option `came(k)` chosen when it came; then, if the pass chooses, option
  // `chosen(k)` said with Дальше; then the result page with `result`.
  // Returns where the pass ended.
  template <typename Came, typename Chosen>
  static qsizetype ExpectPass(qsizetype from, Came came, Choosing choosing, Chosen chosen,
                              const QuizResult& result) {
    QuizRun run;
    run.BeginPass();
    qsizetype at = Find(FromUtf8(run.PageCaption()) + QStringLiteral(". "), from);
    for (int k = 1; k <= QuestionBank::QuestionCount(); ++k) {
      SCOPED_TRACE("page " + std::to_string(k));
      if (at < 0) {
        ADD_FAILURE() << "never heard the page";
        return at;
      }
      const QString page = said_[at];
      EXPECT_TRUE(page.contains(QuestionText(k))) << page.toStdString();
      for (int i = 1; i <= QuestionBank::QuestionAt(k).OptionCount(); ++i) {
        EXPECT_TRUE(page.contains(OptionText(k, i)))
            << "option " << i << ": " << page.toStdString();
      }
      // The page came with the focus on Дальше, described by the choice.
      if (at + 2 >= said_.size()) {
        ADD_FAILURE() << "nothing heard after " << page.toStdString();
        return -1;
      }
      EXPECT_EQ(said_[at + 1].toStdString(), "Дальше push button.");
      EXPECT_EQ(said_[at + 2], Quoted(OptionText(k, came(k))));
      run.Advance();
      const qsizetype next = Find(FromUtf8(run.PageCaption()) + QStringLiteral(". "), at + 3);
      if (choosing != Choosing::kNothing) {
        const QString option = OptionText(k, chosen(k));
        qsizetype choice = at + 3;
        if (choosing == Choosing::kByReview) {
          // The review from the top of the window reads the question's
          // first line on the screen.
          const QString question = QuestionText(k);
          EXPECT_GE(FindIn(choice, next,
                           [&](const QString& said) {
                             return !said.simplified().isEmpty() &&
                                    question.startsWith(said.simplified());
                           }),
                    0)
              << "the review never read the question";
          // It says an option as "selected" or "not selected" and its text.
          choice = FindIn(choice, next, [&](const QString& said) {
            return said.endsWith(QStringLiteral("selected ") + option);
          });
          EXPECT_GE(choice, 0) << "the review never read " << option.toStdString();
        }
        choice = FindIn(choice, next, [&](const QString& said) { return said == Quoted(option); });
        EXPECT_GE(choice, 0) << "the choice of " << option.toStdString() << " unheard";
      }
      at = next;
    }
    if (at < 0) {
      ADD_FAILURE() << "never heard the result";
      return at;
    }
    EXPECT_TRUE(said_[at].contains(FromUtf8(result.count_text))) << said_[at].toStdString();
    EXPECT_TRUE(said_[at].contains(FromUtf8(result.verdict_text))) << said_[at].toStdString();
    return at + 1;
  }

  static QString Quoted(const QString& option) { return QString::fromUtf8("«%1»").arg(option); }

  static std::unique_ptr<QTemporaryDir> folder_;
  static CommandResult run_;
  static QStringList said_;
};

std::unique_ptr<QTemporaryDir> ScreenReader::folder_;
CommandResult ScreenReader::run_;
QStringList ScreenReader::said_;

TEST_F(ScreenReader, HearsTheStartWindowAsTheProgramsFrameWithItsTexts) {
  const qsizetype frame = Find(QStringLiteral("Мыслемер frame."), 0);
  ASSERT_GE(frame, 0);
  ASSERT_LT(frame + 2, said_.size());
  EXPECT_EQ(said_[frame + 1].toStdString(),
            "ГЕНИЙ. ИЛИ. ИДИОТ. Этот тест полушутя, полусерьезно предлагают в Калифорнийском "
            "университете.");
  EXPECT_EQ(said_[frame + 2].toStdString(), "Выход push button.");
}

// The first pass, in a fresh program, keeps the top options. The second
// chooses the keyed ones through Orca's screen review, each page coming with
// the choice of the first pass, and scores no error; the third chooses the
// option after the keyed one through Toggle, every answer wrong; the fourth
// clicks the bottom option and Дальше with the mouse.
TEST_F(ScreenReader, HearsEveryPageEveryChoiceAndTheResultOfFourPasses) {
  const auto top = [](int) { return 1; };
  const auto keyed = [](int k) { return QuestionBank::QuestionAt(k).keyed_option; };
  const auto after_keyed = [](int k) {
    const Question& question = QuestionBank::QuestionAt(k);
    return question.keyed_option % question.OptionCount() + 1;
  };
  const qsizetype first_end = ExpectPass(0, top, Choosing::kNothing, top, ScoredPass(top));
  ASSERT_GE(first_end, 0);
  const QuizResult keyed_result = ScoredPass(keyed);
  EXPECT_EQ(keyed_result.error_count, 0);
  const qsizetype second_end = ExpectPass(first_end, top, Choosing::kByReview, keyed, keyed_result);
  ASSERT_GE(second_end, 0);
  const QuizResult wrong_result = ScoredPass(after_keyed);
  EXPECT_EQ(wrong_result.error_count, QuestionBank::QuestionCount());
  const qsizetype third_end =
      ExpectPass(second_end, keyed, Choosing::kByToggle, after_keyed, wrong_result);
  ASSERT_GE(third_end, 0);
  const auto bottom = [](int k) { return QuestionBank::QuestionAt(k).OptionCount(); };
  EXPECT_GE(ExpectPass(third_end, after_keyed, Choosing::kByMouse, bottom, ScoredPass(bottom)), 0);
}

// The client of the Toggle pass took Дальше's accessible object before each
// choice and pressed on through it after: the object outlives the choice.
TEST_F(ScreenReader, AClientThatHoldsDalsheGoesOnThroughItAfterAChoice) {
  EXPECT_TRUE(run_.output.contains(QStringLiteral("held Дальше pressed on 19 pages")))
      << run_.output.toStdString();
}

TEST_F(ScreenReader, HearsTheAboutWindowsThreeLines) {
  const QString lines = QString::fromUtf8("%1. %2. %3.")
                            .arg(QString::fromUtf8(AboutWindow::kAuthorText),
                                 QString::fromUtf8(AboutWindow::kEmailText),
                                 QString::fromUtf8(AboutWindow::kHomePageText));
  const qsizetype about = Find(lines, 0);
  ASSERT_GE(about, 0) << said_.join(QLatin1Char('\n')).toStdString();
  ASSERT_LT(about + 1, said_.size());
  EXPECT_EQ(said_[about + 1].toStdString(), "Выход push button.");
}

}  // namespace
}  // namespace myslemer
