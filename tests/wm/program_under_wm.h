// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A fixture that runs the real program on the test's X server under the
// run's window manager and knows where the program's windows and buttons are.
#ifndef MYSLEMER_TESTS_WM_PROGRAM_UNDER_WM_H_
#define MYSLEMER_TESTS_WM_PROGRAM_UNDER_WM_H_

#include <gtest/gtest.h>

#include <QProcess>
#include <optional>
#include <string>
#include <vector>

#include "x_session.h"
#include "x_tools.h"

namespace myslemer::wm_test {

// The taskbar entry and the windows, by their titles.
inline const std::string kTaskbarEntryTitle = "test";
inline const std::string kStartTitle = "Мыслемер";
inline const std::string kAboutTitle = "Об авторе";
inline const std::string kResultTitle = "Результат";
inline constexpr int kQuestionCount = 19;
// "Вопросы: k/19", the quiz window's title on question page k.
std::string QuestionTitle(int page);

// The start window: 360x288 with a 4-pixel border of its own, no caption.
inline constexpr int kStartBorder = 4;
inline constexpr int kStartWidth = 360;
inline constexpr int kStartHeight = 288;
// Buttons in client coordinates of their windows.
inline constexpr Rect kStartButton{104, 247, 75, 25};        // Старт
inline constexpr Rect kAboutButton{184, 247, 75, 25};        // Об авторе
inline constexpr Rect kStartExitButton{264, 247, 75, 25};    // Выход
inline constexpr Rect kEarlyNextButton{118, 210, 75, 25};    // Дальше, pages 1-9
inline constexpr Rect kLateNextButton{123, 210, 75, 25};     // Дальше, pages 10-19
inline constexpr Rect kResultCloseButton{123, 210, 75, 25};  // Закрыть
inline constexpr Rect kAboutExitButton{192, 192, 75, 25};    // Выход

class ProgramUnderWm : public ::testing::Test {
 public:
  bool IsRunning() const { return program_.state() != QProcess::NotRunning; }
  // Waits for the program to end; its exit code, or nullopt when it goes on
  // running or crashes.
  std::optional<int> WaitForExitCode();

  // The program's state and every managed window, for failure messages.
  std::string DescribeClients() const;
  // The program's windows the window manager manages (ManagedWindows()).
  std::vector<WindowId> ProgramWindows() const;
  // The program's window the window manager lists under exactly `title`.
  std::optional<WindowId> WindowByTitle(const std::string& title) const;
  std::optional<WindowId> WaitForWindow(const std::string& title) const;
  // Viewable and listed under `title`.
  bool IsShownAs(WindowId window, const std::string& title) const;

  // True where X clients reach the screen through Xwayland: there the
  // program leaves its invisible taskbar entry unmapped (a compositor would
  // draw it), and its start window stands for it in the window list.
  static bool OnXWayland();
  // The window that stands for the program in the window list and takes
  // its Close: the taskbar entry, or under Xwayland the start window.
  WindowId ProgramInTaskbar() const { return OnXWayland() ? start_window_ : taskbar_entry_; }

  // Clicks the middle of `control`, given in client coordinates of
  // `window`. The start window's client area is inside its own border.
  void ClickControl(WindowId window, Rect control) const;
  // Clicks Старт / Об авторе and waits for the quiz / about window.
  std::optional<WindowId> OpenQuiz();
  std::optional<WindowId> OpenAbout();
  // Moves `window` into the screen's top-left corner, clear of the start
  // window; true once the window manager has placed it there, or when the
  // run's clicks reach covered windows anyway.
  bool MoveOffStartWindow(WindowId window) const;
  // Clicks Дальше on all nineteen question pages, each time after the title
  // has shown the page; true when the result page's title came.
  bool AnswerAllQuestions(WindowId quiz);
  // Answers all questions and clicks Закрыть on the result page.
  void CloseResultPage(WindowId quiz);
  // Clicks Выход in the about window.
  void ClickAboutExit(WindowId about) { ClickControl(about, kAboutExitButton); }

 protected:
  // Starts the program and waits for the taskbar entry and the start window.
  void SetUp() override;
  // Ends the program if it still runs, and waits until its windows are gone.
  void TearDown() override;

  WindowId taskbar_entry_ = 0;
  WindowId start_window_ = 0;

 private:
  QProcess program_;
};

}  // namespace myslemer::wm_test

#endif  // MYSLEMER_TESTS_WM_PROGRAM_UNDER_WM_H_
