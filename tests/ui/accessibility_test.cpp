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

// Runs the named action of the control's accessibility interface, as
// assistive technology does.
void DoAction(QWidget* control, const QString& action) {
  QAccessibleActionInterface* actions = Interface(control)->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(action)) << Str(action);
  actions->doAction(action);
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

class AccessibilityTest : public ProgramTest {
 protected:
  // Clicks `button`, which shows `window` modally, and runs `script` inside
  // that display. Should the script leave the window open, the test fails
  // and the window is closed for it, so that the click returns.
  static void InsideDisplay(QAbstractButton* button, ShellWindow* window,
                            const std::function<void()>& script) {
    ClickThen(button, [window, script] {
      script();
      if (window->isVisible()) {
        ADD_FAILURE() << "the script left " << Str(window->windowTitle()) << " open";
        window->hide();
        RequestClose(window);
      }
    });
  }
};

TEST_F(AccessibilityTest, StartWindowReadsItsBannerSentenceAndButtons) {
  StartWindow& start = program_->Start();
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
  QuizWindow& quiz = program_->Quiz();
  // Right answers on odd pages, the other first choice on even ones.
  int visited = 0;
  InsideDisplay(program_->Start().StartButton(), &quiz, [&] {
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
      EXPECT_EQ(page->OptionCount(), question.OptionCount());
      for (int i = 1; i <= std::min(page->OptionCount(), question.OptionCount()); ++i) {
        QAccessibleInterface* option = Interface(page->OptionButton(i));
        EXPECT_EQ(Str(option->text(QAccessible::Name)),
                  Str(FromUtf8(question.options[static_cast<std::size_t>(i - 1)])));
        EXPECT_EQ(bool(option->state().checked), i == chosen) << "option " << i;
      }
      ++visited;
      Click(page->NextButton());
    }
    ExpectReadableWindow(&quiz);
    ResultPage* result = quiz.Result();
    const QuizResult& scored = *quiz.Run().Result();
    EXPECT_EQ(Str(Interface(result->ErrorCountLabel())->text(QAccessible::Name)),
              scored.count_text);
    EXPECT_EQ(Str(Interface(result->VerdictLabel())->text(QAccessible::Name)), scored.verdict_text);
    EXPECT_EQ(Str(Interface(result->CloseButton())->text(QAccessible::Name)), "Закрыть");
    Click(result->CloseButton());
  });
  EXPECT_EQ(visited, QuestionBank::QuestionCount());
}

// Assistive technology (switch access, voice control, a screen reader's
// "activate") drives the quiz through the controls' actions alone: Toggle
// on the options, Press on the buttons. The pass is scored on what it chose.
TEST_F(AccessibilityTest, APassDrivenByAccessibleActionsAloneScoresWhatItChose) {
  QuizWindow& quiz = program_->Quiz();
  // Press is an animated click: the button stays down until it clicks.
  const auto press = [](QAbstractButton* button) {
    DoAction(button, QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([button] { return !button->isDown(); }));
  };
  InsideDisplay(program_->Start().StartButton(), &quiz, [&] {
    for (int k = 1; k <= QuestionBank::QuestionCount(); ++k) {
      SCOPED_TRACE("page " + std::to_string(k));
      ASSERT_EQ(quiz.Run().CurrentPage(), k);
      QuestionPage* page = quiz.Page(k);
      const int keyed = QuestionBank::QuestionAt(k).keyed_option;
      DoAction(page->OptionButton(keyed), QAccessibleActionInterface::toggleAction());
      EXPECT_TRUE(Interface(page->OptionButton(keyed))->state().checked);
      EXPECT_EQ(quiz.Run().Selection(k), keyed);
      press(page->NextButton());
    }
    ASSERT_EQ(quiz.Run().CurrentPage(), QuizRun::kResultPage);
    ResultPage* result = quiz.Result();
    EXPECT_EQ(Str(Interface(result->ErrorCountLabel())->text(QAccessible::Name)),
              "Количество ошибок: 0");
    EXPECT_EQ(Str(Interface(result->VerdictLabel())->text(QAccessible::Name)), "Вы гений");
    press(result->CloseButton());
    EXPECT_FALSE(quiz.isVisible());
  });
  EXPECT_TRUE(program_->Start().isEnabled());
}

TEST_F(AccessibilityTest, AboutWindowReadsItsLines) {
  AboutWindow& about = program_->About();
  bool checked = false;
  InsideDisplay(program_->Start().AboutButton(), &about, [&] {
    ExpectReadableWindow(&about);
    for (const auto& [label, text] : std::vector<std::pair<QLabel*, const char*>>{
             {about.AuthorLabel(), AboutWindow::kAuthorText},
             {about.EmailLabel(), AboutWindow::kEmailText},
             {about.HomePageLabel(), AboutWindow::kHomePageText}}) {
      EXPECT_EQ(Str(Interface(label)->text(QAccessible::Name)), text);
    }
    checked = true;
    Click(about.ExitButton());
  });
  EXPECT_TRUE(checked);
}

// Beyond the controls: the roles, names and descriptions through which a
// screen reader tells the windows and pages apart and reads a page as it
// comes (Orca speaks a dialog as it opens, the named panels the focus enters,
// and the focused control's description).

TEST_F(AccessibilityTest, TheStartWindowIsTheProgramsFrameDescribedByItsTexts) {
  QAccessibleInterface* start = Interface(&program_->Start());
  EXPECT_EQ(start->role(), QAccessible::Window);  // a frame, to AT-SPI
  EXPECT_EQ(Str(start->text(QAccessible::Name)), "Мыслемер");
  EXPECT_EQ(Str(start->text(QAccessible::Description)),
            "ГЕНИЙ. ИЛИ. ИДИОТ. Этот тест полушутя, полусерьезно предлагают в Калифорнийском "
            "университете.");
}

TEST_F(AccessibilityTest, TheQuizAndAboutWindowsAreDialogs) {
  EXPECT_EQ(Interface(&program_->Quiz())->role(), QAccessible::Dialog);
  EXPECT_EQ(Interface(&program_->About())->role(), QAccessible::Dialog);
}

// Each page is a panel named by its caption and what it shows, top to
// bottom; Дальше is described by the option now chosen, and follows every
// choice, however it is made.
TEST_F(AccessibilityTest, EachPageIsAPanelNamedByWhatItShowsAndDalsheByTheChoice) {
  QuizWindow& quiz = program_->Quiz();
  const auto quoted = [](const QString& text) { return "«" + Str(text) + "»"; };
  int visited = 0;
  InsideDisplay(program_->Start().StartButton(), &quiz, [&] {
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
      // Asked afresh each time: Дальше reaches readers anew after a choice.
      const auto next = [page](QAccessible::Text text) {
        return Str(Interface(page->NextButton())->text(text));
      };
      EXPECT_EQ(next(QAccessible::Name), "Дальше");
      EXPECT_EQ(next(QAccessible::Description),
                quoted(page->OptionButton(quiz.Run().Selection(k))->text()));
      // The last option, by Toggle, then the first, by a click.
      const int last = page->OptionCount();
      DoAction(page->OptionButton(last), QAccessibleActionInterface::toggleAction());
      EXPECT_EQ(next(QAccessible::Description), quoted(page->OptionButton(last)->text()));
      Click(page->OptionButton(1));
      EXPECT_EQ(next(QAccessible::Description), quoted(page->OptionButton(1)->text()));
      ++visited;
      Click(page->NextButton());
    }
    ResultPage* result = quiz.Result();
    QAccessibleInterface* panel = Interface(result);
    EXPECT_EQ(panel->role(), QAccessible::Grouping);
    const QuizResult& scored = *quiz.Run().Result();
    EXPECT_EQ(Str(panel->text(QAccessible::Name)), "Результат. Количество вопросов: 19. " +
                                                       scored.count_text +
                                                       ". Результат: " + scored.verdict_text + ".");
    Click(result->CloseButton());
  });
  EXPECT_EQ(visited, QuestionBank::QuestionCount());
}

TEST_F(AccessibilityTest, TheAboutWindowsGradientIsAPanelNamedByItsThreeLines) {
  AboutWindow& about = program_->About();
  InsideDisplay(program_->Start().AboutButton(), &about, [&] {
    QAccessibleInterface* panel = Interface(about.Backdrop());
    EXPECT_EQ(panel->role(), QAccessible::Grouping);
    EXPECT_EQ(Str(panel->text(QAccessible::Name)), std::string(AboutWindow::kAuthorText) + ". " +
                                                       AboutWindow::kEmailText + ". " +
                                                       AboutWindow::kHomePageText + ".");
    Click(about.ExitButton());
  });
}

// Orca's review click lands where the reviewed item's first character is,
// which for an option (no text of its own to Orca) is its left edge, halfway
// down: measured with Orca 43 on the first page shown.
TEST_F(AccessibilityTest, AClickWhereAScreenReadersReviewClickLandsChoosesTheOption) {
  QuizWindow& quiz = program_->Quiz();
  InsideDisplay(program_->Start().StartButton(), &quiz, [&] {
    QRadioButton* option = quiz.Page(1)->OptionButton(2);
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(0, option->height() / 2));
    EXPECT_TRUE(option->isChecked());
    EXPECT_EQ(quiz.Run().Selection(1), 2);
    for (int k = 1; k <= QuestionBank::QuestionCount(); ++k) Click(quiz.Page(k)->NextButton());
    Click(quiz.Result()->CloseButton());
  });
}

}  // namespace
}  // namespace myslemer
