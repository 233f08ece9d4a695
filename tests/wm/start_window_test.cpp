// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The taskbar entry, the caption-less start window and the ways to end the
// program, under the run's window manager.
#include <QColor>
#include <QImage>
#include <cstdlib>

#include "desktop.h"
#include "program_under_wm.h"

namespace myslemer::wm_test {
namespace {

// Where the start window stands: centred on the 1024x768 screen.
constexpr Rect kStartGeometry{(XSession::kScreenWidth - kStartWidth) / 2,
                              (XSession::kScreenHeight - kStartHeight) / 2, kStartWidth,
                              kStartHeight};

using StartUpTest = ProgramUnderWm;

TEST_F(StartUpTest, OnlyTheInvisibleOwnerIsInTheTaskbar) {
  SKIP_IF_MANAGER_CANNOT(Limit::kNoWindowList);
  if (OnXWayland()) {
    // The compositor would draw the entry; the start window is listed instead.
    EXPECT_EQ(TaskbarEntries(), std::vector<std::string>{kStartTitle});
    EXPECT_NE(MapState(taskbar_entry_), "IsViewable");
    return;
  }
  EXPECT_EQ(TaskbarEntries(), std::vector<std::string>{kTaskbarEntryTitle});
  // It shows nothing of itself: one pixel in the corner, shaped away.
  EXPECT_EQ(WindowGeometry(taskbar_entry_), (Rect{0, 0, 1, 1}));
  EXPECT_NE(RunCommand({"xwininfo", "-shape", "-id", Hex(taskbar_entry_)})
                .output.find("Window shape extents:  0x0+0+0"),
            std::string::npos);
}

TEST_F(StartUpTest, StartWindowIsCaptionlessCentredAndOwned) {
  SKIP_IF_MANAGER_CANNOT(Limit::kIgnoresPositions);
  // Under Xwayland it carries the program's entry itself (ProgramEntryTest).
  EXPECT_EQ(WindowProperty(start_window_, "WM_TRANSIENT_FOR"),
            OnXWayland() ? std::nullopt : std::optional<WindowId>(taskbar_entry_));
  const std::vector<std::string> states = AtomProperty(start_window_, "_NET_WM_STATE");
  EXPECT_EQ(Contains(states, "_NET_WM_STATE_SKIP_TASKBAR"), !OnXWayland());
  EXPECT_EQ(Contains(states, "_NET_WM_STATE_SKIP_PAGER"), !OnXWayland());
  // No caption bar and no border from the window manager: the frame is the
  // window itself. Managers that draw no frame either leave the extents out.
  const std::vector<long> extents = CardinalProperty(start_window_, "_NET_FRAME_EXTENTS");
  if (!extents.empty()) {
    EXPECT_EQ(extents, (std::vector<long>{0, 0, 0, 0}));
  }
  EXPECT_EQ(OuterFrame(start_window_), kStartGeometry);
  EXPECT_EQ(WindowGeometry(start_window_), kStartGeometry);
}

// The smallest rectangle around the pixels of `area` outside `except` that
// differ from the bare desktop; empty when there are none.
Rect StrayPixels(const QImage& screen, Rect area, Rect except) {
  const QImage& desktop = XSession::EmptyDesktop();
  int left = area.x + area.width, top = area.y + area.height, right = -1, bottom = -1;
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      if (except.Contains({x, y}) || LookAlike(screen.pixel(x, y), desktop.pixel(x, y))) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

// What a person sees after start-up: the start window on the bare desktop,
// and nothing of the invisible taskbar entry. The manager's own panels,
// outside the work area, and the shadow it may draw around a window are its
// business.
TEST_F(StartUpTest, NothingButTheStartWindowIsOnTheScreen) {
  SKIP_IF_MANAGER_CANNOT(Limit::kNoScreenCapture);
  const int shadow = CurrentWindowManager().shadow_width;
  const Rect area = WorkArea();
  constexpr QRgb kGradientTop = qRgb(164, 164, 255);
  QImage screen;
  Rect start;
  Point gradient;
  Rect stray;
  // A compositing manager draws some moments after the windows map, and one
  // that places windows itself may still move the start window meanwhile.
  const bool clean = WaitFor([&] {
    const Rect frame = OuterFrame(start_window_);
    start = {frame.x - shadow, frame.y - shadow, frame.width + 2 * shadow,
             frame.height + 2 * shadow};
    // The gradient's top row, just inside the start window's border.
    gradient = {frame.x + kStartBorder + kStartWidth / 4, frame.y + kStartBorder};
    screen = CaptureScreen();
    if (screen.isNull() || !screen.rect().contains(gradient.x, gradient.y) ||
        screen.pixel(gradient.x, gradient.y) != kGradientTop) {
      return false;
    }
    stray = StrayPixels(screen, area, start);
    return stray == Rect{};
  });
  ASSERT_FALSE(screen.isNull()) << "the screen cannot be read";
  EXPECT_TRUE(clean) << "start window " << start << ", gradient pixel "
                     << (screen.rect().contains(gradient.x, gradient.y)
                             ? QColor(screen.pixel(gradient.x, gradient.y)).name().toStdString()
                             : std::string("off the screen"))
                     << "; pixels unlike the bare desktop within " << stray << "; the screen is in "
                     << SaveForInspection(screen, "") << ", the bare desktop before in "
                     << SaveForInspection(XSession::EmptyDesktop(), "-before");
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
  SKIP_IF_MANAGER_CANNOT(Limit::kNoCompositorPointer);
  const BorderDrag& drag = GetParam();
  const Rect before = FrameGeometry(start_window_);
  ASSERT_EQ(before, kStartGeometry);
  const Point from{before.x + drag.press.x, before.y + drag.press.y};
  Drag(from, {from.x + drag.offset.x, from.y + drag.offset.y}, start_window_);

  const int slack = CurrentWindowManager().drag_slack;
  const auto near = [slack](int a, int b) { return std::abs(a - b) <= slack; };
  const auto reached = [&] {
    const Rect now = FrameGeometry(start_window_);
    return near(now.x, drag.expected.x) && near(now.y, drag.expected.y) &&
           near(now.width, drag.expected.width) && near(now.height, drag.expected.height);
  };
  EXPECT_TRUE(WaitFor(reached)) << FrameGeometry(start_window_) << " instead of " << drag.expected;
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

// A way to end the program.
struct Ending {
  const char* name;
  void (ProgramEndTest::*act)();
  // Shows this window first, when given.
  std::optional<WindowId> (ProgramUnderWm::*open)() = nullptr;
  // What the window manager must be able to do for it.
  std::optional<Limit> needs = std::nullopt;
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
    })) << "active: "
        << Hex(RootWindowProperty("_NET_ACTIVE_WINDOW").value_or(0)).toStdString()
        << ", focus: " << RunCommand({"xdotool", "getwindowfocus"}).output << ", start window "
        << Hex(start_window_).toStdString() << ", taskbar entry "
        << Hex(taskbar_entry_).toStdString();
    PressKey(start_window_, "space");
  }
  // A close request from the window manager, as its Close command sends it.
  void CloseStartWindow() { AskToClose(start_window_); }
  void CloseTaskbarEntry() { AskToClose(ProgramInTaskbar()); }
};

TEST_P(ProgramEndTest, EndsWithExitCodeZero) {
  const Ending& ending = GetParam();
  if (ending.needs) {
    if (const char* reason = CurrentWindowManager().CannotDo(*ending.needs)) {
      GTEST_SKIP() << CurrentWindowManager().name << " cannot do this: " << reason;
    }
  }
  if (ending.open) {
    const std::optional<WindowId> shown = (this->*ending.open)();
    ASSERT_TRUE(shown);
  }
  (this->*ending.act)();
  EXPECT_EQ(WaitForExitCode(), 0) << DescribeClients();
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ProgramEndTest,
    ::testing::Values(Ending{"ExitButton", &ProgramEndTest::ClickExit},
                      Ending{"SpaceOnExitButton", &ProgramEndTest::PressSpace, nullptr,
                             Limit::kNoKeyboardFocus},
                      Ending{"CloseStartWindow", &ProgramEndTest::CloseStartWindow, nullptr,
                             Limit::kIgnoresCloseRequests},
                      Ending{"CloseTaskbarEntry", &ProgramEndTest::CloseTaskbarEntry, nullptr,
                             Limit::kIgnoresCloseRequests},
                      // The taskbar entry's Close works during a modal display too.
                      Ending{"CloseTaskbarEntryDuringQuiz", &ProgramEndTest::CloseTaskbarEntry,
                             &ProgramUnderWm::OpenQuiz, Limit::kIgnoresCloseRequests},
                      Ending{"CloseTaskbarEntryDuringAbout", &ProgramEndTest::CloseTaskbarEntry,
                             &ProgramUnderWm::OpenAbout, Limit::kIgnoresCloseRequests}),
    [](const ::testing::TestParamInfo<Ending>& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace myslemer::wm_test
