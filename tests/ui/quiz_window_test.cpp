// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Widget tests of the quiz window "Вопросы" and its result page. The window
// is driven the way a person drives it: Старт opens it, clicks on the visible
// options and on Дальше move through the nineteen pages, Закрыть ends the
// display; after each step the test looks at what a person would see.
#include "ui/windows/quiz_window.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/question_bank.h"
#include "core/quiz_run.h"
#include "program_fixture.h"
#include "ui/kit/question_box.h"
#include "ui/shell/application_object.h"
#include "ui/windows/question_page.h"
#include "ui/windows/result_page.h"
#include "ui/windows/start_window.h"

namespace myslemer {
namespace {

constexpr int kQuestions = QuestionBank::QuestionCount();
// The page after question 19.
constexpr int kResultPage = QuizRun::kResultPage;
// The option chosen on each page, 1 at the top.
using Choices = std::array<int, kQuestions>;

const QColor kPageColor(159, 127, 239);

// The bank's own facts, which its own tests check against the question
// table: how many options a page has, and which one scoring counts as right.
int OptionCountOf(int question) { return QuestionBank::QuestionAt(question).OptionCount(); }
int KeyedOf(int question) { return QuestionBank::QuestionAt(question).keyed_option; }

Choices ChooseBy(const std::function<int(int question)>& choose) {
  Choices choices{};
  for (int k = 1; k <= kQuestions; ++k) choices[static_cast<std::size_t>(k - 1)] = choose(k);
  return choices;
}
Choices Keyed() { return ChooseBy(KeyedOf); }
int NotKeyedOf(int question) { return KeyedOf(question) == 1 ? 2 : 1; }

std::string Str(const QString& text) { return text.toStdString(); }

// The widgets directly under `parent`, in child order.
std::vector<QWidget*> ChildWidgets(const QWidget* parent) {
  const QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  return {children.begin(), children.end()};
}

std::string CaptionOf(int page) {
  return page == kResultPage ? "Результат" : "Вопросы: " + std::to_string(page) + "/19";
}

// The checked state of every option of every page, page by page.
using CheckedStates = std::vector<std::vector<bool>>;

// Records a label's text each time the label is shown.
class ShownTexts : public QObject {
 public:
  explicit ShownTexts(QLabel* label) : label_(label) { label->installEventFilter(this); }
  const std::vector<std::string>& Texts() const { return texts_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == label_ && event->type() == QEvent::Show) texts_.push_back(Str(label_->text()));
    return false;
  }

 private:
  QLabel* label_;
  std::vector<std::string> texts_;
};

// Counts children added to or removed from any object of `tree`.
class ChildEvents : public QObject {
 public:
  explicit ChildEvents(const std::set<QObject*>& tree) : tree_(tree) {
    qApp->installEventFilter(this);
  }
  ~ChildEvents() override { qApp->removeEventFilter(this); }
  int Count() const { return count_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if ((event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) &&
        tree_.count(watched)) {
      ++count_;
    }
    return false;
  }

 private:
  std::set<QObject*> tree_;
  int count_ = 0;
};

class QuizWindowTest : public ProgramTest {
 protected:
  // Ways a person or an assistive technology checks an option.
  static void ClickOption(QRadioButton* option) { Click(option); }
  static void PressSpaceOn(QRadioButton* option) {
    option->setFocus(Qt::MouseFocusReason);
    Press(Qt::Key_Space);
  }
  static void Toggle(QRadioButton* option) {
    DoAccessibleAction(option, QAccessibleActionInterface::toggleAction());
  }

  ResultPage& Results() const { return *Quiz().Result(); }

  // The window's pages in the order they stand in its stack.
  std::vector<QWidget*> PageWidgets() const {
    std::vector<QWidget*> pages;
    for (int i = 0; i < Quiz().Pages()->count(); ++i) pages.push_back(Quiz().Pages()->widget(i));
    return pages;
  }
  QWidget* PageWidget(int page) const {
    if (page == kResultPage) return &Results();
    return Quiz().Page(page);
  }
  std::string PageName(const QWidget* widget) const {
    for (int page = 1; page <= kResultPage; ++page) {
      if (PageWidget(page) == widget) return CaptionOf(page);
    }
    return "a foreign widget";
  }

  CheckedStates Checked() const {
    CheckedStates states;
    for (int k = 1; k <= kQuestions; ++k) {
      std::vector<bool> page;
      for (int i = 1; i <= Quiz().Page(k)->OptionCount(); ++i) {
        page.push_back(Quiz().Page(k)->OptionButton(i)->isChecked());
      }
      states.push_back(page);
    }
    return states;
  }
  // The one option checked on page k, 0 when that is not exactly one.
  int CheckedOption(int question) const {
    int checked = 0;
    for (int i = 1; i <= Quiz().Page(question)->OptionCount(); ++i) {
      if (Quiz().Page(question)->OptionButton(i)->isChecked()) {
        if (checked) return 0;
        checked = i;
      }
    }
    return checked;
  }

  // Takes the window off the screen with Закрыть, on the result page, and
  // checks that the display has ended.
  void CloseResult() {
    Click(Results().CloseButton());
    EXPECT_FALSE(Quiz().isVisible());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(program_->Application().ModalWindow(), nullptr);
    EXPECT_TRUE(Start().isEnabled());
  }

  // Ends the display wherever the pass is, as a close request does.
  void Abandon() {
    Quiz().hide();
    RequestClose(&Quiz());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(program_->Application().ModalWindow(), nullptr);
  }

  // Checks that the window shows `page` and nothing else, in step with its
  // run; false when another page, or none, is showing.
  bool ExpectShowing(int page) const {
    const QuizWindow& quiz = Quiz();
    EXPECT_TRUE(quiz.isVisible());
    std::vector<std::string> showing;
    for (QWidget* widget : PageWidgets()) {
      if (widget->isVisibleTo(&quiz)) showing.push_back(PageName(widget));
    }
    const std::vector<std::string> expected = {CaptionOf(page)};
    EXPECT_EQ(showing, expected) << "pages showing";
    EXPECT_EQ(quiz.Run().CurrentPage(), page);
    EXPECT_EQ(Str(quiz.windowTitle()), CaptionOf(page));
    return showing == expected && quiz.Run().CurrentPage() == page;
  }

  // Answers pages `first` to 19 by clicks, each with its option of `choices`
  // and Дальше, checking at every step which page shows; ends on the result
  // page. False when the window lost its way.
  bool DrivePass(const Choices& choices, int first = 1,
                 const std::function<void(int question)>& on_page = {}) {
    for (int k = first; k <= kQuestions; ++k) {
      SCOPED_TRACE("page " + std::to_string(k));
      if (!ExpectShowing(k)) return false;
      if (on_page) on_page(k);
      QuestionPage* page = Quiz().Page(k);
      Click(page->OptionButton(choices[static_cast<std::size_t>(k - 1)]));
      EXPECT_EQ(CheckedOption(k), choices[static_cast<std::size_t>(k - 1)]);
      Click(page->NextButton());
    }
    return ExpectShowing(kResultPage);
  }
};

// A pass driven by clicks alone: which option each page gets, and what the
// result page must say.
struct PassCase {
  const char* name;
  std::function<int(int question)> choose;
  int errors;
  const char* verdict;
};

// Test names and failure messages show the case by its name.
void PrintTo(const PassCase& pass, std::ostream* out) { *out << pass.name; }

class ScoredPassTest : public QuizWindowTest, public testing::WithParamInterface<PassCase> {};

// Every outcome, reached by clicks alone on a fresh program; the result page
// and the run agree.
TEST_P(ScoredPassTest, ResultPageShowsTheScoreOfTheClickedOptions) {
  const PassCase& pass = GetParam();
  ASSERT_TRUE(OpenQuiz());
  ASSERT_TRUE(DrivePass(ChooseBy(pass.choose)));
  const std::string count_text = "Количество ошибок: " + std::to_string(pass.errors);
  EXPECT_EQ(Str(Results().ErrorCountLabel()->text()), count_text);
  EXPECT_EQ(Str(Results().VerdictLabel()->text()), pass.verdict);
  EXPECT_EQ(Str(Results().QuestionCountLabel()->text()), "Количество вопросов: 19");
  const std::optional<QuizResult>& result = Quiz().Run().Result();
  ASSERT_TRUE(result) << "the run holds no result";
  EXPECT_EQ(result->error_count, pass.errors);
  EXPECT_EQ(result->count_text, count_text);
  EXPECT_EQ(result->verdict_text, pass.verdict);
  CloseResult();
}

INSTANTIATE_TEST_SUITE_P(
    Passes, ScoredPassTest,
    testing::Values(
        PassCase{"TopOptionEverywhere", [](int) { return 1; }, 12, "Вы абсолютный идиот"},
        PassCase{"KeyedOptionEverywhere", KeyedOf, 0, "Вы гений"},
        PassCase{"BottomOptionEverywhere", OptionCountOf, 11, "Вы абсолютный идиот"},
        PassCase{"OptionTwoEverywhere", [](int) { return 2; }, 12, "Вы абсолютный идиот"},
        PassCase{"AWrongOptionEverywhere", NotKeyedOf, 19,
                 "Вас необходимо изолировать от общества"},
        PassCase{"FirstNineWrong", [](int k) { return k <= 9 ? NotKeyedOf(k) : KeyedOf(k); }, 9,
                 "Вы рядовой идиот с побочными явлениями"},
        PassCase{"FirstSixteenWrong", [](int k) { return k <= 16 ? NotKeyedOf(k) : KeyedOf(k); },
                 16, "Вас необходимо изолировать от общества"}),
    [](const testing::TestParamInfo<PassCase>& param) { return std::string(param.param.name); });

// Page by page: an option click changes its own page only and hands the
// focus to that page's Дальше, even when the option was already selected;
// each page switch puts the focus on the new page's first control; the
// result page's labels are first shown with the pass's texts.
TEST_F(QuizWindowTest, MovesPageByPageWithTheFocusOnNext) {
  QuizWindow& quiz = Quiz();
  ShownTexts error_count(Results().ErrorCountLabel());
  ShownTexts verdict(Results().VerdictLabel());
  ASSERT_TRUE(OpenQuiz());
  EXPECT_EQ(program_->Application().ModalWindow(), &quiz);
  EXPECT_FALSE(Start().isEnabled());
  ASSERT_TRUE(WaitForActive(&quiz));
  for (int k = 1; k <= kQuestions; ++k) {
    SCOPED_TRACE("page " + std::to_string(k));
    ASSERT_TRUE(ExpectShowing(k));
    QuestionPage* page = quiz.Page(k);
    EXPECT_EQ(QApplication::focusWidget(), page->NextButton());

    // The top option is the page's selection in a new program.
    const CheckedStates before = Checked();
    Click(page->OptionButton(1));
    EXPECT_EQ(QApplication::focusWidget(), page->NextButton()) << "after the selected option";
    EXPECT_EQ(Checked(), before);

    const int bottom = page->OptionCount();
    Click(page->OptionButton(bottom));
    EXPECT_EQ(QApplication::focusWidget(), page->NextButton()) << "after option " << bottom;
    CheckedStates expected = before;
    expected[static_cast<std::size_t>(k - 1)] =
        std::vector<bool>(static_cast<std::size_t>(bottom), false);
    expected[static_cast<std::size_t>(k - 1)].back() = true;
    EXPECT_EQ(Checked(), expected);
    for (int j = 1; j <= kQuestions; ++j) {
      EXPECT_EQ(quiz.Run().Selection(j), j <= k ? OptionCountOf(j) : 1)
          << "selection of question " << j;
    }
    EXPECT_TRUE(error_count.Texts().empty() && verdict.Texts().empty())
        << "the result page's labels showed before the last page";
    Click(page->NextButton());
  }
  ExpectShowing(kResultPage);
  EXPECT_EQ(QApplication::focusWidget(), Results().CloseButton());
  CloseResult();
  // Bottom option everywhere: eleven errors.
  EXPECT_EQ(error_count.Texts(), std::vector<std::string>{"Количество ошибок: 11"});
  EXPECT_EQ(verdict.Texts(), std::vector<std::string>{"Вы абсолютный идиот"});
}

// Закрыть ends the display and gives the start window back; the next Старт
// begins on page 1 where the window was left, with the last pass's
// selections, and the focus on page 1's Дальше rather than on the hidden
// Закрыть it last had.
TEST_F(QuizWindowTest, SecondPassKeepsSelectionsPlaceAndFocus) {
  QuizWindow& quiz = Quiz();
  const Choices bottom = ChooseBy(OptionCountOf);
  const QPoint moved_to(40, 30);
  ASSERT_TRUE(OpenQuiz());
  ASSERT_TRUE(WaitForActive(&quiz));
  quiz.move(moved_to);
  ASSERT_TRUE(DrivePass(bottom));
  CloseResult();
  EXPECT_TRUE(WaitForFocus(Start().StartButton()));
  // What makes the second showing different: the remembered control.
  EXPECT_EQ(quiz.CurrentControl(), Results().CloseButton());

  ASSERT_TRUE(OpenQuiz());
  // From the moment it shows, not only once it is active.
  EXPECT_EQ(quiz.focusWidget(), quiz.Page(1)->NextButton());
  QTest::keyClick(Results().CloseButton(), Qt::Key_Space);
  EXPECT_TRUE(quiz.isVisible()) << "the hidden Закрыть closed the window";
  ExpectShowing(1);
  EXPECT_EQ(quiz.pos(), moved_to);
  for (int k = 1; k <= kQuestions; ++k) {
    EXPECT_EQ(CheckedOption(k), OptionCountOf(k)) << "page " << k;
    EXPECT_EQ(quiz.Run().Selection(k), OptionCountOf(k)) << "question " << k;
  }
  ASSERT_TRUE(WaitForActive(&quiz));
  EXPECT_EQ(QApplication::focusWidget(), quiz.Page(1)->NextButton());
  // Page 1 keeps its bottom option without a click.
  Press(Qt::Key_Space);
  EXPECT_TRUE(quiz.isVisible()) << "Space closed the window";
  ASSERT_TRUE(DrivePass(bottom, 2));
  EXPECT_EQ(Str(Results().ErrorCountLabel()->text()), "Количество ошибок: 11");
  CloseResult();
}

// Space goes to the visible focus, never to a control on a hidden page, be
// it sent to that control itself.
TEST_F(QuizWindowTest, SpaceNeverPressesAHiddenControl) {
  QuizWindow& quiz = Quiz();
  ASSERT_TRUE(OpenQuiz());
  ASSERT_TRUE(WaitForActive(&quiz));
  for (QWidget* hidden :
       std::initializer_list<QWidget*>{Results().CloseButton(), quiz.Page(19)->NextButton(),
                                       quiz.Page(5)->NextButton(), quiz.Page(7)->OptionButton(3)}) {
    QTest::keyClick(hidden, Qt::Key_Space);
  }
  ASSERT_TRUE(ExpectShowing(1));
  EXPECT_FALSE(quiz.Page(7)->OptionButton(3)->isChecked());

  Click(quiz.Page(1)->NextButton());
  ASSERT_TRUE(ExpectShowing(2));
  EXPECT_EQ(QApplication::focusWidget(), quiz.Page(2)->NextButton());
  QTest::keyClick(quiz.Page(1)->NextButton(), Qt::Key_Space);
  ASSERT_TRUE(ExpectShowing(2));

  Press(Qt::Key_Space);
  ASSERT_TRUE(ExpectShowing(3));
  EXPECT_EQ(QApplication::focusWidget(), quiz.Page(3)->NextButton());
  ASSERT_TRUE(DrivePass(Keyed(), 3));
  CloseResult();
}

// A close request posted during the display ends it, wherever the pass is.
TEST_F(QuizWindowTest, CloseRequestEndsTheDisplay) {
  QuizWindow& quiz = Quiz();
  ASSERT_TRUE(OpenQuiz());
  Click(quiz.Page(1)->NextButton());
  Click(quiz.Page(2)->NextButton());
  ExpectShowing(3);
  Abandon();
  EXPECT_TRUE(Start().isEnabled());
  EXPECT_EQ(quiz.Run().CurrentPage(), 3);

  // The page the display ended on does not stay behind page 1.
  ASSERT_TRUE(OpenQuiz());
  ExpectShowing(1);
  Abandon();
}

// Whatever checks an option chooses it: the run follows the checked option,
// and the focus goes on to the page's Дальше, as after a click.
TEST_F(QuizWindowTest, AnyRoadThatChecksAnOptionChoosesIt) {
  struct Road {
    const char* name;
    std::function<void(QRadioButton*)> check;
  };
  const std::vector<Road> roads = {
      {"a click", ClickOption},
      {"a click beyond its text, at the far end of its rectangle",
       [](QRadioButton* option) {
         QTest::mouseClick(option, Qt::LeftButton, {},
                           QPoint(option->width() - 2, option->height() / 2));
       }},
      {"a click in its top left corner",
       [](QRadioButton* option) { QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(0, 0)); }},
      {"Space on the focused option", PressSpaceOn},
      {"an assistive technology's Toggle", Toggle},
  };
  QuizWindow& quiz = Quiz();
  ASSERT_TRUE(OpenQuiz());
  ASSERT_TRUE(WaitForActive(&quiz));
  for (std::size_t i = 0; i < roads.size(); ++i) {
    SCOPED_TRACE(roads[i].name);
    const int k = static_cast<int>(i) + 1;
    ASSERT_TRUE(ExpectShowing(k));
    QuestionPage* page = quiz.Page(k);
    const int bottom = page->OptionCount();
    roads[i].check(page->OptionButton(bottom));
    EXPECT_EQ(CheckedOption(k), bottom);
    EXPECT_EQ(quiz.Run().Selection(k), bottom);
    EXPECT_EQ(QApplication::focusWidget(), page->NextButton());
    Click(page->NextButton());
  }
  Abandon();
}

// Every choice is told once, whatever road it takes and whether it changes
// the selection or not, with the option chosen, and before the focus moves
// on to Дальше: a screen reader hears it where its focus is when it is told.
TEST_F(QuizWindowTest, EveryChoiceIsToldOnceBeforeTheFocusMovesOn) {
  struct Road {
    const char* name;
    int option;  // 0: the option already chosen
    // The option has the focus as it is chosen (Дальше keeps it otherwise).
    bool focus_on_option;
    std::function<void(QRadioButton*)> choose;
  };
  const std::vector<Road> roads = {
      {"a click on another option", 2, true, ClickOption},
      {"a click on the option already chosen", 0, true, ClickOption},
      {"Space on another option", 2, true, PressSpaceOn},
      {"Space on the option already chosen", 0, true, PressSpaceOn},
      {"an assistive technology's Toggle", 2, false, Toggle},
  };
  QuizWindow& quiz = Quiz();
  ASSERT_TRUE(OpenQuiz());
  ASSERT_TRUE(WaitForActive(&quiz));
  for (std::size_t i = 0; i < roads.size(); ++i) {
    SCOPED_TRACE(roads[i].name);
    const int k = static_cast<int>(i) + 1;
    ASSERT_TRUE(ExpectShowing(k));
    QuestionPage* page = quiz.Page(k);
    const int option = roads[i].option ? roads[i].option : quiz.Run().Selection(k);
    std::vector<std::string> told;
    const QMetaObject::Connection telling = QObject::connect(
        &quiz, &QuizWindow::ChoiceMade, page, [&](QAbstractButton* next, const QString& text) {
          EXPECT_EQ(next, page->NextButton());
          told.push_back(Str(text));
          if (roads[i].focus_on_option) {
            EXPECT_EQ(QApplication::focusWidget(), page->OptionButton(option))
                << "the focus moved on before the choice was told";
          }
        });
    roads[i].choose(page->OptionButton(option));
    QObject::disconnect(telling);
    EXPECT_EQ(told, std::vector<std::string>{Str(page->OptionButton(option)->text())});
    EXPECT_EQ(QApplication::focusWidget(), page->NextButton());
    Click(page->NextButton());
  }
  Abandon();
}

// An option can hold the focus: pressed with the mouse and let go beside it,
// it takes the focus but is not clicked. The arrow keys then move neither the
// focus nor the check, and Space chooses it.
TEST_F(QuizWindowTest, ArrowKeysLeaveTheOptionsAlone) {
  QuizWindow& quiz = Quiz();
  ASSERT_TRUE(OpenQuiz());
  ASSERT_TRUE(WaitForActive(&quiz));
  QRadioButton* option = quiz.Page(1)->OptionButton(2);
  QTest::mousePress(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
  QTest::mouseRelease(option, Qt::LeftButton, {}, QPoint(-60, option->height() / 2));
  ASSERT_EQ(QApplication::focusWidget(), option);
  EXPECT_EQ(CheckedOption(1), 1);
  for (int key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left, Qt::Key_Down}) {
    Press(key);
    EXPECT_EQ(QApplication::focusWidget(), option) << "key " << key;
    EXPECT_EQ(CheckedOption(1), 1) << "key " << key;
    EXPECT_EQ(quiz.Run().Selection(1), 1) << "key " << key;
  }
  Press(Qt::Key_Space);
  EXPECT_EQ(CheckedOption(1), 2);
  EXPECT_EQ(quiz.Run().Selection(1), 2);
  Abandon();
}

// An assistive technology reaches every control of the window, shown or
// not. On a page that is not showing, an option stays as the run has it and
// the buttons do nothing.
TEST_F(QuizWindowTest, ControlsOfHiddenPagesIgnoreAssistiveTechnology) {
  QuizWindow& quiz = Quiz();
  ASSERT_TRUE(OpenQuiz());
  DoAccessibleAction(quiz.Page(5)->OptionButton(2), QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(CheckedOption(5), 1);
  EXPECT_EQ(quiz.Run().Selection(5), 1);

  for (QPushButton* hidden :
       {quiz.Page(5)->NextButton(), quiz.Page(19)->NextButton(), Results().CloseButton()}) {
    DoAccessibleAction(hidden, QAccessibleActionInterface::pressAction());
  }
  EXPECT_TRUE(quiz.isVisible());
  ExpectShowing(1);
  Abandon();
}

// The window as built at start-up: hidden, twenty pages in build order, each
// in its place with its members in order, page 1 the only one showing and the
// top option of every page checked.
TEST_F(QuizWindowTest, BuildsEveryPageOnceInItsPlace) {
  QuizWindow& quiz = Quiz();
  EXPECT_FALSE(quiz.isVisible());
  EXPECT_EQ(Str(quiz.windowTitle()), "Вопросы");
  EXPECT_EQ(quiz.size(), QSize(319, 245));
  EXPECT_EQ(quiz.ClassicOuterSize(), QSize(327, 272));

  const std::vector<QWidget*> pages = PageWidgets();
  ASSERT_EQ(pages.size(), QuizWindow::kBuildOrder.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const int built = QuizWindow::kBuildOrder[i];
    const int page = built == 0 ? kResultPage : built;
    EXPECT_EQ(PageName(pages[i]), CaptionOf(page)) << "page " << i << " of the stack";
    // Where the page stands in the window.
    EXPECT_EQ(QRect(pages[i]->mapTo(&quiz, QPoint(0, 0)), pages[i]->size()),
              QRect(-16, 0, 335, 245))
        << CaptionOf(page);
    // An empty spot left of the controls shows the page's colour.
    EXPECT_EQ(pages[i]->grab().toImage().pixelColor(20, 200), kPageColor) << CaptionOf(page);
    EXPECT_EQ(pages[i]->isVisibleTo(&quiz), page == 1) << CaptionOf(page);
  }

  for (int k = 1; k <= kQuestions; ++k) {
    SCOPED_TRACE("page " + std::to_string(k));
    const QuestionPage* page = quiz.Page(k);
    const Question& question = QuestionBank::QuestionAt(k);
    ASSERT_EQ(page->OptionCount(), OptionCountOf(k));
    std::vector<QWidget*> members = {page->OptionsHeading(), page->NextButton(),
                                     page->QuestionTextBox()};
    for (int i = 1; i <= page->OptionCount(); ++i) members.push_back(page->OptionButton(i));
    EXPECT_EQ(ChildWidgets(page), members);

    const QuestionBox* box = page->QuestionTextBox();
    EXPECT_EQ(box->geometry(), QRect(40, 8, 265, k == 8 ? 73 : 65));
    std::string shown;
    for (std::string_view line : question.lines) {
      if (!shown.empty()) shown += '\n';
      shown.append(line);
    }
    EXPECT_EQ(Str(box->text()), shown);

    EXPECT_EQ(Str(page->OptionsHeading()->text()), "Варианты ответов");
    EXPECT_EQ(page->OptionsHeading()->geometry(), QRect(40, 88, 265, 22));
    EXPECT_FALSE(page->OptionsHeading()->wordWrap());
    EXPECT_EQ(page->OptionsHeading()->font(), QApplication::font());

    EXPECT_EQ(Str(page->NextButton()->text()), "Дальше");
    EXPECT_EQ(page->NextButton()->geometry(), QRect(k <= 9 ? 134 : 139, 210, 75, 25));
    EXPECT_TRUE(
        IsCellFont(page->NextButton()->font(), QStringLiteral("Liberation Sans"), 13, false));

    const std::vector<int> tops =
        page->OptionCount() == 2 ? std::vector<int>{120, 152} : std::vector<int>{112, 136, 160};
    for (int i = 1; i <= page->OptionCount(); ++i) {
      const QRadioButton* option = page->OptionButton(i);
      EXPECT_EQ(Str(option->text()), question.options[static_cast<std::size_t>(i - 1)]);
      EXPECT_EQ(option->geometry(),
                QRect(48, tops[static_cast<std::size_t>(i - 1)], k == 2 ? 265 : 257, 22))
          << "option " << i;
      EXPECT_EQ(option->font(), QApplication::font()) << "option " << i;
      EXPECT_EQ(option->isChecked(), i == 1) << "option " << i;
    }
  }
}

// The result page: its members in creation order and place, the labels in
// the bold Courier stand-in, and room for the longest verdicts on two lines.
TEST_F(QuizWindowTest, LaysOutTheResultPage) {
  ResultPage& result = Results();
  struct LabelCase {
    QLabel* label;
    const char* text;
    QRect geometry;
    bool word_wrap;
  };
  const std::vector<LabelCase> labels = {
      {result.ResultHeading(), "Результат:", {24, 120, 297, 22}, false},
      {result.ErrorCountLabel(), "Количество ошибок:", {24, 56, 297, 22}, false},
      {result.QuestionCountLabel(), "Количество вопросов: 19", {24, 24, 297, 22}, false},
      {result.VerdictLabel(), "Label22", {24, 144, 297, 49}, true},
  };
  std::vector<QWidget*> members;
  for (const LabelCase& row : labels) {
    SCOPED_TRACE(row.text);
    members.push_back(row.label);
    EXPECT_EQ(Str(row.label->text()), row.text);
    EXPECT_EQ(row.label->geometry(), row.geometry);
    EXPECT_EQ(row.label->wordWrap(), row.word_wrap);
    EXPECT_TRUE(IsCellFont(row.label->font(), QStringLiteral("Liberation Mono"), 21, true));
  }
  members.push_back(result.CloseButton());
  EXPECT_EQ(ChildWidgets(&result), members);
  EXPECT_EQ(Str(result.CloseButton()->text()), "Закрыть");
  EXPECT_EQ(result.CloseButton()->geometry(), QRect(139, 210, 75, 25));
  EXPECT_EQ(result.CloseButton()->font(), QApplication::font());

  const QFontMetrics metrics(result.VerdictLabel()->font());
  const QRect room(0, 0, 297, 1000);
  const int line = metrics.boundingRect(room, Qt::TextWordWrap, QStringLiteral("Label22")).height();
  for (const VerdictBand& band : kVerdictTable) {
    const QString verdict =
        QString::fromUtf8(band.verdict.data(), static_cast<qsizetype>(band.verdict.size()));
    SCOPED_TRACE(Str(verdict));
    const int height = metrics.boundingRect(room, Qt::TextWordWrap, verdict).height();
    EXPECT_LE(height, 49);
    const bool longest = band.verdict == "Вы рядовой идиот с побочными явлениями" ||
                         band.verdict == "Вас необходимо изолировать от общества";
    EXPECT_EQ(height, longest ? 2 * line : line);
  }
}

// On every page the whole question shows in its box without scroll bars, and
// typing into the box changes nothing.
TEST_F(QuizWindowTest, QuestionTextsFitTheirBoxes) {
  QuizWindow& quiz = Quiz();
  ASSERT_TRUE(OpenQuiz());
  ASSERT_TRUE(DrivePass(Keyed(), 1, [&](int k) {
    QuestionBox* box = quiz.Page(k)->QuestionTextBox();
    // The box cannot scroll: its text must lie within its border.
    EXPECT_LE(box->heightForWidth(box->width()), box->height()) << "the last line is cut off";

    const QString text = box->text();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(22, 12));
    QTest::keyClicks(box, QStringLiteral("x "));
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), text);
  }));
  CloseResult();
}

// A pass only shows and hides what was built: the window's object tree is
// the same before and after, and no object joins or leaves it meanwhile.
TEST_F(QuizWindowTest, PassKeepsTheObjectTree) {
  QuizWindow& quiz = Quiz();
  const QList<QObject*> listed = quiz.findChildren<QObject*>();
  const std::set<QObject*> before(listed.begin(), listed.end());
  std::set<QObject*> tree = before;
  tree.insert(&quiz);

  int destroyed = 0;
  QObject watcher;
  for (QObject* object : before) {
    QObject::connect(object, &QObject::destroyed, &watcher, [&destroyed] { ++destroyed; });
  }
  ChildEvents child_events(tree);
  ASSERT_TRUE(OpenQuiz());
  ASSERT_TRUE(DrivePass(ChooseBy(NotKeyedOf)));
  CloseResult();
  const QList<QObject*> listed_after = quiz.findChildren<QObject*>();
  const std::set<QObject*> after(listed_after.begin(), listed_after.end());
  EXPECT_EQ(listed_after.size(), listed.size());
  EXPECT_TRUE(after == before);
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(child_events.Count(), 0) << "children added or removed during the pass";
}

}  // namespace
}  // namespace myslemer
