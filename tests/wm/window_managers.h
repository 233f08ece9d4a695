// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window managers and compositors the program is tested under, and what
// each one does differently: one row per manager, written once. The test
// binary runs under the manager named by --wm=NAME (or MYSLEMER_WM), openbox
// when neither is given.
#ifndef MYSLEMER_TESTS_WM_WINDOW_MANAGERS_H_
#define MYSLEMER_TESTS_WM_WINDOW_MANAGERS_H_

#include <QStringList>
#include <string>
#include <utility>
#include <vector>

namespace myslemer::wm_test {

// How the manager reaches the screen.
enum class Route {
  kXvfb,    // an X11 window manager on Xvfb
  kWeston,  // weston's headless backend, X clients through its Xwayland
  kSway,    // sway's headless backend, X clients through its Xwayland
  kMutter,  // mutter as GNOME's Wayland compositor, headless, with its Xwayland
  kKWin,    // kwin_wayland as KDE Plasma's compositor, virtual, with its Xwayland
};

// How the tests click and type.
enum class Input {
  // XTEST: the pointer moves and clicks where a user would.
  kPointer,
  // Events sent to the program's window itself (SendEvent), wherever it is
  // and whatever covers it.
  kSynthetic,
};

// Something a manager itself cannot do. A test that needs it is skipped
// under that manager with the manager's reason; what the program gets wrong
// is never listed here.
enum class Limit {
  kNoWindowList,          // no taskbar or window list to read the entries from
  kIgnoresPositions,      // windows are placed by the manager, never where asked
  kNoIconify,             // no minimized state
  kIgnoresCloseRequests,  // the manager's Close never reaches a window
  kNoAllowedActions,      // _NET_WM_ALLOWED_ACTIONS is never published
  kNoCompositorPointer,   // the manager's own pointer cannot be moved: no drags
  kRewritesNetWmState,    // _NET_WM_STATE keeps only the states the manager knows
  kNoKeyboardFocus,       // no window is ever activated or given the keyboard
  // Offers Close on every titled window, whatever its hints say.
  kOffersCloseOnEveryWindow,
  // Offers Minimize on a window that has no minimize box.
  kOffersMinimizeAnyway,
  kNoScreenCapture,  // what the screen shows cannot be read
};

struct Cannot {
  Limit limit;
  const char* reason;
};

// A file written into the session's fresh home directory before the manager
// starts, its path relative to that directory.
struct ConfigFile {
  const char* path;
  const char* text;
};

struct WindowManager {
  const char* name;
  Route route;
  // The command that starts it, program first.
  QStringList command = {};
  // Variables set for the manager only.
  std::vector<std::pair<QString, QString>> environment = {};
  std::vector<ConfigFile> config_files = {};
  // Needs a D-Bus session bus of its own.
  bool session_bus = false;
  // Refuses to run as root: started as the user "nobody" when the tests run
  // as root.
  bool refuses_root = false;
  Input input = Input::kPointer;
  // How far the frame's top-left corner may land from the point the program
  // asks for, in pixels on each axis.
  int frame_origin_slack = 0;
  // How many pixels an interactive move or resize may end short of or
  // beyond the pointer: a manager that follows the pointer one motion behind
  // loses the last step of a drag, one that starts a move at the first
  // motion loses that motion's pixel.
  int drag_slack = 0;
  // The margin around what the manager draws that its frame window has on
  // each side (room for a shadow), in pixels.
  int frame_window_margin = 0;
  // The shadow a compositing manager draws around a window, in pixels.
  int shadow_width = 0;
  // A compositing manager that keeps minimized windows mapped and only stops
  // drawing them: for such a manager WM_STATE Iconic means "not on screen".
  bool iconic_windows_stay_mapped = false;
  // Repaints only where something new is drawn: a window that has gone may
  // stay on its screen until then.
  bool repaints_lazily = false;
  std::vector<Cannot> cannot = {};

  // The reason the manager cannot do `limit`; nullptr when it can.
  const char* CannotDo(Limit limit) const;
};

// Every manager, in the order `make test` and `make test-desktops` name them.
const std::vector<WindowManager>& WindowManagers();
// The manager named `name`; nullptr when there is none.
const WindowManager* FindWindowManager(const std::string& name);

// The manager this test binary runs under, chosen once by main().
void ChooseWindowManager(const WindowManager& manager);
const WindowManager& CurrentWindowManager();

}  // namespace myslemer::wm_test

#endif  // MYSLEMER_TESTS_WM_WINDOW_MANAGERS_H_
