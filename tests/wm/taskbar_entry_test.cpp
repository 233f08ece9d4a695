// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Minimizing and restoring the program through its taskbar entry "test",
// the invisible owner of all its windows, under the run's window manager.
#include "desktop.h"
#include "program_under_wm.h"

namespace myslemer::wm_test {
namespace {

// How the taskbar entry is brought back: a taskbar activates it.
enum class Restore { kXdotoolActivate, kWmctrlActivate };

struct Minimizing {
  const char* name;
  std::optional<WindowId> (ProgramUnderWm::*open)();  // shown before, when given
  Restore restore;
};

// Test names and failure messages show the case by its name.
void PrintTo(const Minimizing& param, std::ostream* out) { *out << param.name; }

class TaskbarEntryTest : public ProgramUnderWm, public ::testing::WithParamInterface<Minimizing> {};

TEST_P(TaskbarEntryTest, MinimizesAndRestoresAllShownWindows) {
  SKIP_IF_MANAGER_CANNOT(Limit::kNoIconify);
  const Minimizing& minimizing = GetParam();
  std::vector<WindowId> shown = {start_window_};
  // The window the user worked in last, which the restore activates.
  WindowId last_used = start_window_;
  std::string last_title = kStartTitle;
  if (minimizing.open) {
    const std::optional<WindowId> modal = (this->*minimizing.open)();
    ASSERT_TRUE(modal);
    shown.push_back(*modal);
    last_used = *modal;
    last_title = WindowTitle(*modal);
  }
  const WindowEventLog log({{taskbar_entry_, kTaskbarEntryTitle},
                            {start_window_, kStartTitle},
                            {last_used, last_title}});
  const auto describe = [&] {
    std::string text;
    for (WindowId window : shown) {
      text +=
          WindowTitle(window) + ": WM_STATE " + WmState(window) + ", " + MapState(window) + "; ";
    }
    return text + "events:\n" + log.Text();
  };

  RunTool({"xdotool", "windowminimize", Hex(ProgramInTaskbar())});
  const auto none_on_screen = [&] {
    for (WindowId window : ProgramWindows()) {
      if (IsOnScreen(window)) return false;
    }
    return true;
  };
  // Minimized, and staying so: the set must not come back by itself.
  EXPECT_TRUE(WaitFor([&] { return none_on_screen() && Holds(none_on_screen); })) << describe();
  for (WindowId window : shown) EXPECT_EQ(WmState(window), "Iconic") << WindowTitle(window);
  ASSERT_TRUE(IsRunning());

  if (minimizing.restore == Restore::kXdotoolActivate) {
    RunTool({"xdotool", "windowactivate", Hex(ProgramInTaskbar())});
  } else {
    RunTool({"wmctrl", "-i", "-a", Hex(ProgramInTaskbar())});
  }
  for (WindowId window : shown) {
    EXPECT_TRUE(WaitFor([&] { return WmState(window) == "Normal" && IsOnScreen(window); }))
        << describe();
  }
  EXPECT_TRUE(WaitFor([&] { return RootWindowProperty("_NET_ACTIVE_WINDOW") == last_used; }))
      << "active: " << Hex(RootWindowProperty("_NET_ACTIVE_WINDOW").value_or(0)).toStdString();
  EXPECT_EQ(WindowTitle(last_used), last_title);
  if (last_used != start_window_) {
    EXPECT_TRUE(IsInFrontOf(last_used, start_window_));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaskbarEntryTest,
    ::testing::Values(Minimizing{"StartWindowAlone", nullptr, Restore::kXdotoolActivate},
                      Minimizing{"DuringQuiz", &ProgramUnderWm::OpenQuiz, Restore::kWmctrlActivate},
                      Minimizing{"DuringAbout", &ProgramUnderWm::OpenAbout,
                                 Restore::kXdotoolActivate}),
    [](const ::testing::TestParamInfo<Minimizing>& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace myslemer::wm_test
