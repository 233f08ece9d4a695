// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the monkey itself: that its actions are written down and read
// back exactly, that it shrinks a failure to a 1-minimal action list, that
// each invariant catches the fault it is there for, and that the driver
// finds a planted fault, a program that will not end, and a crashing child,
// and reproduces what it found.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "action.h"
#include "core/question_bank.h"
#include "driver.h"
#include "invariants.h"
#include "program_fixture.h"
#include "shrink.h"
#include "supervisor.h"
#include "ui/shell/application_object.h"
#include "ui/shell/taskbar_entry.h"
#include "ui/windows/about_window.h"
#include "ui/windows/question_page.h"
#include "ui/windows/quiz_window.h"
#include "ui/windows/result_page.h"
#include "ui/windows/start_window.h"
#include "ui/windows/window_set.h"

namespace myslemer::monkey {
namespace {

// --- Writing actions down ---------------------------------------------------

TEST(ActionText, EveryKindReadsBackAsWritten) {
  // Builds an Action with every field set. The round-trip check below compares the parsed action
  // with this one field for field, so in each case the fields a kind's text does not carry
  // (Key_Space, count 1, zero points) are the values Parse leaves in them.
  const auto make = [](Kind kind, Target target, QPoint pos, QPoint delta, QKeyCombination key,
                       int count) {
    Action a;
    a.kind = kind;
    a.target = target;
    a.pos = pos;
    a.delta = delta;
    a.key = key;
    a.count = count;
    return a;
  };
  // Each text is the one way of writing its action. Format must give exactly this text and Parse
  // must accept it, so a change to either side shows up here.
  const struct {
    Action action;
    std::string text;
  } cases[] = {
      {make(Kind::kClick, Target::kQuiz, {155, 222}, {}, Qt::Key_Space, 1), "click quiz 155 222"},
      {make(Kind::kRightClick, Target::kAbout, {0, 7}, {}, Qt::Key_Space, 1), "rclick about 0 7"},
      {make(Kind::kBurst, Target::kStart, {129, 263}, {}, Qt::Key_Space, 3),
       "burst start 129 263 3"},
      {make(Kind::kDrag, Target::kStart, {2, 100}, {-30, 12}, Qt::Key_Space, 1),
       "drag start 2 100 -30 12"},
      {make(Kind::kKey, Target::kStart, {}, {}, Qt::CTRL | Qt::Key_A, 1), "key Ctrl+A"},
      {make(Kind::kKey, Target::kStart, {}, {}, Qt::Key_Backtab, 1), "key Backtab"},
      {make(Kind::kKeyRepeat, Target::kStart, {}, {}, Qt::Key_Return, 4), "repeat Return 4"},
      {make(Kind::kActivate, Target::kEntry, {}, {}, Qt::Key_Space, 1), "activate entry"},
      {make(Kind::kWmClose, Target::kQuiz, {}, {}, Qt::Key_Space, 1), "wmclose quiz"},
      {make(Kind::kPostClose, Target::kStart, {}, {}, Qt::Key_Space, 1), "close start"},
      {make(Kind::kMinimize, Target::kEntry, {}, {}, Qt::Key_Space, 1), "minimize entry"},
      {make(Kind::kRestore, Target::kEntry, {}, {}, Qt::Key_Space, 1), "restore"},
      {make(Kind::kToggle, Target::kQuiz, {}, {}, Qt::Key_Space, 17), "toggle quiz 17"},
      {make(Kind::kPress, Target::kStart, {}, {}, Qt::Key_Space, 2), "press start 2"},
  };
  // Three checks per case: writing gives the text, reading then writing gives it again, and
  // reading gives back the very action. The third check catches a field that Parse drops but
  // Format does not print.
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.action), c.text);
    const std::optional<Action> parsed = Parse(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(Format(*parsed), c.text);
    EXPECT_TRUE(*parsed == c.action) << c.text;
  }
}

// These cover an empty line, an unknown kind, missing and surplus numbers, an unknown target, a
// coordinate that is not a number, a burst of 0, a negative repeat, an unknown key and a key with
// no name. They also show that restore takes no target and wmclose needs one.
TEST(ActionText, RejectsWhatIsNoAction) {
  for (const char* line : {"", "fly start", "click quiz 1", "click quiz 1 2 3", "click nowhere 1 2",
                           "click quiz x 2", "burst start 1 2 0", "repeat Space -1",
                           "key NoSuchKey", "key", "restore entry", "wmclose"}) {
    EXPECT_FALSE(Parse(line).has_value()) << line;
  }
}

// --- Shrinking ----------------------------------------------------------------

TEST(Shrink, FindsTheOneMinimalListOfATable) {
  using List = std::vector<int>;
  // Builds a predicate that fails when the needed numbers occur as a subsequence. Each search
  // starts just past the previous match, so order matters: with needed {38, 3}, the list 1..40
  // would pass.
  const auto contains_in_order = [](List needed) {
    return [needed](const List& list) {
      auto at = list.begin();
      for (int n : needed) {
        at = std::find(at, list.end(), n);
        if (at == list.end()) return false;
        ++at;
      }
      return true;
    };
  };
  // The list 1..40, so every case shrinks the same 40 items.
  List one_to_forty(40);
  for (int i = 0; i < 40; ++i) one_to_forty[static_cast<std::size_t>(i)] = i + 1;
  // For a subsequence property the only 1-minimal list is the needed numbers themselves, so ddmin
  // must land on exactly them. The always-failing case can end empty only through Shrink's last
  // try of the empty list.
  const struct {
    const char* name;
    std::function<bool(const List&)> fails;
    List expected;
  } cases[] = {
      {"one culprit", contains_in_order({17}), {17}},
      {"two far apart, in order", contains_in_order({3, 38}), {3, 38}},
      {"three neighbours", contains_in_order({20, 21, 22}), {20, 21, 22}},
      {"the first and the last", contains_in_order({1, 40}), {1, 40}},
      {"fails whatever is done", [](const List&) { return true; }, {}},
  };
  // A budget of 10000 tries is far more than 40 items need, so each result must also report itself
  // complete.
  for (const auto& c : cases) {
    const ShrinkResult<int> result = Shrink(one_to_forty, c.fails, 10000);
    EXPECT_EQ(result.items, c.expected) << c.name;
    EXPECT_TRUE(result.complete) << c.name;
  }
}

// The items sum to 57, and many different subsets reach 30. So the test checks the property rather
// than one list: the result still fails, and removing any single item from it passes.
TEST(Shrink, ResultIsOneMinimalForASetProperty) {
  // Fails whenever the sum reaches 30: many answers, each 1-minimal.
  const std::function<bool(const std::vector<int>&)> fails = [](const std::vector<int>& list) {
    int sum = 0;
    for (int n : list) sum += n;
    return sum >= 30;
  };
  const std::vector<int> items = {5, 1, 9, 2, 8, 3, 7, 4, 6, 10, 1, 1};
  const ShrinkResult<int> result = Shrink(items, fails, 10000);
  ASSERT_TRUE(fails(result.items));
  // Tries every one-item deletion of the result; each must drop the sum below 30.
  for (std::size_t i = 0; i < result.items.size(); ++i) {
    std::vector<int> less = result.items;
    less.erase(less.begin() + static_cast<std::ptrdiff_t>(i));
    EXPECT_FALSE(fails(less)) << "item " << i << " can go";
  }
}

// Only 5 matters among 0..63, and the budget allows three tries.
TEST(Shrink, StopsAtItsBudgetWithAListThatStillFails) {
  std::vector<int> items(64);
  for (int i = 0; i < 64; ++i) items[static_cast<std::size_t>(i)] = i;
  // Counts the predicate's calls made inside Shrink; the later direct call is made after calls is
  // checked.
  int calls = 0;
  const std::function<bool(const std::vector<int>&)> fails = [&calls](const std::vector<int>& l) {
    ++calls;
    return std::find(l.begin(), l.end(), 5) != l.end();
  };
  // Trace: 64 items give chunks of 32, and [0..31] holds 5 and fails. Then 32 give chunks of 16,
  // and [0..15] fails; then 16 give chunks of 8, and [0..7] fails. Three tries are spent, so the
  // next round returns those 8 items with complete false.
  const ShrinkResult<int> result = Shrink(items, fails, 3);
  EXPECT_FALSE(result.complete);
  EXPECT_EQ(result.tries, 3);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(fails(result.items));
  // Every try within the budget succeeded and was kept, so the list is strictly shorter than the
  // 64 items.
  EXPECT_LT(result.items.size(), items.size());
}

// --- The invariants -----------------------------------------------------------

std::set<std::string> Broken(const WindowSet& program) {
  // Only the invariants' names are kept; the set drops repeats and the report's order.
  std::set<std::string> names;
  for (const Violation& v : CheckInvariants(program)) names.insert(v.invariant);
  return names;
}

class Invariants : public ProgramTest {};

// A fresh program breaks nothing. Neither does one that has answered page 1 with option 3, moved
// on with Next and chosen option 2 on page 2.
TEST_F(Invariants, HoldForAFreshProgramAndDuringAPass) {
  EXPECT_EQ(Broken(*program_), std::set<std::string>{});
  ASSERT_TRUE(OpenQuiz());
  QuizWindow& quiz = program_->Quiz();
  Click(quiz.Page(1)->OptionButton(3));
  Click(quiz.Page(1)->NextButton());
  Click(quiz.Page(2)->OptionButton(2));
  EXPECT_EQ(Broken(*program_), std::set<std::string>{});
  // The quiz window is hidden and then asked to close, so the display ends before the test does.
  quiz.hide();
  RequestClose(&quiz);
}

// Each case plants one fault and checks only that its invariant is among the broken ones. Other
// invariants may break with it.
TEST_F(Invariants, EachCatchesItsFault) {
  const struct {
    const char* fault;
    std::function<void(WindowSet&)> plant;
    const char* invariant;
  } cases[] = {
      {"an option checked behind the run's back",
       [](WindowSet& p) {
         // Unheard by the window, which would otherwise put the check back.
         const QSignalBlocker silent(p.Quiz().Page(5)->Options());
         // Page 5's option 2 is checked while the run's selection for page 5 stays as it was.
         p.Quiz().Page(5)->OptionButton(2)->setChecked(true);
       },
       "selection-shown"},
      {"a second page shown", [](WindowSet& p) { p.Quiz().Page(7)->show(); }, "one-visible-page"},
      {"the window shown on a page the run is not on",
       [](WindowSet& p) {
         // Page 1 is swapped for page 4 rather than joined by it, so one-visible-page still holds.
         // The run has not moved, so the visible page is not its current page.
         p.Quiz().Page(1)->hide();
         p.Quiz().Page(4)->show();
         // The window must be shown, since current-page-shown applies only while the quiz window
         // is.
         p.Quiz().show();
       },
       "current-page-shown"},
      {"a result that counts what is not shown",
       [](WindowSet& p) {
         // Page 1 is hidden so that the result page is the only visible page of the quiz window.
         p.Quiz().Page(1)->hide();
         p.Quiz().Result()->show();
       },
       "result-score"},
      {"the start window disabled with no display",
       [](WindowSet& p) { p.Start().setEnabled(false); }, "enabled-state"},
      {"the start window hidden", [](WindowSet& p) { p.Start().hide(); }, "start-window-shown"},
  };
  // Each case gets a new WindowSet, so faults never pile up. The start window must be active
  // before the fault is planted.
  for (const auto& c : cases) {
    program_ = std::make_unique<WindowSet>();
    program_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program_->Start()));
    c.plant(*program_);
    const std::set<std::string> broken = Broken(*program_);
    EXPECT_TRUE(broken.count(c.invariant)) << c.fault << ": " << ::testing::PrintToString(broken);
  }
}

// The about display keeps running while its window is hidden. The close request afterwards ends
// that display.
TEST_F(Invariants, CatchAModalDisplayWithItsWindowHidden) {
  ASSERT_TRUE(OpenAbout());
  program_->About().hide();
  const std::set<std::string> broken = Broken(*program_);
  EXPECT_TRUE(broken.count("modal-window-shown")) << ::testing::PrintToString(broken);
  RequestClose(&program_->About());
}

// --- The driver ---------------------------------------------------------------

// Actions that aim at a control's left part, where a person clicks it.
class Script {
 public:
  // Holds a reference, so the WindowSet must outlive the Script. Its layout gives the coordinates
  // for the driver's own programs.
  explicit Script(const WindowSet& layout) : layout_(layout) {}
  // The target is chosen by the control's window, and any window that is neither start nor quiz
  // counts as about. The point lies 8 px in from the left, halfway down, in window coordinates: a
  // 24 px high control at (100, 200) gives (108, 212).
  Script& Click(const QWidget* control) {
    Action a;
    a.kind = Kind::kClick;
    const QWidget* window = control->window();
    a.target = window == &layout_.Start()  ? Target::kStart
               : window == &layout_.Quiz() ? Target::kQuiz
                                           : Target::kAbout;
    a.pos = control->mapTo(window, QPoint(8, control->height() / 2));
    actions_.push_back(a);
    return *this;
  }
  // The line is dereferenced unchecked, so it must be valid action text.
  Script& Then(const std::string& line) {
    actions_.push_back(*Parse(line));
    return *this;
  }
  std::vector<Action> Actions() const { return actions_; }

 private:
  const WindowSet& layout_;
  std::vector<Action> actions_;
};

// The driver builds its own programs from the fixture's layout. The fixture's start window and
// taskbar entry are hidden so that only the driver's windows are on screen.
class Driver : public ProgramTest {
 protected:
  // The program of the fixture only lends its layout; the driver builds
  // programs of its own.
  void SetUp() override {
    ProgramTest::SetUp();
    program_->Start().hide();
    program_->Entry().hide();
  }
};

class Hands : public ProgramTest {};

// What a click reaches: the control under the point, in an enabled window
// only; a queued close request ends a display, the taskbar entry's Close the
// program.
TEST_F(Hands, ActLikeAPersonAndTheWindowManager) {
  ApplicationObject& app = program_->Application();
  QuizWindow& quiz = program_->Quiz();
  // Runs one action, then delivers posted events such as queued close requests and processes the
  // rest, so the action's effects show before the next check.
  const auto perform = [this](const std::string& line) {
    Perform(*program_, *Parse(line));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  };
  // Exit's point on the start window and option 2's point on the quiz window are taken in window
  // coordinates.
  const QPoint exit_button =
      program_->Start().ExitButton()->mapTo(&program_->Start(), QPoint(8, 12));
  const QPoint option_two = quiz.Page(1)->OptionButton(2)->mapTo(&quiz, QPoint(8, 11));
  ASSERT_TRUE(OpenQuiz());
  // While the quiz display runs, the start window is disabled, so a click on Exit reaches nothing
  // and the program does not end.
  perform("click start " + std::to_string(exit_button.x()) + " " + std::to_string(exit_button.y()));
  EXPECT_FALSE(app.Ending()) << "a click on a disabled window must do nothing";
  perform("click quiz " + std::to_string(option_two.x()) + " " + std::to_string(option_two.y()));
  EXPECT_TRUE(quiz.Page(1)->OptionButton(2)->isChecked()) << "the click reaches the option";
  EXPECT_EQ(quiz.Run().Selection(1), 2);
  quiz.hide();
  // The queued close is delivered by perform's sendPostedEvents, so the display has ended by the
  // next line.
  perform("close quiz");
  EXPECT_EQ(app.ModalWindow(), nullptr) << "a queued close request ends the display";
  // The close from the taskbar entry ends the program, and the loop returns 0.
  EXPECT_EQ(RunUntilQuit([&] { perform("wmclose entry"); }), 0);
  EXPECT_TRUE(app.Ending());
}

TEST_F(Driver, TheWindowManagersCloseArrivesAsOneFromOutsideTheProgram) {
  // The quiz window ignores a close from the window manager (spontaneous)
  // and obeys one the program queued: the display runs on after the first
  // and has ended after the second.
  const WindowSet* running = nullptr;
  std::vector<std::string> modal_before;
  DriveOptions options;
  options.on_new_program = [&running](WindowSet& p) { running = &p; };
  // on_action runs before each action, so modal_before holds the modal window's title as each
  // action starts. The entries are: none before the click that opens the quiz; the quiz still
  // running after the window manager's close and after Escape; none after the queued close.
  options.on_action = [&](const Action&) {
    const ShellWindow* modal = running->Application().ModalWindow();
    modal_before.push_back(modal ? modal->windowTitle().toStdString() : "none");
  };
  Script script(*program_);
  script.Click(program_->Start().StartButton())
      .Then("wmclose quiz")
      .Then("key Escape")
      .Then("close quiz")
      .Then("key Escape");
  ListedActions source(script.Actions());
  const Outcome outcome = Drive(source, options);
  EXPECT_FALSE(outcome.finding.has_value()) << outcome.finding->details;
  EXPECT_EQ(modal_before, (std::vector<std::string>{"none", "Вопросы: 1/19", "Вопросы: 1/19",
                                                    "Вопросы: 1/19", "none"}));
}

TEST_F(Driver, StartAfterADisplayEndedInMidPassShowsPageOneAlone) {
  // Found by the monkey (seed 3): Старт opens the quiz; Дальше and a close
  // request end its display on page 2, the window still shown; Старт again.
  // Page 2 used to stay visible beside page 1.
  Script script(*program_);
  script.Click(program_->Start().StartButton())
      .Click(program_->Quiz().Page(1)->NextButton())
      .Then("close quiz")
      .Click(program_->Start().StartButton());
  // Counts clicks of Старт in the driver's programs. A count of 2 shows that the second click
  // reached the button after the display ended on page 2.
  int started = 0;
  DriveOptions options;
  options.on_new_program = [&started](WindowSet& p) {
    QObject::connect(p.Start().StartButton(), &QPushButton::clicked, &p.Start(),
                     [&started] { ++started; });
  };
  ListedActions source(script.Actions());
  const Outcome outcome = Drive(source, options);
  EXPECT_FALSE(outcome.finding.has_value())
      << outcome.finding->kind << ": " << outcome.finding->details;
  EXPECT_GE(started, 2) << "Старт was not pressed again after the display ended";
}

// Two clicks for each question, plus Старт and the result's Close, make 40 actions. That fits 19
// questions, as in the title "Вопросы: 1/19".
TEST_F(Driver, ScriptedPassWithTheKeyedOptionsScoresNoError) {
  Script script(*program_);
  script.Click(program_->Start().StartButton());
  for (int k = 1; k <= QuestionBank::QuestionCount(); ++k) {
    script.Click(program_->Quiz().Page(k)->OptionButton(QuestionBank::QuestionAt(k).keyed_option));
    script.Click(program_->Quiz().Page(k)->NextButton());
  }
  script.Click(program_->Quiz().Result()->CloseButton());
  std::string score;
  DriveOptions options;
  // The score is read when the result's Close is clicked, while the page still shows it.
  options.on_new_program = [&score](WindowSet& p) {
    QObject::connect(
        p.Quiz().Result()->CloseButton(), &QPushButton::clicked, &p.Quiz(),
        [&score, &p] { score = p.Quiz().Result()->ErrorCountLabel()->text().toStdString(); });
  };
  ListedActions source(script.Actions());
  const Outcome outcome = Drive(source, options);
  EXPECT_FALSE(outcome.finding.has_value()) << outcome.finding->details;
  EXPECT_EQ(outcome.stats.actions, 40);
  EXPECT_EQ(outcome.stats.quiz_displays, 1);
  EXPECT_EQ(outcome.stats.results, 1);
  EXPECT_EQ(score, "Количество ошибок: 0");
}

// There are three lives. The first ends at once with the entry's Close. The second ends through a
// queued close to the start window during the about display. The third opens the quiz and runs
// until the actions run out.
TEST_F(Driver, GoesOnWithAFreshProgramAfterTheProgramEnds) {
  // The taskbar entry's Close ends the program at once; a close request
  // queued to the start window ends it, during a display too, when the loop
  // takes it.
  Script script(*program_);
  script.Then("wmclose entry")
      .Click(program_->Start().AboutButton())
      .Then("close start")
      .Click(program_->Start().StartButton());
  ListedActions source(script.Actions());
  const Outcome outcome = Drive(source);
  EXPECT_FALSE(outcome.finding.has_value()) << outcome.finding->details;
  EXPECT_EQ(outcome.stats.lives, 3);
  EXPECT_EQ(outcome.stats.about_displays, 1);
  EXPECT_EQ(outcome.stats.quiz_displays, 1);
}

// The planted connection is added to every new program the driver builds, including each replay
// made during shrinking.
TEST_F(Driver, FindsAPlantedFaultAndShrinksItToTheActionsThatMatter) {
  // The fault: Дальше on page 3 leaves page 2 on the screen as well.
  DriveOptions options;
  options.on_new_program = [](WindowSet& p) {
    QObject::connect(p.Quiz().Page(3)->NextButton(), &QPushButton::clicked, &p.Quiz(),
                     [&p] { p.Quiz().Page(2)->show(); });
  };
  const QuizWindow& quiz = program_->Quiz();
  Script script(*program_);
  script.Then("key Tab")
      .Click(program_->Start().StartButton())
      .Click(quiz.Page(1)->OptionButton(2))
      .Then("key Escape")
      .Click(quiz.Page(1)->NextButton())
      .Then("wmclose quiz")
      .Click(quiz.Page(2)->OptionButton(2))
      .Then("activate start")
      .Click(quiz.Page(2)->NextButton())
      .Click(quiz.Page(3)->OptionButton(2))
      .Click(quiz.Page(3)->NextButton())
      .Then("key Space")
      .Click(quiz.Page(4)->OptionButton(1));
  const std::vector<Action> actions = script.Actions();
  ListedActions source(actions);
  const Outcome outcome = Drive(source, options);
  ASSERT_TRUE(outcome.finding.has_value());
  EXPECT_EQ(outcome.finding->kind, "invariant one-visible-page");

  // Each candidate is replayed in a fresh drive with the same options. Only a finding of the same
  // kind counts as failing, so shrinking cannot drift to another fault.
  const std::function<bool(const std::vector<Action>&)> fails =
      [&](const std::vector<Action>& list) {
        ListedActions replay(list);
        const Outcome o = Drive(replay, options);
        return o.finding && o.finding->kind == outcome.finding->kind;
      };
  // The shrink starts from the actions the drive performed.
  const ShrinkResult<Action> shrunk = Shrink(outcome.performed, fails, 500);
  EXPECT_TRUE(shrunk.complete);
  // Option clicks, keys, the window manager's close and activation all drop out. Next works
  // without an answer, and three Next clicks are enough to reach the planted show of page 2.
  const std::vector<Action> expected = Script(*program_)
                                           .Click(program_->Start().StartButton())
                                           .Click(quiz.Page(1)->NextButton())
                                           .Click(quiz.Page(2)->NextButton())
                                           .Click(quiz.Page(3)->NextButton())
                                           .Actions();
  EXPECT_EQ(FormatList(shrunk.items), FormatList(expected));
}

// With every close of the entry swallowed, the program ignores the request to end. The driver
// waits 300 ms for the end, then reports no-end.
TEST_F(Driver, ReportsAProgramThatDoesNotEndWhenAsked) {
  // The fault: the taskbar entry swallows its close requests.
  class SwallowClose : public QObject {
   public:
    using QObject::QObject;
    // Returning true stops a Close event before the entry sees it; every other event passes.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Close; }
  };
  DriveOptions options;
  options.end_deadline_ms = 300;
  options.on_new_program = [](WindowSet& p) {
    p.Entry().installEventFilter(new SwallowClose(&p.Entry()));
  };
  Script script(*program_);
  script.Click(program_->Start().AboutButton());
  ListedActions source(script.Actions());
  const Outcome outcome = Drive(source, options);
  ASSERT_TRUE(outcome.finding.has_value());
  EXPECT_EQ(outcome.finding->kind, "no-end");
  // The program still runs; the exit request of Выход ends it for the next test.
  EXPECT_EQ(outcome.stats.about_displays, 1);
}

// Two sources with the same seed and count give identical action texts. With no finding, all 150
// actions run.
TEST_F(Driver, SameSeedSameActions) {
  RandomActions first(42, 150);
  RandomActions second(42, 150);
  const Outcome a = Drive(first);
  const Outcome b = Drive(second);
  EXPECT_FALSE(a.finding.has_value());
  EXPECT_EQ(FormatList(a.performed), FormatList(b.performed));
  EXPECT_EQ(a.performed.size(), 150u);
}

// --- Child processes ----------------------------------------------------------

TEST(ChildRun, SignatureNamesWhatWentWrong) {
  // Builds a ChildRun from its outcome fields alone, with no process started.
  const auto run = [](std::string output, int exit_code, int signal, bool timed_out) {
    ChildRun r;
    r.output = std::move(output);
    r.exit_code = exit_code;
    r.signal = signal;
    r.timed_out = timed_out;
    return r;
  };
  // Text in the output decides first: a finding line, a sanitizer report or a terminate message.
  // LeakSanitizer's exit 23 and the abort's signal 6 are not reported as such. Then a plain
  // signal, then a timeout as hang, then a non-zero exit. A clean exit gives an empty signature,
  // which means passed.
  const struct {
    ChildRun run;
    std::string signature;
  } cases[] = {
      {run("do key Space\nstats actions=1\n", 0, 0, false), ""},
      {run("do key Space\nfinding invariant one-visible-page: pages 1 2\n", 1, 0, false),
       "invariant one-visible-page"},
      {run("==7==ERROR: AddressSanitizer: heap-use-after-free on address 0x1\n", 1, 0, false),
       "AddressSanitizer heap-use-after-free"},
      {run("==7==ERROR: LeakSanitizer: detected memory leaks\n", 23, 0, false), "LeakSanitizer"},
      {run("src/ui/x.cpp:4:2: runtime error: signed integer overflow\n", 1, 0, false),
       "UndefinedBehaviorSanitizer at src/ui/x.cpp:4:2"},
      {run("terminate called after throwing an instance of 'std::logic_error'\n", -1, 6, false),
       "uncaught exception"},
      {run("do click quiz 1 2\n", -1, 11, false), "signal 11"},
      {run("do click quiz 1 2\n", -1, 0, true), "hang"},
      {run("", 3, 0, false), "exit 3"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.run.Signature(), c.signature) << c.run.output;
}

// Only lines that begin with "do " count, with that prefix dropped; warnings, noise and the stats
// line are skipped.
TEST(ChildRun, ReadsBackTheActionsStarted) {
  ChildRun r;
  r.output = "QStandardPaths: warning\ndo click quiz 1 2\nnoise\ndo key Ctrl+A\nstats actions=2\n";
  EXPECT_EQ(FormatList(r.Actions()), "click quiz 1 2\nkey Ctrl+A\n");
}

// cat echoes the standard input fed in. The output holds stdout and then stderr in one string, and
// the exit code is kept.
TEST(ChildRun, FeedsInputCollectsOutputAndEndsAHungChild) {
  const ChildRun echoed = RunChild("/bin/sh", {"-c", "cat; echo oops >&2; exit 3"}, "hello\n",
                                   std::chrono::seconds(10));
  EXPECT_EQ(echoed.output, "hello\noops\n");
  EXPECT_EQ(echoed.exit_code, 3);
  EXPECT_FALSE(echoed.timed_out);

  // exec replaces the shell with sleep. The 200 ms limit ends it, and a timed-out run never
  // passes.
  const ChildRun hung =
      RunChild("/bin/sh", {"-c", "exec sleep 30"}, {}, std::chrono::milliseconds(200));
  EXPECT_TRUE(hung.timed_out);
  EXPECT_FALSE(hung.Passed());

  // The shell sends SIGSEGV to itself, and the run records signal 11.
  const ChildRun killed =
      RunChild("/bin/sh", {"-c", "kill -SEGV $$"}, {}, std::chrono::seconds(10));
  EXPECT_EQ(killed.signal, 11);
}

}  // namespace
}  // namespace myslemer::monkey
