// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the widget tests share: a fresh program per test, and the ways a
// person (or assistive technology) acts on it and sees it.
#ifndef MYSLEMER_TESTS_UI_PROGRAM_FIXTURE_H_
#define MYSLEMER_TESTS_UI_PROGRAM_FIXTURE_H_

#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

#include "ui/windows/window_set.h"

class QAbstractButton;
class QWidget;

namespace myslemer {

class AboutWindow;
class QuizWindow;
class StartWindow;

// A fresh program per test, shown, with the start window active and every
// window built.
class ProgramTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  StartWindow& Start() const;
  QuizWindow& Quiz() const;
  AboutWindow& About() const;

  // Старт, and the quiz window is shown on its first page; false (with a
  // failure) when it is not.
  bool OpenQuiz();
  // Об авторе, and the about window is shown.
  bool OpenAbout();

  // Clicks a push or radio button as a person would, with the mouse near the
  // left of the control (where a radio button's indicator and text are).
  static void Click(QAbstractButton* button);
  // Presses and releases a key in the focused window.
  static void Press(int key);

  // Runs `script` inside the application's own event loop and returns the
  // loop's exit code: the way to see the program end. A script that does not
  // end the program fails the test after a few seconds.
  static int RunUntilQuit(const std::function<void()>& script);

  std::unique_ptr<WindowSet> program_;
};

// Waits until `widget` has the keyboard focus; false if it does not get it.
bool WaitForFocus(const QWidget* widget);
// Waits until `window` is the active window; false if it does not become so.
// (QTest::qWaitForWindowActive would not do: the windows share the taskbar
// entry as transient parent, so a window's QWindow may count as active
// while another window has the focus.)
bool WaitForActive(const QWidget* window);

// Does what assistive technology does: runs the named action of the
// control's accessibility interface.
void DoAccessibleAction(QWidget* control, const QString& action);

// True when `font` is drawn in `family` at the largest whole pixel size
// whose character cell (QFontMetrics::height) is at most `cell` pixels high.
testing::AssertionResult IsCellFont(const QFont& font, const QString& family, int cell, bool bold);

// Checks that `panel` shows the vertical gradient from `top` to `bottom`, row
// by row, in its column `x`.
void ExpectGradientColumn(QWidget* panel, QColor top, QColor bottom, int x);

}  // namespace myslemer

#endif  // MYSLEMER_TESTS_UI_PROGRAM_FIXTURE_H_
