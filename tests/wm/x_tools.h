// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Small wrappers around the X command-line tools (xprop, xwininfo, xdotool,
// wmctrl) the window-manager tests drive and inspect the program with. Every
// tool runs on the test's own X server (see x_session.h).
#ifndef MYSLEMER_TESTS_WM_X_TOOLS_H_
#define MYSLEMER_TESTS_WM_X_TOOLS_H_

#include <QProcessEnvironment>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

struct xcb_connection_t;

namespace myslemer::wm_test {

using WindowId = unsigned long;

// How long a wait for something the program or the window manager is
// expected to do may take, and how often the condition is checked.
inline constexpr std::chrono::milliseconds kWaitTimeout{5000};
inline constexpr std::chrono::milliseconds kPollInterval{50};
// How long something the program must not do is watched for.
inline constexpr std::chrono::milliseconds kSettleTime{300};

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Point& point);

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  Point TopLeft() const { return {x, y}; }
  Point Center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Point point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  bool operator==(const Rect&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rect& rect);

template <typename T>
bool Contains(const std::vector<T>& items, const std::type_identity_t<T>& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

// The environment every tool and the program run in (DISPLAY of the test's
// X server among others). Set once the X server is up.
void SetToolEnvironment(const QProcessEnvironment& environment);
const QProcessEnvironment& ToolEnvironment();
// The environment of the Wayland clients that read a compositor's state
// (WAYLAND_DISPLAY, SWAYSOCK): set by a session through a compositor.
void SetCompositorEnvironment(const QProcessEnvironment& environment);
const QProcessEnvironment& CompositorEnvironment();

struct CommandResult {
  int exit_code = -1;  // -1: the command did not start, crashed or hung
  std::string output;  // its standard output
  std::string errors;  // its standard error
};

// Runs `command` (program, then arguments) to its end, at most `timeout`,
// in `environment` and, when given, in `working_directory`.
CommandResult RunCommand(const QStringList& command,
                         const QProcessEnvironment& environment = ToolEnvironment(),
                         std::chrono::milliseconds timeout = kWaitTimeout,
                         const QString& working_directory = {});
// Runs `command` and records a test failure unless it succeeds.
bool RunTool(const QStringList& command);

QString Hex(WindowId window);
// The first number in `text` ("0x" for hexadecimal) as a window; nullopt
// when there is none or it is 0.
std::optional<long> ParseWindowId(const std::string& text);

// The root window's _NET_CLIENT_LIST: every window the window manager manages.
std::vector<WindowId> ClientList();
// Every client window that has a WM_STATE, found by walking the window tree:
// what a window manager manages when it publishes no client list.
std::vector<WindowId> WindowsWithWmState();
// The windows the window manager manages: its client list, or the windows
// with a WM_STATE under a manager that publishes none.
std::vector<WindowId> ManagedWindows();
// The root window's children from the topmost down: frames and unframed
// windows as the X server stacks them.
std::vector<WindowId> StackingOrder();
// The window's title (_NET_WM_NAME, else WM_NAME), UTF-8.
std::string WindowTitle(WindowId window);
// An ATOM list property by atom names; empty when the property is missing.
std::vector<std::string> AtomProperty(WindowId window, const char* property);
// A CARDINAL list property; empty when the property is missing.
std::vector<long> CardinalProperty(WindowId window, const char* property);
std::vector<long> RootCardinalProperty(const char* property);
// A WINDOW property such as WM_TRANSIENT_FOR; nullopt when it is missing.
std::optional<WindowId> WindowProperty(WindowId window, const char* property);
std::optional<WindowId> RootWindowProperty(const char* property);
// The ICCCM WM_STATE: "Normal", "Iconic", or "" for a withdrawn window.
std::string WmState(WindowId window);
// xwininfo's "Map State": IsViewable, IsUnMapped or IsUnviewable.
std::string MapState(WindowId window);
// The window's position on the screen and its size.
Rect WindowGeometry(WindowId window);
// The window manager's frame around a client: the client's ancestor just
// under the root window. A window without a frame is its own.
WindowId FrameWindow(WindowId window);
Rect FrameGeometry(WindowId window);

// Polls `predicate` every kPollInterval until it holds (true) or `timeout`
// has passed (false).
bool WaitFor(const std::function<bool()>& predicate,
             std::chrono::milliseconds timeout = kWaitTimeout);
// Polls `predicate` every kPollInterval for `duration`: true when it held at
// every check.
bool Holds(const std::function<bool()>& predicate,
           std::chrono::milliseconds duration = kSettleTime);

// Sees the client messages programs send to the root window to ask the
// window manager for something (_NET_WM_MOVERESIZE, _NET_ACTIVE_WINDOW, ...),
// from its construction on.
class RootMessageWatch {
 public:
  RootMessageWatch();
  ~RootMessageWatch();
  RootMessageWatch(const RootMessageWatch&) = delete;
  RootMessageWatch& operator=(const RootMessageWatch&) = delete;

  // Waits for a message of type `type`; false when none came in `timeout`.
  bool WaitForMessage(const char* type, std::chrono::milliseconds timeout = kWaitTimeout);

 private:
  xcb_connection_t* connection_;
};

// Records, in the X server's order, what happens to some windows: mapping,
// unmapping and their WM_STATE and _NET_WM_STATE, with the values they had
// at that moment. For failure messages that must show a sequence.
class WindowEventLog {
 public:
  // `windows`: each window with the name the log gives it.
  explicit WindowEventLog(std::vector<std::pair<WindowId, std::string>> windows);
  ~WindowEventLog();
  WindowEventLog(const WindowEventLog&) = delete;
  WindowEventLog& operator=(const WindowEventLog&) = delete;

  // Everything recorded so far, one event a line, with milliseconds since
  // the log began.
  std::string Text() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A desktop's panel: a dock window along the bottom of the screen that
// reserves its strip for itself (_NET_WM_STRUT and _NET_WM_STRUT_PARTIAL), so
// that the window manager's work area is smaller than the screen. It stays
// on the screen as long as the object lives, on a connection of its own.
class Panel {
 public:
  explicit Panel(int height);
  ~Panel();
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  // 0 when the X server could not be reached.
  WindowId Window() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Sends a press and a release of the left button at `point`, in client
// coordinates of `window`, to the window itself.
void SendClick(WindowId window, Point point);
// Moves the pointer to `point` and clicks the left button there.
void ClickAt(Point point);
// Presses the left button at `from`, drags the pointer to `to` and releases
// it there, as a user dragging a window's border. The program hands such a
// drag to the window manager (_NET_WM_MOVERESIZE) from wherever the pointer
// is when it reads the press, so the pointer stays at `from` until then.
// The window manager takes the drag over some moments later: the pointer is
// nudged at `to` until `watched` starts to change, and the button released
// once `watched` has stopped changing.
void Drag(Point from, Point to, WindowId watched);
// Presses the left button at `from`, on a window's caption bar, moves the
// pointer to `to` in steps and releases it there once `watched` has moved
// and come to rest, as a user moving a window by its caption: the window
// manager takes the press itself.
void DragCaption(Point from, Point to, WindowId watched);

}  // namespace myslemer::wm_test

#endif  // MYSLEMER_TESTS_WM_X_TOOLS_H_
