// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Minimizing and restoring the program through its taskbar entry "test",
// the invisible owner of all its windows, under openbox.
#include "program_under_wm.h"

namespace myslemer::wm_test {
namespace {

// How the taskbar entry is brought back: a taskbar activates it.
enum class Restore { kXdotoolActivate, kWmctrlActivate };

struct Minimizing {
  const char* name;
  bool during_quiz;
  Restore restore;
};

// Test names and failure messages show the case by its name.
void PrintTo(const Minimizing& param, std::ostream* out) { *out << param.name; }

class TaskbarEntryTest : public ProgramUnderWm, public ::testing::WithParamInterface<Minimizing> {};

TEST_P(TaskbarEntryTest, MinimizesAndRestoresAllShownWindows) {
  const Minimizing& minimizing = GetParam();
  std::vector<WindowId> shown = {start_window_};
  // The window the user worked in last, which the restore activates.
  WindowId last_used = start_window_;
  if (minimizing.during_quiz) {
    const std::optional<WindowId> quiz = OpenQuiz();
    ASSERT_TRUE(quiz);
    shown.push_back(*quiz);
    last_used = *quiz;
  }

  RunTool({"xdotool", "windowminimize", Hex(taskbar_entry_)});
  for (WindowId window : shown) {
    EXPECT_TRUE(WaitFor([&] {
      return WmState(window) == "Iconic" && MapState(window) == "IsUnMapped";
    })) << WindowTitle(window)
        << ": WM_STATE " << WmState(window) << ", " << MapState(window);
  }
  ASSERT_TRUE(IsRunning());

  if (minimizing.restore == Restore::kXdotoolActivate) {
    RunTool({"xdotool", "windowactivate", Hex(taskbar_entry_)});
  } else {
    RunTool({"wmctrl", "-i", "-a", Hex(taskbar_entry_)});
  }
  for (WindowId window : shown) {
    EXPECT_TRUE(WaitFor([&] {
      return WmState(window) == "Normal" && MapState(window) == "IsViewable";
    })) << WindowTitle(window)
        << ": WM_STATE " << WmState(window) << ", " << MapState(window);
  }
  EXPECT_TRUE(WaitFor([&] { return RootWindowProperty("_NET_ACTIVE_WINDOW") == last_used; }))
      << "active: " << Hex(RootWindowProperty("_NET_ACTIVE_WINDOW").value_or(0)).toStdString();
  if (minimizing.during_quiz) {
    EXPECT_EQ(WindowTitle(last_used), QuestionTitle(1));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaskbarEntryTest,
    ::testing::Values(Minimizing{"StartWindowAlone", false, Restore::kXdotoolActivate},
                      Minimizing{"DuringQuiz", true, Restore::kWmctrlActivate}),
    [](const ::testing::TestParamInfo<Minimizing>& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace myslemer::wm_test
