// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "program_fixture.h"
#include "ui/shell/application_object.h"
#include "ui/shell/shell_window.h"
#include "ui/shell/taskbar_entry.h"
#include "ui/windows/about_window.h"
#include "ui/windows/question_page.h"
#include "ui/windows/quiz_window.h"
#include "ui/windows/start_window.h"

namespace myslemer {
namespace {

using ShellTest = ProgramTest;

// The taskbar entry is a visible 1 x 1 window titled "test". The start window is both the
// application's main window and the active window. The quiz and about windows stay hidden until
// opened.
TEST_F(ShellTest, StartsWithOnlyTheStartWindowAndTheTaskbarEntry) {
  TaskbarEntry& entry = program_->Entry();
  EXPECT_EQ(entry.windowTitle().toStdString(), "test");
  EXPECT_EQ(entry.size(), QSize(1, 1));
  EXPECT_TRUE(entry.isVisible());
  EXPECT_EQ(program_->Application().MainWindow(), &program_->Start());
  EXPECT_TRUE(program_->Start().isVisible());
  EXPECT_FALSE(program_->Quiz().isVisible());
  EXPECT_FALSE(program_->About().isVisible());
  EXPECT_EQ(QApplication::activeWindow(), &program_->Start());
  // Every window is owned by the taskbar entry.
  for (QWidget* window :
       {static_cast<QWidget*>(&program_->Start()), static_cast<QWidget*>(&program_->Quiz()),
        static_cast<QWidget*>(&program_->About())}) {
    EXPECT_EQ(window->parentWidget(), &entry);
  }
}

// Each window must offer exactly these five icon sizes in this order. An extra, missing or
// reordered size fails the list comparison.
TEST_F(ShellTest, EveryWindowShowsTheProgramIconAtEverySize) {
  // The taskbar entry and the start window are shown; the about window is
  // shown for the first time here.
  program_->About().show();
  for (QWidget* window :
       {static_cast<QWidget*>(&program_->Entry()), static_cast<QWidget*>(&program_->Start()),
        static_cast<QWidget*>(&program_->About())}) {
    const QList<QSize> sizes = window->windowIcon().availableSizes();
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}))
        << window->windowTitle().toStdString();
  }
  program_->About().hide();
}

// The quiz and about windows keep a title bar but have no minimize, maximize or close button.
// Their minimum and maximum sizes are equal, so they cannot be resized.
TEST_F(ShellTest, ModalWindowsCannotBeResizedMinimizedMaximizedOrClosedFromTheirCaption) {
  for (ShellWindow* window : {static_cast<ShellWindow*>(&program_->Quiz()),
                              static_cast<ShellWindow*>(&program_->About())}) {
    SCOPED_TRACE(window->windowTitle().toStdString());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
  }
  // These are client sizes. The Windows tree test expects the same numbers as client rectangles
  // inside outer frames of 327 x 272 and 284 x 251.
  EXPECT_EQ(program_->Quiz().size(), QSize(319, 245));
  EXPECT_EQ(program_->About().size(), QSize(276, 224));
}

// The position is half the space left on the 1024 x 768 screen, floored. For 327 x 272, (1024 -
// 327) / 2 = 348.5 gives 348 and (768 - 272) / 2 gives 248.
TEST_F(ShellTest, CentresWithTheClassicOuterSizeRoundingDown) {
  struct Case {
    QSize outer;
    QPoint expected;
  };
  // For 1027 x 769 the leftover space is -3 and -1. Their halves, -1.5 and -0.5, floor to -2 and
  // -1; truncation would give -1 and 0.
  const Case cases[] = {
      {{327, 272}, {348, 248}},
      {{284, 251}, {370, 258}},  // 258.5 rounds down
      {{1027, 769}, {-2, -1}},   // larger than the screen: toward minus infinity
  };
  for (const Case& c : cases) {
    ShellWindow window(&program_->Entry(), QStringLiteral("probe"), c.outer,
                       ShellWindow::Frame::kTitled);
    window.CenterOnScreen();
    EXPECT_EQ(window.pos(), c.expected) << c.outer.width() << " x " << c.outer.height();
  }
}

// Ending a modal display is deferred. The exit click hides the about window at once, but the
// display stays registered and the other windows stay disabled until the queued close request
// runs. Only then is focus given back.
TEST_F(ShellTest, ModalDisplayDisablesTheOtherWindowsAndGivesTheFocusBack) {
  StartWindow& start = program_->Start();
  AboutWindow& about = program_->About();
  ApplicationObject& app = program_->Application();
  ShellWindow* ended = nullptr;
  // The about window is the connection's context, so the slot lives only as long as that window.
  QObject::connect(&app, &ApplicationObject::DisplayEnded, &about,
                   [&ended](ShellWindow* window) { ended = window; });
  ASSERT_TRUE(OpenAbout());
  EXPECT_EQ(app.ModalWindow(), &about);
  EXPECT_FALSE(start.isEnabled());
  EXPECT_FALSE(program_->Quiz().isEnabled());
  EXPECT_TRUE(program_->Entry().isEnabled()) << "the taskbar entry keeps working";
  EXPECT_TRUE(WaitForFocus(about.ExitButton()));

  Click(about.ExitButton());
  EXPECT_FALSE(about.isVisible()) << "gone at once";
  EXPECT_EQ(app.ModalWindow(), &about) << "the close request is handled later";
  EXPECT_FALSE(start.isEnabled());

  // qWaitFor spins the event loop until the posted close request has run.
  EXPECT_TRUE(QTest::qWaitFor([&] { return app.ModalWindow() == nullptr; }));
  EXPECT_EQ(ended, &about);
  EXPECT_TRUE(start.isEnabled());
  EXPECT_TRUE(program_->Quiz().isEnabled());
  EXPECT_TRUE(WaitForFocus(start.AboutButton())) << "the pressed button gets the focus back";
  EXPECT_EQ(app.LastFocusedWindow(), &start);
}

// A close request ends the display, so the start window is enabled again. It does not hide the
// about window, so the test hides it itself.
TEST_F(ShellTest, ACloseRequestEndsTheDisplayButNeverHidesTheWindow) {
  AboutWindow& about = program_->About();
  ASSERT_TRUE(OpenAbout());
  RequestClose(&about);
  EXPECT_TRUE(QTest::qWaitFor([&] { return program_->Start().isEnabled(); }));
  EXPECT_TRUE(about.isVisible()) << "only the window's own button hides it";
  about.hide();
}

// The window set is minimized and restored as one, whichever window the
// window manager minimizes first: some minimize the taskbar entry and let
// the owned windows follow, others minimize the owned windows first.
TEST_F(ShellTest, TheWindowsAreMinimizedAndRestoredTogether) {
  TaskbarEntry& entry = program_->Entry();
  StartWindow& start = program_->Start();
  QuizWindow& quiz = program_->Quiz();
  // Each of these three windows is minimized first in turn, covering both orders described above.
  const std::vector<QWidget*> set = {&entry, &start, &quiz};
  const auto all_minimized = [&set](bool minimized) {
    return QTest::qWaitFor([&] {
      return std::all_of(set.begin(), set.end(),
                         [minimized](QWidget* w) { return w->isMinimized() == minimized; });
    });
  };
  ASSERT_TRUE(OpenQuiz());
  for (QWidget* first : set) {
    SCOPED_TRACE("minimized first: " + first->windowTitle().toStdString());
    first->windowHandle()->showMinimized();
    EXPECT_TRUE(all_minimized(true));
    EXPECT_TRUE(quiz.isVisible()) << "the display goes on";

    // Restoring always goes through the entry. The quiz display must survive the round trip.
    entry.windowHandle()->showNormal();
    EXPECT_TRUE(all_minimized(false));
    EXPECT_FALSE(start.isEnabled()) << "restored with the display still running";
    EXPECT_EQ(program_->Application().ModalWindow(), &quiz);
  }
  // Ending the display is deferred, so the test waits for the start window to be enabled again.
  quiz.Dismiss();
  EXPECT_TRUE(QTest::qWaitFor([&] { return start.isEnabled(); }));
}

// Restoring any one window brings back the whole set.
TEST_F(ShellTest, RestoringOneWindowRestoresTheSet) {
  TaskbarEntry& entry = program_->Entry();
  StartWindow& start = program_->Start();
  // Minimizing the entry takes the start window with it. Restoring the start window, not the
  // entry, must then bring the entry back.
  entry.windowHandle()->showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return start.isMinimized(); }));
  start.windowHandle()->showNormal();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !entry.isMinimized(); }));
  EXPECT_FALSE(start.isMinimized());
}

// What a close request means depends on who asked and when: the window
// manager's Close of a window that offers none, or of a window a modal
// display has disabled, changes nothing; the program's own requests and the
// start window's Close otherwise act.
TEST_F(ShellTest, TheWindowManagersCloseActsOnlyWhereTheWindowTakesIt) {
  // As the window manager's request arrives: through the platform window.
  const auto window_manager_close = [](QWidget* window) {
    QCloseEvent close;
    QCoreApplication::sendEvent(window->windowHandle(), &close);
  };
  ApplicationObject& app = program_->Application();
  AboutWindow& about = program_->About();
  ASSERT_TRUE(OpenAbout());
  // During the about display the start window is disabled, and the about window offers no Close.
  // Neither window-manager Close may act.
  window_manager_close(&program_->Start());
  window_manager_close(&about);
  QCoreApplication::processEvents();
  EXPECT_FALSE(app.Ending()) << "the disabled start window took a Close";
  EXPECT_EQ(app.ModalWindow(), &about) << "the about window took a Close it does not offer";
  RequestClose(&about);
  EXPECT_TRUE(QTest::qWaitFor([&] { return app.ModalWindow() == nullptr; }))
      << "the program's own request ends the display";
  about.hide();
  // After the display has ended, the same window-manager Close on the start window quits with code
  // 0.
  EXPECT_EQ(RunUntilQuit([&] { window_manager_close(&program_->Start()); }), 0);
}

TEST_F(ShellTest, NeitherTabNorArrowsMoveTheFocus) {
  StartWindow& start = program_->Start();
  ASSERT_EQ(QApplication::focusWidget(), start.ExitButton());
  for (int key :
       {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
    Press(key);
    EXPECT_EQ(QApplication::focusWidget(), start.ExitButton()) << "key " << key;
  }
}

TEST_F(ShellTest, ACloseRequestToTheStartWindowEndsTheProgram) {
  StartWindow& start = program_->Start();
  EXPECT_EQ(RunUntilQuit([&start] { RequestClose(&start); }), 0);
  EXPECT_TRUE(start.isVisible());
}

// The entry's close still quits while the quiz display has the other windows disabled. Quitting
// does not hide the quiz window.
TEST_F(ShellTest, TheTaskbarEntrysCloseEndsTheProgramDuringAModalDisplay) {
  QuizWindow& quiz = program_->Quiz();
  ASSERT_TRUE(OpenQuiz());
  const int code = RunUntilQuit([&] { RequestClose(&program_->Entry()); });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(program_->Application().Ending());
  EXPECT_TRUE(quiz.isVisible()) << "the modal window stays until the windows are destroyed";
}

// sendPostedEvents runs the queued close handling inside the callback. This makes the About click
// land after Ending is set, and that click must not show the about window.
TEST_F(ShellTest, NoWindowIsShownAfterTheProgramBeganToEnd) {
  RunUntilQuit([&] {
    RequestClose(&program_->Entry());
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(program_->Application().Ending());
    Click(program_->Start().AboutButton());
  });
  EXPECT_FALSE(program_->About().isVisible());
}

}  // namespace
}  // namespace myslemer
