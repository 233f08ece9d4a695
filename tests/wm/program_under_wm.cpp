// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "program_under_wm.h"

#include "desktop.h"

namespace myslemer::wm_test {

std::string QuestionTitle(int page) {
  return "Вопросы: " + std::to_string(page) + "/" + std::to_string(kQuestionCount);
}

// Any route other than Xvfb counts as Xwayland, so a new route is treated as Xwayland unless it is
// added here.
bool ProgramUnderWm::OnXWayland() { return CurrentWindowManager().route != Route::kXvfb; }

void ProgramUnderWm::SetUp() {
  program_.setProcessEnvironment(ToolEnvironment());
  // ForwardedChannels sends the program's own output into the test log alongside gtest's messages.
  program_.setProcessChannelMode(QProcess::ForwardedChannels);
  program_.start(QStringLiteral(MYSLEMER_PROGRAM), {});
  ASSERT_TRUE(program_.waitForStarted()) << "cannot start " << MYSLEMER_PROGRAM;

  // Whether the manager manages the entry is for the tests to check. Without
  // --all, xdotool lists the windows that meet any one of the conditions.
  std::optional<WindowId> entry;
  // The wait's result is not checked here; the ASSERT below reports a missing entry together with
  // the desktop's state.
  WaitFor([&] {
    entry = ParseWindowId(
        RunCommand({"xdotool", "search", "--all", "--pid", QString::number(program_.processId()),
                    "--name", QStringLiteral("^%1$").arg(kTaskbarEntryTitle.c_str())})
            .output);
    return entry.has_value();
  });
  ASSERT_TRUE(entry) << "no taskbar entry \"" << kTaskbarEntryTitle << "\"; " << DescribeClients();
  taskbar_entry_ = *entry;
  const std::optional<WindowId> start = WaitForWindow(kStartTitle);
  ASSERT_TRUE(start) << "no start window \"" << kStartTitle << "\"; " << DescribeClients();
  start_window_ = *start;
  // Tests click the start window right away, so setup does not finish until it is viewable.
  ASSERT_TRUE(WaitFor([this] { return MapState(start_window_) == "IsViewable"; }));
}

void ProgramUnderWm::TearDown() {
  if (IsRunning()) {
    // kill is followed by waitForFinished so the process is reaped before TearDown checks that its
    // windows are gone.
    program_.kill();
    program_.waitForFinished();
  }
  // The next test starts on an empty desktop.
  EXPECT_TRUE(WaitFor([] { return ProgramsWindows().empty(); }));
}

std::optional<int> ProgramUnderWm::WaitForExitCode() {
  // A program that has already ended skips the wait; one still running after kWaitTimeout gives
  // nullopt, and so does a crash, because only a normal exit yields its code.
  if (IsRunning() && !program_.waitForFinished(static_cast<int>(kWaitTimeout.count()))) {
    return std::nullopt;
  }
  if (program_.exitStatus() != QProcess::NormalExit) return std::nullopt;
  return program_.exitCode();
}

std::string ProgramUnderWm::DescribeClients() const {
  std::string description = "program " + std::to_string(program_.processId()) +
                            (IsRunning() ? " running" : " ended") + "; managed windows:";
  for (WindowId window : ManagedWindows()) {
    // Windows without _NET_WM_PID are described with pid "none" rather than skipped.
    const std::vector<long> pid = CardinalProperty(window, "_NET_WM_PID");
    description += " " + Hex(window).toStdString() + " \"" + WindowTitle(window) + "\" pid " +
                   (pid.empty() ? "none" : std::to_string(pid.front()));
  }
  return description;
}

std::vector<WindowId> ProgramUnderWm::ProgramWindows() const {
  const auto pid = static_cast<long>(program_.processId());
  std::vector<WindowId> windows;
  for (WindowId window : ManagedWindows()) {
    // The whole property must equal the one pid, so a window with no _NET_WM_PID or with extra
    // values is not counted as the program's.
    if (CardinalProperty(window, "_NET_WM_PID") == std::vector<long>{pid}) {
      windows.push_back(window);
    }
  }
  return windows;
}

std::optional<WindowId> ProgramUnderWm::WindowByTitle(const std::string& title) const {
  // With duplicate titles, the first match in ManagedWindows' order wins.
  for (WindowId window : ProgramWindows()) {
    if (WindowTitle(window) == title) return window;
  }
  return std::nullopt;
}

std::optional<WindowId> ProgramUnderWm::WaitForWindow(const std::string& title) const {
  std::optional<WindowId> window;
  // The assignment inside the lambda keeps the last lookup, so a timeout leaves nullopt.
  WaitFor([&] { return (window = WindowByTitle(title)).has_value(); });
  return window;
}

bool ProgramUnderWm::IsShownAs(WindowId window, const std::string& title) const {
  return MapState(window) == "IsViewable" && WindowTitle(window) == title;
}

void ProgramUnderWm::ClickControl(WindowId window, Rect control) const {
  // Only the start window draws its own 4-pixel border, so the click there is shifted 4 pixels
  // right and down from the control's centre.
  const int inset = window == start_window_ ? kStartBorder : 0;
  const Point center = control.Center();
  Click(window, {inset + center.x, inset + center.y});
}

std::optional<WindowId> ProgramUnderWm::OpenQuiz() {
  ClickControl(start_window_, kStartButton);
  const std::optional<WindowId> quiz = WaitForWindow(QuestionTitle(1));
  // A window that exists but never becomes viewable also gives nullopt, which callers ASSERT on.
  if (quiz && WaitFor([&] { return MapState(*quiz) == "IsViewable"; })) return quiz;
  return std::nullopt;
}

std::optional<WindowId> ProgramUnderWm::OpenAbout() {
  ClickControl(start_window_, kAboutButton);
  const std::optional<WindowId> about = WaitForWindow(kAboutTitle);
  if (about && WaitFor([&] { return MapState(*about) == "IsViewable"; })) return about;
  return std::nullopt;
}

bool ProgramUnderWm::MoveOffStartWindow(WindowId window) const {
  // Synthetic clicks reach the start window wherever the other one is; the
  // managers that need them ignore moves anyway.
  if (CurrentWindowManager().input == Input::kSynthetic) return true;
  RunTool({"xdotool", "windowmove", Hex(window), "0", "0"});
  // The allowed distance from (0, 0) comes from the manager; with a slack of 2, a frame at (-2, 1)
  // counts as placed.
  const int slack = CurrentWindowManager().frame_origin_slack;
  return WaitFor([&] {
    const Point at = FrameGeometry(window).TopLeft();
    return std::abs(at.x) <= slack && std::abs(at.y) <= slack;
  });
}

bool ProgramUnderWm::AnswerAllQuestions(WindowId quiz) {
  for (int page = 1; page <= kQuestionCount; ++page) {
    // Page 5 expects "Вопросы: 6/19" after Дальше, and page 19 expects kResultTitle.
    const std::string next_title = page < kQuestionCount ? QuestionTitle(page + 1) : kResultTitle;
    // The title is checked before each click, so a click never lands on a page other than the one
    // counted.
    if (WindowTitle(quiz) != QuestionTitle(page)) {
      ADD_FAILURE() << "on page " << page << " the title is \"" << WindowTitle(quiz) << "\"";
      return false;
    }
    // Дальше stands at x 118 on pages 1 to 9 and at x 123 on pages 10 to 19.
    ClickControl(quiz, page < 10 ? kEarlyNextButton : kLateNextButton);
    if (!WaitFor([&] { return WindowTitle(quiz) == next_title; })) {
      ADD_FAILURE() << "Дальше on page " << page << " left the title \"" << WindowTitle(quiz)
                    << "\"";
      return false;
    }
  }
  return true;
}

void ProgramUnderWm::CloseResultPage(WindowId quiz) {
  // ASSERT_TRUE returns from this void method on failure, so Закрыть is clicked only after the
  // result page has appeared.
  ASSERT_TRUE(AnswerAllQuestions(quiz));
  ClickControl(quiz, kResultCloseButton);
}

}  // namespace myslemer::wm_test
