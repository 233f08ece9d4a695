// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The taskbar entry, the caption-less start window and the ways to end the
// program, under openbox.

#include "program_under_wm.h"

namespace myslemer::wm_test {
namespace {

// Where the start window stands: centred on the 1024x768 screen.
constexpr Rect kStartGeometry{(XSession::kScreenWidth - kStartWidth) / 2,
                              (XSession::kScreenHeight - kStartHeight) / 2, kStartWidth,
                              kStartHeight};

using StartUpTest = ProgramUnderWm;

TEST_F(StartUpTest, OnlyTheInvisibleOwnerIsInTheTaskbar) {
  std::vector<std::string> in_taskbar;
  for (WindowId window : ClientList()) {
    if (!Contains(AtomProperty(window, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR")) {
      in_taskbar.push_back(WindowTitle(window));
    }
  }
  EXPECT_EQ(in_taskbar, std::vector<std::string>{kTaskbarEntryTitle});
  // It shows nothing of itself: one pixel in the corner, shaped away.
  EXPECT_EQ(WindowGeometry(taskbar_entry_), (Rect{0, 0, 1, 1}));
  EXPECT_NE(RunCommand({"xwininfo", "-shape", "-id", Hex(taskbar_entry_)})
                .output.find("Window shape extents:  0x0+0+0"),
            std::string::npos);
}

TEST_F(StartUpTest, StartWindowIsCaptionlessCentredAndOwned) {
  EXPECT_EQ(WindowProperty(start_window_, "WM_TRANSIENT_FOR"), taskbar_entry_);
  const std::vector<std::string> states = AtomProperty(start_window_, "_NET_WM_STATE");
  EXPECT_TRUE(Contains(states, "_NET_WM_STATE_SKIP_TASKBAR"));
  EXPECT_TRUE(Contains(states, "_NET_WM_STATE_SKIP_PAGER"));
  // No caption bar and no border from the window manager: the frame is the
  // window itself.
  EXPECT_EQ(CardinalProperty(start_window_, "_NET_FRAME_EXTENTS"), (std::vector<long>{0, 0, 0, 0}));
  EXPECT_EQ(FrameGeometry(start_window_), kStartGeometry);
  EXPECT_EQ(WindowGeometry(start_window_), kStartGeometry);
}

// A drag on the start window's own border, with the size and place the
// window must take.
struct BorderDrag {
  const char* name;
  Point press;  // from the window's top-left corner, inside the border
  Point offset;
  Rect expected;
};

// Test names and failure messages show the case by its name.
void PrintTo(const BorderDrag& param, std::ostream* out) { *out << param.name; }

class StartWindowBorderTest : public ProgramUnderWm,
                              public ::testing::WithParamInterface<BorderDrag> {};

TEST_P(StartWindowBorderTest, DraggingTheBorderSizesTheWindow) {
  const BorderDrag& drag = GetParam();
  const Rect before = FrameGeometry(start_window_);
  ASSERT_EQ(before, kStartGeometry);
  const Point from{before.x + drag.press.x, before.y + drag.press.y};
  Drag(from, {from.x + drag.offset.x, from.y + drag.offset.y}, start_window_);

  WaitFor([&] { return FrameGeometry(start_window_) == drag.expected; });
  EXPECT_EQ(FrameGeometry(start_window_), drag.expected);
}

constexpr int kW = kStartWidth;
constexpr int kH = kStartHeight;
constexpr int kX = kStartGeometry.x;
constexpr int kY = kStartGeometry.y;

INSTANTIATE_TEST_SUITE_P(
    Drags, StartWindowBorderTest,
    ::testing::Values(
        BorderDrag{"BottomRightCorner", {kW - 2, kH - 2}, {40, 30}, {kX, kY, kW + 40, kH + 30}},
        // An edge away from the corners moves only itself.
        BorderDrag{"RightEdge", {kW - 2, kH / 2}, {40, 30}, {kX, kY, kW + 40, kH}},
        BorderDrag{"BottomEdge", {kW / 2, kH - 2}, {40, 30}, {kX, kY, kW, kH + 30}},
        BorderDrag{"LeftEdge", {1, kH / 2}, {-40, 30}, {kX - 40, kY, kW + 40, kH}},
        BorderDrag{"TopLeftCorner", {1, 1}, {-40, -30}, {kX - 40, kY - 30, kW + 40, kH + 30}}),
    [](const ::testing::TestParamInfo<BorderDrag>& param_info) { return param_info.param.name; });

class ProgramEndTest;

// A way to end the program from the start window.
struct Ending {
  const char* name;
  void (ProgramEndTest::*act)();
};

// Test names and failure messages show the case by its name.
void PrintTo(const Ending& param, std::ostream* out) { *out << param.name; }

class ProgramEndTest : public ProgramUnderWm, public ::testing::WithParamInterface<Ending> {
 public:
  void ClickExit() { ClickControl(start_window_, kStartExitButton); }
  void PressSpace() {
    // Выход holds the focus from the start, once the start window has it.
    ASSERT_TRUE(WaitFor([this] {
      return RootWindowProperty("_NET_ACTIVE_WINDOW") == start_window_ &&
             RunCommand({"xdotool", "getwindowfocus"}).output ==
                 std::to_string(start_window_) + "\n";
    }));
    RunTool({"xdotool", "key", "space"});
  }
  // A close request from the window manager, as its Close command sends it.
  void CloseStartWindow() { RunTool({"wmctrl", "-c", QString::fromStdString(kStartTitle)}); }
  void CloseTaskbarEntry() {
    RunTool({"wmctrl", "-c", QString::fromStdString(kTaskbarEntryTitle)});
  }
};

TEST_P(ProgramEndTest, EndsWithExitCodeZero) {
  (this->*GetParam().act)();
  EXPECT_EQ(WaitForExitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ProgramEndTest,
    ::testing::Values(Ending{"ExitButton", &ProgramEndTest::ClickExit},
                      Ending{"SpaceOnExitButton", &ProgramEndTest::PressSpace},
                      Ending{"CloseStartWindow", &ProgramEndTest::CloseStartWindow},
                      Ending{"CloseTaskbarEntry", &ProgramEndTest::CloseTaskbarEntry}),
    [](const ::testing::TestParamInfo<Ending>& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace myslemer::wm_test
