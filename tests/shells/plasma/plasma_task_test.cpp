// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program as Plasma's panel shows it: its task in the Task Manager, the
// task's icon, what a click on the task does and the task's Close, with the
// program idle, in the quiz and in the about window.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <sstream>
#include <string>
#include <vector>

#include "plasma_session.h"
#include "tests/wm/program_under_wm.h"
#include "tests/wm/x_tools.h"

namespace myslemer::shells_test {
namespace {

using wm_test::ClickAt;
using wm_test::Holds;
using wm_test::kWaitTimeout;
using wm_test::MapState;
using wm_test::Point;
using wm_test::RunCommand;
using wm_test::WaitFor;
using wm_test::WindowId;
using wm_test::WmState;

enum class State { kIdle, kQuiz, kAbout };

std::string StateName(State state) {
  switch (state) {
    case State::kIdle:
      return "idle";
    case State::kQuiz:
      return "quiz";
    case State::kAbout:
      return "about";
  }
  return "?";
}

std::string ParamName(const ::testing::TestParamInfo<State>& info) { return StateName(info.param); }

// kwin's stacking order of the managed windows, bottom first.
std::vector<WindowId> StackingOrder() {
  std::vector<WindowId> windows;
  std::istringstream words(RunCommand({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"}).output);
  std::string word;
  while (words >> word) {
    if (word.rfind("0x", 0) == 0) windows.push_back(std::stoul(word, nullptr, 16));
  }
  return windows;
}

bool OnWayland() { return PlasmaSession::Current().kind() == SessionKind::kWayland; }

std::optional<WindowId> ActiveWindow() { return wm_test::RootWindowProperty("_NET_ACTIVE_WINDOW"); }

class ProgramOnPlasma : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartProgram()); }

  void TearDown() override {
    StopProgram();
    // The next test starts with no task of the program.
    EXPECT_TRUE(WaitFor([&] { return probe().ProgramRows().empty(); })) << probe().Describe();
  }

  TaskProbe& probe() { return PlasmaSession::Current().Probe(); }

  void StartProgram() {
    program_.setProcessEnvironment(PlasmaSession::Current().ProgramEnvironment());
    program_.setProcessChannelMode(QProcess::ForwardedChannels);
    program_.start(PlasmaSession::Current().Program(), {});
    ASSERT_TRUE(program_.waitForStarted()) << "cannot start the staged program";
    const std::optional<WindowId> start = WaitForWindow(wm_test::kStartTitle);
    ASSERT_TRUE(start) << "no start window; " << Describe();
    start_ = *start;
    front_ = start_;
    ASSERT_TRUE(WaitFor([&] { return MapState(start_) == "IsViewable"; })) << Describe();
    if (!OnWayland()) {
      const std::optional<WindowId> entry = WaitForWindow(wm_test::kTaskbarEntryTitle);
      ASSERT_TRUE(entry) << "no taskbar entry; " << Describe();
      entry_ = *entry;
    }
  }

  void StopProgram() {
    if (program_.state() != QProcess::NotRunning) {
      program_.kill();
      program_.waitForFinished();
    }
  }

  // The program's window listed under exactly `title` (by kwin's client
  // list, so only windows kwin manages).
  std::optional<WindowId> WaitForWindow(const std::string& title) {
    std::optional<WindowId> found;
    WaitFor([&] {
      for (const WindowId window : wm_test::ClientList()) {
        if (wm_test::WindowTitle(window) == title &&
            wm_test::CardinalProperty(window, "_NET_WM_PID") ==
                std::vector<long>{static_cast<long>(program_.processId())}) {
          found = window;
        }
      }
      return found.has_value();
    });
    return found;
  }

  // Clicks the middle of `control` of the start window, inside its border.
  void ClickStartWindow(wm_test::Rect control) {
    const wm_test::Rect window = wm_test::WindowGeometry(start_);
    const Point center = control.Center();
    ClickAt(
        {window.x + wm_test::kStartBorder + center.x, window.y + wm_test::kStartBorder + center.y});
  }

  // Brings the program into `state`; front_ is then the window in front.
  void Enter(State state) {
    ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == start_; }))
        << "the start window is not active after start; " << Describe();
    if (state == State::kIdle) return;
    ClickStartWindow(state == State::kQuiz ? wm_test::kStartButton : wm_test::kAboutButton);
    const std::optional<WindowId> window =
        WaitForWindow(state == State::kQuiz ? "Вопросы: 1/19" : wm_test::kAboutTitle);
    ASSERT_TRUE(window) << "no " << StateName(state) << " window; " << Describe();
    front_ = *window;
    ASSERT_TRUE(WaitFor([&] { return MapState(front_) == "IsViewable"; })) << Describe();
    ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == front_; }))
        << "the " << StateName(state) << " window is not active; " << Describe();
  }

  // A click on the program's task. On X11 a real click on the panel's task
  // button, where the Task Manager publishes it (_NET_WM_ICON_GEOMETRY of
  // the task's window). kwin_wayland headless has no pointer: there the
  // probe applies the Task Manager's own click rule (tools.js) through the
  // model, as the button would. Returns what the probe did, or "panel".
  std::string ClickTask() {
    if (OnWayland()) return probe().Run(QStringLiteral("click %1").arg(kAppId));
    // Where the button is drawn: the panel publishes the place as its
    // layout settles (a new task slides in), so the place must hold still.
    std::vector<long> geometry;
    const auto published = [&] {
      return wm_test::CardinalProperty(entry_, "_NET_WM_ICON_GEOMETRY");
    };
    WaitFor([&] {
      geometry = published();
      return geometry.size() == 4 && geometry[2] > 0 &&
             Holds([&] { return published() == geometry; }, std::chrono::milliseconds(300));
    });
    if (geometry.size() != 4) {
      ADD_FAILURE() << "the panel publishes no task button for the program";
      return {};
    }
    ClickAt({static_cast<int>(geometry[0] + geometry[2] / 2),
             static_cast<int>(geometry[1] + geometry[3] / 2)});
    last_click_ = {static_cast<int>(geometry[0]), static_cast<int>(geometry[1]),
                   static_cast<int>(geometry[2]), static_cast<int>(geometry[3])};
    return "panel";
  }

  std::optional<TaskRow> ProgramRow() {
    const std::vector<TaskRow> rows = probe().ProgramRows();
    if (rows.size() != 1) return std::nullopt;
    return rows.front();
  }

  bool RowIs(bool active, bool minimized) {
    const std::optional<TaskRow> row = ProgramRow();
    return row && row->active == active && row->minimized == minimized;
  }

  // Every window of the program is minimized.
  bool AllMinimized() {
    for (const WindowId window : {start_, front_}) {
      if (WmState(window) != "Iconic" || MapState(window) == "IsViewable") return false;
    }
    return OnWayland() || WmState(entry_) == "Iconic";
  }

  // The program is in front again: the window in front is on the screen,
  // above the start window, and has the focus.
  bool Restored() {
    if (MapState(front_) != "IsViewable" || MapState(start_) != "IsViewable") return false;
    if (ActiveWindow() != front_) return false;
    if (front_ == start_) return true;
    const std::vector<WindowId> stacking = StackingOrder();
    const auto front = std::find(stacking.begin(), stacking.end(), front_);
    const auto start = std::find(stacking.begin(), stacking.end(), start_);
    return front != stacking.end() && start != stacking.end() && front > start;
  }

  std::string Describe() {
    std::ostringstream out;
    out << probe().Describe() << "; active window "
        << wm_test::Hex(ActiveWindow().value_or(0)).toStdString();
    for (const WindowId window : wm_test::ClientList()) {
      out << "; " << wm_test::Hex(window).toStdString() << " \"" << wm_test::WindowTitle(window)
          << "\" " << WmState(window) << " " << MapState(window);
      if (const auto owner = wm_test::WindowProperty(window, "WM_TRANSIENT_FOR")) {
        out << " transient for " << wm_test::Hex(*owner).toStdString();
      }
    }
    if (!OnWayland()) {
      const std::vector<long> button = wm_test::CardinalProperty(entry_, "_NET_WM_ICON_GEOMETRY");
      out << "; task button";
      for (const long value : button) out << " " << value;
      out << " (last click on " << last_click_ << ")";
    }
    out << "; stacking (bottom first):";
    for (const WindowId window : StackingOrder()) out << " " << wm_test::Hex(window).toStdString();
    return out.str();
  }

  QProcess program_;
  // The task button's place at the last panel click.
  wm_test::Rect last_click_;
  WindowId entry_ = 0;
  WindowId start_ = 0;
  WindowId front_ = 0;
};

class TaskInEachState : public ProgramOnPlasma, public ::testing::WithParamInterface<State> {};

// Exactly one task stands for the program, matched to its desktop entry,
// whatever window is in front.
TEST_P(TaskInEachState, IsOneTaskMatchedToTheDesktopEntry) {
  ASSERT_NO_FATAL_FAILURE(Enter(GetParam()));
  ASSERT_TRUE(WaitFor([&] { return ProgramRow().has_value(); })) << Describe();
  EXPECT_TRUE(Holds([&] { return ProgramRow().has_value(); })) << Describe();
  const TaskRow row = *ProgramRow();
  EXPECT_EQ(row.launcher, std::string("applications:") + kAppId + ".desktop") << row;
  EXPECT_EQ(row.app_name, "Мыслемер") << row;
  EXPECT_TRUE(row.window) << row;
  EXPECT_FALSE(row.group_parent) << "the program's windows are grouped: " << row;
  EXPECT_FALSE(row.skip_taskbar) << row;
  EXPECT_TRUE(row.has_icon) << row;
  EXPECT_TRUE(row.closable) << row;
  // No other task for a window of the program (the skip-taskbar windows
  // are not in the task list).
  for (const TaskRow& other : probe().Rows()) {
    if (!other.IsProgram()) {
      EXPECT_NE(other.pid, program_.processId()) << "a second task for the program: " << other;
    }
  }
  PlasmaSession::Current().SaveShot(StateName(GetParam()));
  // kwin's Alt+Tab switcher, for a person to look at: held open while the
  // screen is taken. kwin_wayland headless takes no keys from the tests.
  if (!OnWayland() && !qEnvironmentVariableIsEmpty("MYSLEMER_SHELL_SHOTS")) {
    const QImage before = PlasmaSession::Current().CaptureScreen();
    wm_test::RunTool({"xdotool", "keydown", "alt", "key", "Tab"});
    // The switcher is on the screen once the screen has changed and then
    // stopped changing.
    QImage last;
    WaitFor([&] {
      QImage now = PlasmaSession::Current().CaptureScreen();
      const bool shown = !now.isNull() && now != before && now == last;
      last = std::move(now);
      return shown;
    });
    PlasmaSession::Current().SaveShot(StateName(GetParam()) + "-alt-tab");
    wm_test::RunTool({"xdotool", "keyup", "alt"});
  }
}

// A click on the task while the program is in front minimizes all its
// windows; the next click brings them back with the front window on top.
TEST_P(TaskInEachState, ClickMinimizesTheProgramAndTheNextRestoresIt) {
  ASSERT_NO_FATAL_FAILURE(Enter(GetParam()));
  ASSERT_TRUE(WaitFor([&] { return ProgramRow().has_value(); })) << Describe();
  const bool shown_active = WaitFor([&] { return RowIs(true, false); });
  if (!shown_active && OnWayland() && GetParam() != State::kIdle) {
    // What the program can do under this rule: the click brings it to the
    // front with its modal window on top, and nothing is minimized.
    EXPECT_EQ(ClickTask(), "activate") << Describe();
    EXPECT_TRUE(Holds([&] { return Restored() && !AllMinimized(); })) << Describe();
    PlasmaSession::Current().SaveShot(StateName(GetParam()) + "-after-click");
    GTEST_SKIP() << "Plasma 5.27 on Wayland shows a task as active only while its own window is "
                    "active (waylandtasksmodel.cpp: IsActive is the window's isActive()); the "
                    "active window is the program's "
                 << StateName(GetParam())
                 << " window, a transient dialog not in the task list, so the Task Manager "
                    "activates the task instead of minimizing it";
  }
  ASSERT_TRUE(shown_active) << "the task is not shown as active while the program is in front; "
                            << Describe();
  const std::string first = ClickTask();
  EXPECT_TRUE(WaitFor([&] { return AllMinimized() && RowIs(false, true); }))
      << "the click (" << first << ") did not minimize the program; " << Describe();
  PlasmaSession::Current().SaveShot(StateName(GetParam()) + "-minimized");
  const std::string second = ClickTask();
  EXPECT_TRUE(WaitFor([&] { return Restored() && RowIs(true, false); }))
      << "the next click (" << second << ") did not bring the program back with its "
      << StateName(GetParam()) << " window on top; " << Describe();
  PlasmaSession::Current().SaveShot(StateName(GetParam()) + "-restored");
}

// The task's Close (what the Task Manager's context menu sends) ends the
// program cleanly.
TEST_P(TaskInEachState, CloseEndsTheProgramWithExitCodeZero) {
  ASSERT_NO_FATAL_FAILURE(Enter(GetParam()));
  ASSERT_TRUE(WaitFor([&] { return ProgramRow().has_value(); })) << Describe();
  ASSERT_EQ(probe().Run(QStringLiteral("close %1").arg(kAppId)), "close") << Describe();
  ASSERT_TRUE(program_.waitForFinished(static_cast<int>(kWaitTimeout.count())))
      << "the program goes on running after the task's Close; " << Describe();
  EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program_.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(States, TaskInEachState,
                         ::testing::Values(State::kIdle, State::kQuiz, State::kAbout), ParamName);

// The first click on the task right after the program has come up already
// minimizes it, start after start. The task manager's X11 model takes an
// active window that it knows as a transient for its task's window for that
// task, and reads the active window anew only when it changes: a model that
// lags behind kwin (a busy machine) and reads the start window's activation
// before the start window's arrival keeps the task inactive until the focus
// next moves. That happens when kwin activates the taskbar entry before the
// start window is in its client list.
TEST_F(ProgramOnPlasma, FirstClickAfterStartMinimizes) {
  constexpr int kStarts = 5;
  int minimized = 0;
  std::ostringstream misses;
  for (int run = 0; run < kStarts; ++run) {
    const size_t mark = probe().MarkHistory();
    if (run > 0) {
      StopProgram();
      ASSERT_TRUE(WaitFor([&] { return probe().ProgramRows().empty(); })) << Describe();
      ASSERT_NO_FATAL_FAILURE(StartProgram());
    }
    // As a person sees it: the program is in front and its task is there.
    ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == start_ && ProgramRow().has_value(); }))
        << Describe();
    const std::string before = Describe();
    const std::string click = ClickTask();
    if (WaitFor([&] { return AllMinimized(); })) {
      ++minimized;
    } else {
      misses << "\nstart " << run + 1 << ": the click (" << click
             << ") did not minimize; before it: " << before << "; after: " << Describe()
             << "; the task since the start:" << probe().ProgramHistory(mark);
    }
  }
  EXPECT_EQ(minimized, kStarts) << misses.str();
}

// The icon the panel draws for the task, at the sizes Plasma's panel, task
// switcher and tooltips use: the program's own icon, not a fallback.
TEST_F(ProgramOnPlasma, TaskIconIsTheProgramsIconAtEverySize) {
  ASSERT_TRUE(WaitFor([&] { return ProgramRow().has_value(); })) << Describe();
  // The 64-pixel rendering the build installs.
  const QImage reference(QStringLiteral(MYSLEMER_BUILD_DIR "/icons/64x64/apps/%1.png").arg(kAppId));
  ASSERT_FALSE(reference.isNull());
  const auto average = [](const QImage& image, double* coverage) {
    double r = 0, g = 0, b = 0, n = 0;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
      for (int x = 0; x < argb.width(); ++x) {
        const QColor c = QColor::fromRgba(argb.pixel(x, y));
        if (c.alpha() < 128) continue;
        r += c.red(), g += c.green(), b += c.blue(), n += 1;
      }
    }
    *coverage = n / (argb.width() * argb.height());
    return n > 0 ? QColor(int(r / n), int(g / n), int(b / n)) : QColor();
  };
  double reference_coverage = 0;
  const QColor expected = average(reference, &reference_coverage);
  for (const int size : {16, 22, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE("size " + std::to_string(size));
    const QString file =
        PlasmaSession::Current().Folder() + QStringLiteral("/icon-%1.png").arg(size);
    const std::string answer =
        probe().Run(QStringLiteral("icon %1 %2 %3").arg(kAppId).arg(size).arg(file));
    ASSERT_EQ(answer, "saved true") << Describe();
    const QImage drawn(file);
    ASSERT_EQ(drawn.size(), QSize(size, size));
    double coverage = 0;
    const QColor got = average(drawn, &coverage);
    EXPECT_GT(coverage, 0.5 * reference_coverage) << "the icon is mostly transparent";
    EXPECT_LT(std::abs(got.red() - expected.red()) + std::abs(got.green() - expected.green()) +
                  std::abs(got.blue() - expected.blue()),
              90)
        << "drawn in " << got.name().toStdString() << ", the program's icon in "
        << expected.name().toStdString();
    const QString shots = qEnvironmentVariable("MYSLEMER_SHELL_SHOTS");
    if (!shots.isEmpty()) {
      drawn.save(QStringLiteral("%1/plasma-%2-icon-%3.png")
                     .arg(shots, PlasmaSession::Current().Name())
                     .arg(size));
    }
  }
}

}  // namespace
}  // namespace myslemer::shells_test
