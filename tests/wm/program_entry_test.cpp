// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window that carries the program's entry in taskbars, window switchers
// and overviews, and the windows it owns, as the window manager sees them:
// under X11 the invisible taskbar entry, under Xwayland the start window.
// Either is an application window of its own that the manager lets the
// person minimize; the quiz and about windows belong to it and have no
// entry of their own.
#include "desktop.h"
#include "program_under_wm.h"

namespace myslemer::wm_test {
namespace {

using ProgramEntryTest = ProgramUnderWm;

TEST_F(ProgramEntryTest, EntryIsANormalWindowOfItsOwnThatCanBeMinimized) {
  // Where nothing can be minimized the start window stays a dialog, which
  // such compositors float instead of tiling it.
  SKIP_IF_MANAGER_CANNOT(Limit::kNoIconify);
  const WindowId entry = ProgramInTaskbar();
  EXPECT_TRUE(Contains(ManagedWindows(), entry)) << DescribeClients();
  const std::vector<std::string> types = AtomProperty(entry, "_NET_WM_WINDOW_TYPE");
  EXPECT_TRUE(Contains(types, "_NET_WM_WINDOW_TYPE_NORMAL")) << ::testing::PrintToString(types);
  EXPECT_FALSE(Contains(types, "_NET_WM_WINDOW_TYPE_DIALOG")) << ::testing::PrintToString(types);
  EXPECT_EQ(WindowProperty(entry, "WM_TRANSIENT_FOR"), std::nullopt);
  EXPECT_FALSE(Contains(AtomProperty(entry, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR"));
  if (CurrentWindowManager().CannotDo(Limit::kNoAllowedActions)) return;
  std::vector<std::string> actions;
  EXPECT_TRUE(WaitFor([&] {
    actions = AtomProperty(entry, "_NET_WM_ALLOWED_ACTIONS");
    return Contains(actions, "_NET_WM_ACTION_MINIMIZE");
  })) << ::testing::PrintToString(actions);
}

// A window the start window opens.
struct OwnedWindow {
  const char* name;
  std::optional<WindowId> (ProgramUnderWm::*open)();
};

// Test names and failure messages show the case by its name.
void PrintTo(const OwnedWindow& param, std::ostream* out) { *out << param.name; }

class OwnedWindowTest : public ProgramUnderWm, public ::testing::WithParamInterface<OwnedWindow> {};

TEST_P(OwnedWindowTest, BelongsToTheEntryAndHasNoEntryOfItsOwn) {
  const std::optional<WindowId> window = (this->*GetParam().open)();
  ASSERT_TRUE(window);
  const WindowId entry = ProgramInTaskbar();
  // Transient for a window the manager manages: a window transient for one
  // it does not know is a window without an owner to it.
  EXPECT_EQ(WindowProperty(*window, "WM_TRANSIENT_FOR"), entry);
  const std::vector<WindowId> managed = ManagedWindows();
  EXPECT_TRUE(Contains(managed, entry)) << DescribeClients();
  EXPECT_TRUE(Contains(managed, *window)) << DescribeClients();
  EXPECT_TRUE(Contains(AtomProperty(*window, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_DIALOG"));
  // A manager that drops the mark lists the window whatever the program
  // asks for.
  if (CurrentWindowManager().CannotDo(Limit::kRewritesNetWmState)) return;
  EXPECT_TRUE(Holds([&] {
    return Contains(AtomProperty(*window, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR");
  })) << ::testing::PrintToString(AtomProperty(*window, "_NET_WM_STATE"));
  if (CurrentWindowManager().CannotDo(Limit::kNoWindowList)) return;
  EXPECT_EQ(TaskbarEntries(), std::vector<std::string>{WindowTitle(entry)});
}

INSTANTIATE_TEST_SUITE_P(Windows, OwnedWindowTest,
                         ::testing::Values(OwnedWindow{"Quiz", &ProgramUnderWm::OpenQuiz},
                                           OwnedWindow{"About", &ProgramUnderWm::OpenAbout}),
                         [](const ::testing::TestParamInfo<OwnedWindow>& param_info) {
                           return param_info.param.name;
                         });

}  // namespace
}  // namespace myslemer::wm_test
