// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "program_under_wm.h"

namespace myslemer::wm_test {

std::string QuestionTitle(int page) {
  return "Вопросы: " + std::to_string(page) + "/" + std::to_string(kQuestionCount);
}

void ProgramUnderWm::SetUp() {
  program_.setProcessEnvironment(ToolEnvironment());
  program_.setProcessChannelMode(QProcess::ForwardedChannels);
  program_.start(QStringLiteral(MYSLEMER_PROGRAM), {});
  ASSERT_TRUE(program_.waitForStarted()) << "cannot start " << MYSLEMER_PROGRAM;

  const std::optional<WindowId> entry = WaitForWindow(kTaskbarEntryTitle);
  ASSERT_TRUE(entry) << "no taskbar entry \"" << kTaskbarEntryTitle << "\"; " << DescribeClients();
  taskbar_entry_ = *entry;
  const std::optional<WindowId> start = WaitForWindow(kStartTitle);
  ASSERT_TRUE(start) << "no start window \"" << kStartTitle << "\"; " << DescribeClients();
  start_window_ = *start;
  ASSERT_TRUE(WaitFor([this] { return MapState(start_window_) == "IsViewable"; }));
}

void ProgramUnderWm::TearDown() {
  if (IsRunning()) {
    program_.kill();
    program_.waitForFinished();
  }
  // The next test starts on an empty desktop.
  EXPECT_TRUE(WaitFor([] { return ClientList().empty(); }));
}

std::optional<int> ProgramUnderWm::WaitForExitCode() {
  if (IsRunning() && !program_.waitForFinished(static_cast<int>(kWaitTimeout.count()))) {
    return std::nullopt;
  }
  if (program_.exitStatus() != QProcess::NormalExit) return std::nullopt;
  return program_.exitCode();
}

std::string ProgramUnderWm::DescribeClients() const {
  std::string description = "program " + std::to_string(program_.processId()) +
                            (IsRunning() ? " running" : " ended") + "; managed windows:";
  for (WindowId window : ClientList()) {
    const std::vector<long> pid = CardinalProperty(window, "_NET_WM_PID");
    description += " " + Hex(window).toStdString() + " \"" + WindowTitle(window) + "\" pid " +
                   (pid.empty() ? "none" : std::to_string(pid.front()));
  }
  return description;
}

std::vector<WindowId> ProgramUnderWm::ProgramWindows() const {
  const auto pid = static_cast<long>(program_.processId());
  std::vector<WindowId> windows;
  for (WindowId window : ClientList()) {
    if (CardinalProperty(window, "_NET_WM_PID") == std::vector<long>{pid}) {
      windows.push_back(window);
    }
  }
  return windows;
}

std::optional<WindowId> ProgramUnderWm::WindowByTitle(const std::string& title) const {
  for (WindowId window : ProgramWindows()) {
    if (WindowTitle(window) == title) return window;
  }
  return std::nullopt;
}

std::optional<WindowId> ProgramUnderWm::WaitForWindow(const std::string& title) const {
  std::optional<WindowId> window;
  WaitFor([&] { return (window = WindowByTitle(title)).has_value(); });
  return window;
}

bool ProgramUnderWm::IsShownAs(WindowId window, const std::string& title) const {
  return MapState(window) == "IsViewable" && WindowTitle(window) == title;
}

void ProgramUnderWm::ClickControl(WindowId window, Rect control) const {
  const Rect geometry = WindowGeometry(window);
  const int inset = window == start_window_ ? kStartBorder : 0;
  const Point center = control.Center();
  ClickAt({geometry.x + inset + center.x, geometry.y + inset + center.y});
}

std::optional<WindowId> ProgramUnderWm::OpenQuiz() {
  ClickControl(start_window_, kStartButton);
  const std::optional<WindowId> quiz = WaitForWindow(QuestionTitle(1));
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
  RunTool({"xdotool", "windowmove", Hex(window), "0", "0"});
  return WaitFor([&] { return FrameGeometry(window).TopLeft() == Point{0, 0}; });
}

bool ProgramUnderWm::AnswerAllQuestions(WindowId quiz) {
  for (int page = 1; page <= kQuestionCount; ++page) {
    const std::string next_title = page < kQuestionCount ? QuestionTitle(page + 1) : kResultTitle;
    if (WindowTitle(quiz) != QuestionTitle(page)) {
      ADD_FAILURE() << "on page " << page << " the title is \"" << WindowTitle(quiz) << "\"";
      return false;
    }
    ClickControl(quiz, page < 10 ? kEarlyNextButton : kLateNextButton);
    if (!WaitFor([&] { return WindowTitle(quiz) == next_title; })) {
      ADD_FAILURE() << "Дальше on page " << page << " left the title \"" << WindowTitle(quiz)
                    << "\"";
      return false;
    }
  }
  return true;
}

}  // namespace myslemer::wm_test
