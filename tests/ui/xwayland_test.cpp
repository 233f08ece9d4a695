// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window set where the X server is XWayland (this binary's screen is
// named as XWayland names its outputs): the start window carries the
// program's entry, and the windows it opens belong to it.
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <vector>

#include "program_fixture.h"
#include "ui/shell/application_object.h"
#include "ui/shell/shell_window.h"
#include "ui/shell/taskbar_entry.h"
#include "ui/windows/about_window.h"
#include "ui/windows/quiz_window.h"
#include "ui/windows/start_window.h"

namespace myslemer {
namespace {

using XWaylandTest = ProgramTest;

// The entry is left out: the compositor would draw it. (Whether the start
// window becomes a normal window depends on what the window manager offers;
// the window-manager tests see that.)
TEST_F(XWaylandTest, StartWindowStandsForTheProgram) {
  EXPECT_FALSE(program_->Entry().isVisible());
  EXPECT_TRUE(program_->Start().isVisible());
  EXPECT_EQ(program_->Application().MainWindow(), &program_->Start());
}

TEST_F(XWaylandTest, OpenedWindowsAreDialogsOfTheStartWindow) {
  StartWindow& start = program_->Start();
  for (ShellWindow* window : std::vector<ShellWindow*>{&program_->Quiz(), &program_->About()}) {
    SCOPED_TRACE(window->windowTitle().toStdString());
    QAbstractButton* opener =
        window == &program_->About() ? start.AboutButton() : start.StartButton();
    Click(opener);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowType(), Qt::Dialog);
    EXPECT_EQ(window->windowHandle()->transientParent(), start.windowHandle());
    window->Dismiss();
    ASSERT_TRUE(QTest::qWaitFor([&] { return start.isEnabled(); }));
  }
}

// Minimizing the start window, which carries the entry, takes the window it
// opened with it, and restoring it brings that back.
TEST_F(XWaylandTest, StartWindowMinimizesAndRestoresTheSet) {
  StartWindow& start = program_->Start();
  QuizWindow& quiz = program_->Quiz();
  const auto all_minimized = [&](bool minimized) {
    return QTest::qWaitFor(
        [&] { return start.isMinimized() == minimized && quiz.isMinimized() == minimized; });
  };
  ASSERT_TRUE(OpenQuiz());
  start.windowHandle()->showMinimized();
  EXPECT_TRUE(all_minimized(true));
  start.windowHandle()->showNormal();
  EXPECT_TRUE(all_minimized(false));
  EXPECT_EQ(program_->Application().ModalWindow(), &quiz);
  quiz.Dismiss();
  EXPECT_FALSE(program_->Entry().isVisible());
}

}  // namespace
}  // namespace myslemer
