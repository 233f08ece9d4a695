// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_TESTS_UI_PROGRAM_FIXTURE_H_
#define MYSLEMER_TESTS_UI_PROGRAM_FIXTURE_H_

#include <gtest/gtest.h>

#include <QColor>
#include <QPoint>
#include <functional>
#include <memory>

#include "ui/windows/window_set.h"

class QAbstractButton;
class QWidget;

namespace myslemer {

// A fresh program per test, shown, with the start window active.
class ProgramTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Clicks a push or radio button as a person would, with the mouse near the
  // left of the control (where a radio button's indicator and text are).
  static void Click(QAbstractButton* button);
  // Presses and releases a key in the focused window.
  static void Press(int key);

  // Clicks `button`, which opens a window modally, and runs `script` inside
  // that window's display. The click returns when the display has ended, so
  // the script must end it.
  static void ClickThen(QAbstractButton* button, const std::function<void()>& script);

  // Runs `script` inside the application's own event loop and returns the
  // loop's exit code: the way to see the program end. A script that does not
  // end the program fails the test after a few seconds.
  static int RunUntilQuit(const std::function<void()>& script);

  std::unique_ptr<WindowSet> program_;
};

// Checks that `panel` shows the vertical gradient from `top` to `bottom`, row
// by row, in its column `x`.
void ExpectGradientColumn(QWidget* panel, QColor top, QColor bottom, int x);

}  // namespace myslemer

#endif  // MYSLEMER_TESTS_UI_PROGRAM_FIXTURE_H_
