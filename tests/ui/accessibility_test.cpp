// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What screen readers get from the windows: Qt's accessibility interfaces,
// which its AT-SPI bridge hands to them. Every control a person reads or
// uses must be reachable from its window with its role, its text and, for
// options, its checked state; controls on hidden pages must be marked
// invisible so that they are not read out.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/question_bank.h"
#include "core/quiz_run.h"
#include "program_fixture.h"
#include "ui/kit/gradient_panel.h"
#include "ui/kit/question_box.h"
#include "ui/shell/application_object.h"
#include "ui/windows/about_window.h"
#include "ui/windows/question_page.h"
#include "ui/windows/quiz_window.h"
#include "ui/windows/result_page.h"
#include "ui/windows/start_window.h"

namespace myslemer {
namespace {

std::string Str(const QString& text) { return text.toStdString(); }

QAccessibleInterface* Interface(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// The objects reachable from `root` through the accessibility tree, as a
// screen reader walks it.
void CollectTree(QAccessibleInterface* root, std::set<QObject*>& objects) {
  if (!root) return;
  objects.insert(root->object());
  for (int i = 0; i < root->childCount(); ++i) CollectTree(root->child(i), objects);
}

// The controls of `window` that a person reads or uses.
std::vector<QWidget*> ReadableControls(QWidget* window) {
  std::vector<QWidget*> controls;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget)) {
      controls.push_back(widget);
    }
  }
  return controls;
}

// Checks the role, name and states a screen reader gets for `control`; the
// name is the text the control shows.
void ExpectReadable(QWidget* control) {
  QAccessibleInterface* iface = Interface(control);
  ASSERT_NE(iface, nullptr);
  const QAccessible::State state = iface->state();
  if (auto* box = qobject_cast<QuestionBox*>(control)) {
    SCOPED_TRACE("text box " + Str(box->text()));
    EXPECT_TRUE(iface->role() == QAccessible::EditableText ||
                iface->role() == QAccessible::StaticText)
        << iface->role();
    EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty()) << "a box without a name";
    EXPECT_EQ(Str(iface->text(QAccessible::Value)), Str(box->text()));
    EXPECT_TRUE(state.readOnly);
    ASSERT_NE(iface->textInterface(), nullptr) << "its text cannot be read line by line";
    EXPECT_EQ(Str(iface->textInterface()->text(0, iface->textInterface()->characterCount())),
              Str(box->text()));
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    SCOPED_TRACE("label " + Str(label->text()));
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    EXPECT_EQ(Str(iface->text(QAccessible::Name)), Str(label->text()));
  } else if (auto* radio = qobject_cast<QRadioButton*>(control)) {
    SCOPED_TRACE("option " + Str(radio->text()));
    EXPECT_EQ(iface->role(), QAccessible::RadioButton);
    EXPECT_EQ(Str(iface->text(QAccessible::Name)), Str(radio->text()));
    EXPECT_TRUE(state.checkable);
    EXPECT_EQ(bool(state.checked), radio->isChecked());
    EXPECT_TRUE(state.focusable);
  } else if (auto* button = qobject_cast<QPushButton*>(control)) {
    SCOPED_TRACE("button " + Str(button->text()));
    EXPECT_EQ(iface->role(), QAccessible::Button);
    EXPECT_EQ(Str(iface->text(QAccessible::Name)), Str(button->text()));
    EXPECT_TRUE(state.focusable);
    QAccessibleActionInterface* actions = iface->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  } else {
    ADD_FAILURE() << "not a control: " << control->metaObject()->className();
  }
  // Shown or not as on the screen: hidden pages are not read out.
  EXPECT_EQ(bool(state.invisible), !control->isVisible()) << Str(control->objectName());
}

// Checks `window` as a whole: its title is its name, and every control in it
// is reachable through the tree and readable.
void ExpectReadableWindow(QWidget* window) {
  SCOPED_TRACE("window " + Str(window->windowTitle()));
  QAccessibleInterface* iface = Interface(window);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(Str(iface->text(QAccessible::Name)), Str(window->windowTitle()));
  std::set<QObject*> tree;
  CollectTree(iface, tree);
  for (QWidget* control : ReadableControls(window)) {
    EXPECT_TRUE(tree.count(control)) << control->metaObject()->className() << " is unreachable";
    ExpectReadable(control);
  }
}

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Question k's text as the bank holds it: its lines, one below the other.
QString QuestionText(int k) {
  QStringList lines;
  for (std::string_view line : QuestionBank::QuestionAt(k).lines) lines << FromUtf8(line);
  return lines.join(QLatin1Char('\n'));
}

using AccessibilityTest = ProgramTest;

TEST_F(AccessibilityTest, StartWindowReadsItsBannerSentenceAndButtons) {
  StartWindow& start = Start();
  ExpectReadableWindow(&start);
  for (const auto& [label, text] : std::vector<std::pair<QLabel*, const char*>>{
           {start.GeniusLabel(), "ГЕНИЙ"},
           {start.OrLabel(), "ИЛИ"},
           {start.IdiotLabel(), "ИДИОТ"},
           {start.DescriptionLabel(),
            "Этот тест полушутя, полусерьезно предлагают в Калифорнийском университете."}}) {
    EXPECT_EQ(Str(Interface(label)->text(QAccessible::Name)), text);
  }
  for (const auto& [button, text] :
       std::vector<std::pair<QPushButton*, const char*>>{{start.StartButton(), "Старт"},
                                                         {start.AboutButton(), "Об авторе"},
                                                         {start.ExitButton(), "Выход"}}) {
    EXPECT_EQ(Str(Interface(button)->text(QAccessible::Name)), text);
  }
}

TEST_F(AccessibilityTest, EveryQuestionPageAndTheResultReadAsShown) {
  QuizWindow& quiz = Quiz();
  ASSERT_TRUE(OpenQuiz());
  // Right answers on odd pages, the other first choice on even ones.
  for (int k = 1; k <= QuestionBank::QuestionCount(); ++k) {
    SCOPED_TRACE("page " + std::to_string(k));
    QuestionPage* page = quiz.Page(k);
    const Question& question = QuestionBank::QuestionAt(k);
    const int chosen = k % 2 ? question.keyed_option : (question.keyed_option == 1 ? 2 : 1);
    Click(page->OptionButton(chosen));
    ExpectReadableWindow(&quiz);

    // The question and its options, word for word from the bank.
    QAccessibleInterface* box = Interface(page->QuestionTextBox());
    EXPECT_EQ(Str(box->text(QAccessible::Value)), Str(QuestionText(k)));
    EXPECT_EQ(Str(box->text(QAccessible::Name)), "Вопрос " + std::to_string(k));
    ASSERT_EQ(page->OptionCount(), question.OptionCount());
    for (int i = 1; i <= page->OptionCount(); ++i) {
      QAccessibleInterface* option = Interface(page->OptionButton(i));
      EXPECT_EQ(Str(option->text(QAccessible::Name)),
                Str(FromUtf8(question.options[static_cast<std::size_t>(i - 1)])));
      EXPECT_EQ(bool(option->state().checked), i == chosen) << "option " << i;
    }
    Click(page->NextButton());
  }
  ExpectReadableWindow(&quiz);
  ResultPage* result = quiz.Result();
  const QuizResult& scored = *quiz.Run().Result();
  EXPECT_EQ(Str(Interface(result->ErrorCountLabel())->text(QAccessible::Name)), scored.count_text);
  EXPECT_EQ(Str(Interface(result->VerdictLabel())->text(QAccessible::Name)), scored.verdict_text);
  EXPECT_EQ(Str(Interface(result->CloseButton())->text(QAccessible::Name)), "Закрыть");
  Click(result->CloseButton());
}

// Assistive technology (switch access, voice control, a screen reader's
// "activate") drives the quiz through the controls' actions alone: Toggle
// on the options, Press on the buttons. The pass is scored on what it chose.
TEST_F(AccessibilityTest, APassDrivenByAccessibleActionsAloneScoresWhatItChose) {
  QuizWindow& quiz = Quiz();
  ASSERT_TRUE(OpenQuiz());
  for (int k = 1; k <= QuestionBank::QuestionCount(); ++k) {
    SCOPED_TRACE("page " + std::to_string(k));
    ASSERT_EQ(quiz.Run().CurrentPage(), k);
    QuestionPage* page = quiz.Page(k);
    const int keyed = QuestionBank::QuestionAt(k).keyed_option;
    DoAccessibleAction(page->OptionButton(keyed), QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(Interface(page->OptionButton(keyed))->state().checked);
    EXPECT_EQ(quiz.Run().Selection(k), keyed);
    DoAccessibleAction(page->NextButton(), QAccessibleActionInterface::pressAction());
  }
  ASSERT_EQ(quiz.Run().CurrentPage(), QuizRun::kResultPage);
  ResultPage* result = quiz.Result();
  EXPECT_EQ(Str(Interface(result->ErrorCountLabel())->text(QAccessible::Name)),
            "Количество ошибок: 0");
  EXPECT_EQ(Str(Interface(result->VerdictLabel())->text(QAccessible::Name)), "Вы гений");
  DoAccessibleAction(result->CloseButton(), QAccessibleActionInterface::pressAction());
  EXPECT_FALSE(quiz.isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return Start().isEnabled(); }));
}

TEST_F(AccessibilityTest, AboutWindowReadsItsLines) {
  AboutWindow& about = About();
  ASSERT_TRUE(OpenAbout());
  ExpectReadableWindow(&about);
  for (const auto& [label, text] : std::vector<std::pair<QLabel*, const char*>>{
           {about.AuthorLabel(), AboutWindow::kAuthorText},
           {about.EmailLabel(), AboutWindow::kEmailText},
           {about.HomePageLabel(), AboutWindow::kHomePageText}}) {
    EXPECT_EQ(Str(Interface(label)->text(QAccessible::Name)), text);
  }
  Click(about.ExitButton());
}

// Beyond the controls: the roles, names and descriptions through which a
// screen reader tells the windows and pages apart and reads a page as it
// comes (Orca speaks a dialog as it opens, the named panels the focus enters,
// and the focused control's description).

TEST_F(AccessibilityTest, TheStartWindowIsTheProgramsFrameDescribedByItsTexts) {
  QAccessibleInterface* start = Interface(&Start());
  EXPECT_EQ(start->role(), QAccessible::Window);  // a frame, to AT-SPI
  EXPECT_EQ(Str(start->text(QAccessible::Name)), "Мыслемер");
  EXPECT_EQ(Str(start->text(QAccessible::Description)),
            "ГЕНИЙ. ИЛИ. ИДИОТ. Этот тест полушутя, полусерьезно предлагают в Калифорнийском "
            "университете.");
}

TEST_F(AccessibilityTest, TheQuizAndAboutWindowsAreDialogs) {
  EXPECT_EQ(Interface(&Quiz())->role(), QAccessible::Dialog);
  EXPECT_EQ(Interface(&About())->role(), QAccessible::Dialog);
}

// Each page is a panel named by its caption and what it shows, top to
// bottom; Дальше is described by the option now chosen, and follows every
// choice, however it is made. A client keeps the objects it was given: the
// same Дальше reads the new choice and presses on.
TEST_F(AccessibilityTest, EachPageIsAPanelNamedByWhatItShowsAndDalsheByTheChoice) {
  QuizWindow& quiz = Quiz();
  const auto quoted = [](const QString& text) { return "«" + Str(text) + "»"; };
  ASSERT_TRUE(OpenQuiz());
  for (int k = 1; k <= QuestionBank::QuestionCount(); ++k) {
    SCOPED_TRACE("page " + std::to_string(k));
    QuestionPage* page = quiz.Page(k);
    QAccessibleInterface* panel = Interface(page);
    EXPECT_EQ(panel->role(), QAccessible::Grouping);
    const QString name = panel->text(QAccessible::Name);
    EXPECT_TRUE(name.startsWith(quiz.windowTitle() + QStringLiteral(". "))) << Str(name);
    EXPECT_TRUE(name.contains(QuestionText(k).simplified())) << Str(name);
    EXPECT_TRUE(name.contains(QString::fromUtf8("Варианты ответов. "))) << Str(name);
    for (int i = 1; i <= page->OptionCount(); ++i) {
      EXPECT_TRUE(name.contains(page->OptionButton(i)->text())) << i << ": " << Str(name);
    }
    QAccessibleInterface* next = Interface(page->NextButton());
    const QAccessible::Id next_id = QAccessible::uniqueId(next);
    EXPECT_EQ(Str(next->text(QAccessible::Name)), "Дальше");
    EXPECT_EQ(Str(next->text(QAccessible::Description)),
              quoted(page->OptionButton(quiz.Run().Selection(k))->text()));
    // The last option, by Toggle, then the first, by a click.
    const int last = page->OptionCount();
    DoAccessibleAction(page->OptionButton(last), QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(Str(next->text(QAccessible::Description)), quoted(page->OptionButton(last)->text()));
    Click(page->OptionButton(1));
    EXPECT_EQ(Str(next->text(QAccessible::Description)), quoted(page->OptionButton(1)->text()));
    EXPECT_EQ(QAccessible::accessibleInterface(next_id), next) << "Дальше was replaced";
    // Pressed through the object the client has held all along.
    ASSERT_NE(next->actionInterface(), nullptr);
    next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return quiz.Run().CurrentPage() != k; }));
  }
  ResultPage* result = quiz.Result();
  QAccessibleInterface* panel = Interface(result);
  EXPECT_EQ(panel->role(), QAccessible::Grouping);
  const QuizResult& scored = *quiz.Run().Result();
  EXPECT_EQ(Str(panel->text(QAccessible::Name)), "Результат. Количество вопросов: 19. " +
                                                     scored.count_text +
                                                     ". Результат: " + scored.verdict_text + ".");
  Click(result->CloseButton());
}

TEST_F(AccessibilityTest, TheAboutWindowsGradientIsAPanelNamedByItsThreeLines) {
  AboutWindow& about = About();
  ASSERT_TRUE(OpenAbout());
  QAccessibleInterface* panel = Interface(about.Backdrop());
  EXPECT_EQ(panel->role(), QAccessible::Grouping);
  EXPECT_EQ(Str(panel->text(QAccessible::Name)), std::string(AboutWindow::kAuthorText) + ". " +
                                                     AboutWindow::kEmailText + ". " +
                                                     AboutWindow::kHomePageText + ".");
  Click(about.ExitButton());
}

// Through two passes and the about window every widget keeps the one
// accessible object it was first given: a client that holds one (a screen
// reader's cache, an automation tool) can go on using it.
TEST_F(AccessibilityTest, ObjectsLiveAsLongAsTheirWidgets) {
  std::vector<std::pair<QWidget*, QAccessible::Id>> ids;
  for (QWidget* window : std::initializer_list<QWidget*>{&Start(), &Quiz(), &About()}) {
    QWidgetList widgets = window->findChildren<QWidget*>();
    widgets << window;
    for (QWidget* widget : widgets) {
      ids.emplace_back(widget, QAccessible::uniqueId(Interface(widget)));
    }
  }
  for (int pass = 1; pass <= 2; ++pass) {
    ASSERT_TRUE(OpenQuiz());
    for (int k = 1; k <= QuestionBank::QuestionCount(); ++k) {
      QuestionPage* page = Quiz().Page(k);
      DoAccessibleAction(page->OptionButton(page->OptionCount()),
                         QAccessibleActionInterface::toggleAction());
      Click(page->OptionButton(1));
      Click(page->NextButton());
    }
    Click(Quiz().Result()->CloseButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Start().isEnabled(); }));
  }
  ASSERT_TRUE(OpenAbout());
  Click(About().ExitButton());
  ASSERT_TRUE(QTest::qWaitFor([&] { return Start().isEnabled(); }));

  int replaced = 0;
  for (const auto& [widget, id] : ids) {
    if (QAccessible::uniqueId(Interface(widget)) != id && ++replaced <= 3) {
      ADD_FAILURE() << widget->metaObject()->className() << " got a new object";
    }
  }
  EXPECT_EQ(replaced, 0);
}

// Orca's review click lands where the reviewed item's first character is,
// which for an option (no text of its own to Orca) is its left edge, halfway
// down: measured with Orca 43 on the first page shown.
TEST_F(AccessibilityTest, AClickWhereAScreenReadersReviewClickLandsChoosesTheOption) {
  QuizWindow& quiz = Quiz();
  ASSERT_TRUE(OpenQuiz());
  QRadioButton* option = quiz.Page(1)->OptionButton(2);
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(0, option->height() / 2));
  EXPECT_TRUE(option->isChecked());
  EXPECT_EQ(quiz.Run().Selection(1), 2);
  for (int k = 1; k <= QuestionBank::QuestionCount(); ++k) Click(quiz.Page(k)->NextButton());
  Click(quiz.Result()->CloseButton());
}

}  // namespace
}  // namespace myslemer
