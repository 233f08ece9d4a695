// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows program's windows as the taskbar reads them (EnumWindows, the
// owner, the styles, the window and client rectangles), and the taskbar's
// commands sent to its one button (minimize, restore, close) while it is
// idle, during the quiz and with the about window open. Each case starts
// the program anew and drives it as a person does, with the mouse.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct Window {
  HWND handle = nullptr;
  std::wstring caption;
  HWND owner = nullptr;
  LONG style = 0;
  LONG ex_style = 0;
  RECT outer{};
  RECT client{};
  bool visible = false;

  int Width() const { return outer.right - outer.left; }
  int Height() const { return outer.bottom - outer.top; }
  int ClientWidth() const { return client.right - client.left; }
  int ClientHeight() const { return client.bottom - client.top; }
};

// What the taskbar shows a button for: a visible window that no other owns
// and that is no tool window, or one that asks for a button itself.
bool HasTaskbarButton(const Window& window) {
  if (!window.visible) return false;
  if (window.ex_style & WS_EX_APPWINDOW) return true;
  return !window.owner && !(window.ex_style & WS_EX_TOOLWINDOW);
}

// The program the build made, or the one MYSLEMER_PROGRAM names (an
// installed copy).
std::wstring ProgramPath() {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableW(L"MYSLEMER_PROGRAM", path, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::wstring(path) : std::wstring(MYSLEMER_PROGRAM);
}

class Program {
 public:
  Program() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring command = L"\"" + ProgramPath() + L"\"";
    started_ = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &process_);
    if (started_) WaitForInputIdle(process_.hProcess, 10000);
  }
  ~Program() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 99);
      WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool Started() const { return started_; }

  // Every top-level window of the program, in the taskbar's order.
  std::vector<Window> Windows() const {
    struct Search {
      DWORD process_id;
      std::vector<Window> found;
    } search{process_.dwProcessId, {}};
    EnumWindows(
        [](HWND handle, LPARAM data) -> BOOL {
          auto* s = reinterpret_cast<Search*>(data);
          DWORD owner_process = 0;
          GetWindowThreadProcessId(handle, &owner_process);
          if (owner_process != s->process_id) return TRUE;
          Window window;
          window.handle = handle;
          wchar_t caption[256] = {};
          GetWindowTextW(handle, caption, 256);
          window.caption = caption;
          window.owner = GetWindow(handle, GW_OWNER);
          window.style = GetWindowLongW(handle, GWL_STYLE);
          window.ex_style = GetWindowLongW(handle, GWL_EXSTYLE);
          GetWindowRect(handle, &window.outer);
          GetClientRect(handle, &window.client);
          window.visible = IsWindowVisible(handle) != FALSE;
          s->found.push_back(window);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  // The window with this caption, once it is there and visible.
  Window WaitFor(const std::wstring& caption, bool visible = true) const {
    for (int i = 0; i < 100; ++i) {
      for (const Window& window : Windows()) {
        if (window.caption == caption && window.visible == visible) return window;
      }
      std::this_thread::sleep_for(100ms);
    }
    return {};
  }

  // The program's exit code, once it has ended; STILL_ACTIVE while it runs.
  DWORD WaitForExit(std::chrono::milliseconds most) const {
    WaitForSingleObject(process_.hProcess, static_cast<DWORD>(most.count()));
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

// A click of the left button at `x`, `y` of `window`'s client area.
void Click(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  SetCursorPos(point.x, point.y);
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
}

// The screen the windows are centred on: the whole primary screen.
testing::AssertionResult CentredOnScreen(const Window& window) {
  const int screen_width = GetSystemMetrics(SM_CXSCREEN);
  const int screen_height = GetSystemMetrics(SM_CYSCREEN);
  const auto floor_half = [](int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); };
  const int left = floor_half(screen_width - window.Width());
  const int top = floor_half(screen_height - window.Height());
  if (window.outer.left == left && window.outer.top == top) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "at " << window.outer.left << ", " << window.outer.top
                                     << " instead of " << left << ", " << top;
}

const std::wstring kEntryCaption = L"test";
const std::wstring kStartCaption = L"Мыслемер";
const std::wstring kQuizCaption = L"Вопросы: 1/19";
const std::wstring kAboutCaption = L"Об авторе";
// The start window's buttons, in its client area: its border is 4 pixels.
constexpr POINT kStartButton{4 + 104 + 37, 4 + 247 + 12};
constexpr POINT kAboutButton{4 + 184 + 37, 4 + 247 + 12};

enum class State { kIdle, kQuiz, kAbout };

struct Case {
  const char* name;
  State state;
};

class WindowTreeTest : public testing::TestWithParam<Case> {
 protected:
  // Brings the program into the case's state; the window in front then.
  Window Enter(const Window& start) {
    switch (GetParam().state) {
      case State::kIdle:
        return start;
      case State::kQuiz:
        Click(start.handle, kStartButton.x, kStartButton.y);
        return program_.WaitFor(kQuizCaption);
      case State::kAbout:
        Click(start.handle, kAboutButton.x, kAboutButton.y);
        return program_.WaitFor(kAboutCaption);
    }
    return {};
  }

  Program program_;
};

TEST_P(WindowTreeTest, OneButtonOwnsTheWindowsAndItsCommandsActOnTheSet) {
  ASSERT_TRUE(program_.Started()) << "cannot start the program";
  const Window entry = program_.WaitFor(kEntryCaption);
  const Window start = program_.WaitFor(kStartCaption);
  ASSERT_TRUE(entry.handle && start.handle);
  // The start window: no caption, its outer size the specified one,
  // centred on the full screen, owned by the entry.
  EXPECT_EQ(start.owner, entry.handle);
  EXPECT_FALSE(start.style & WS_CAPTION);
  EXPECT_EQ(start.Width(), 360);
  EXPECT_EQ(start.Height(), 288);
  EXPECT_TRUE(CentredOnScreen(start));

  const Window front = Enter(start);
  ASSERT_TRUE(front.handle) << "the " << GetParam().name << " state never came";
  if (GetParam().state != State::kIdle) {
    EXPECT_EQ(front.owner, entry.handle);
    EXPECT_FALSE(front.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_TRUE(CentredOnScreen(front));
    if (GetParam().state == State::kQuiz) {
      EXPECT_EQ(std::make_pair(front.Width(), front.Height()), std::make_pair(327, 272));
      EXPECT_EQ(std::make_pair(front.ClientWidth(), front.ClientHeight()),
                std::make_pair(319, 245));
    } else {
      EXPECT_EQ(std::make_pair(front.Width(), front.Height()), std::make_pair(284, 251));
      EXPECT_EQ(std::make_pair(front.ClientWidth(), front.ClientHeight()),
                std::make_pair(276, 224));
    }
    // Its Close does nothing.
    PostMessageW(front.handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(IsWindowVisible(front.handle));
  }

  // The taskbar shows one button, the entry's, with Minimize and Close.
  int buttons = 0;
  for (const Window& window : program_.Windows()) buttons += HasTaskbarButton(window) ? 1 : 0;
  EXPECT_EQ(buttons, 1);
  EXPECT_TRUE(entry.style & WS_MINIMIZEBOX);
  EXPECT_TRUE(entry.style & WS_SYSMENU);

  // Minimizing the button hides the set; restoring it brings it back with
  // the window in front on top.
  PostMessageW(entry.handle, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  std::this_thread::sleep_for(1s);
  EXPECT_TRUE(IsIconic(entry.handle));
  EXPECT_FALSE(IsWindowVisible(start.handle));
  EXPECT_FALSE(IsWindowVisible(front.handle));
  PostMessageW(entry.handle, WM_SYSCOMMAND, SC_RESTORE, 0);
  std::this_thread::sleep_for(1s);
  EXPECT_FALSE(IsIconic(entry.handle));
  EXPECT_TRUE(IsWindowVisible(start.handle));
  EXPECT_TRUE(IsWindowVisible(front.handle));
  EXPECT_FALSE(IsIconic(front.handle));
  EXPECT_EQ(GetForegroundWindow(), front.handle);

  // The button's Close ends the program, in any state.
  PostMessageW(entry.handle, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(program_.WaitForExit(10s), 0u);
}

INSTANTIATE_TEST_SUITE_P(States, WindowTreeTest,
                         testing::Values(Case{"Idle", State::kIdle}, Case{"Quiz", State::kQuiz},
                                         Case{"About", State::kAbout}),
                         [](const testing::TestParamInfo<Case>& param_info) {
                           return param_info.param.name;
                         });

}  // namespace
