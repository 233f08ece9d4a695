// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_managers.h"

namespace myslemer::wm_test {
namespace {

// fluxbox shows a message window that takes the focus unless its style
// overlay sets no background.
const std::vector<ConfigFile> kFluxboxFiles = {
    {".fluxbox/init", "session.styleOverlay: ~/.fluxbox/overlay\n"},
    {".fluxbox/overlay", "background: none\n"},
};

// Black desktop, no panel, no screen blanking.
const std::vector<ConfigFile> kWestonFiles = {
    {"config/weston.ini",
     "[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff000000\n"},
};

// The screen of the X11 sessions, on a black background, and no bar.
const std::vector<ConfigFile> kSwayFiles = {
    {"config/sway/config", "output * resolution 1024x768 bg #000000 solid_color\n"},
};

// The Cannot entries that more than one row lists, or that read better named apart:
// kNoCompositorPointer goes into all four Wayland rows, kNoAllowedActions and kRewritesNetWmState
// into weston's and sway's, kWestonPlaces only into weston's.
const Cannot kWestonPlaces{Limit::kIgnoresPositions, "weston places every X window itself"};
// Both Xwayland rows, weston and sway, list this one; the Wayland rows of mutter and kwin do not.
const Cannot kNoAllowedActions{Limit::kNoAllowedActions,
                               "Xwayland's window manager publishes no _NET_WM_ALLOWED_ACTIONS"};
const Cannot kRewritesNetWmState{
    Limit::kRewritesNetWmState,
    "Xwayland's window manager drops the _NET_WM_STATE atoms it does not handle"};
// A test skipped for this limit is one that needs a real drag, since XTEST moves only the X
// server's pointer.
const Cannot kNoCompositorPointer{
    Limit::kNoCompositorPointer,
    "the headless seat has no pointer: XTEST moves only Xwayland's, never the compositor's"};

// The manager main() chose, as a pointer into the static vector WindowManagers() returns. Because
// that vector is never rebuilt or freed before exit, the pointer stays valid. It stays null until
// ChooseWindowManager runs.
const WindowManager* chosen = nullptr;

}  // namespace

// Scans the row's cannot list in order and returns the first matching reason. Weston asked for
// kNoIconify gives "weston ignores WM_CHANGE_STATE Iconic"; openbox asked for the same gives
// nullptr. Callers such as CaptureEmptyDesktop test the result as a bool.
const char* WindowManager::CannotDo(Limit limit) const {
  for (const Cannot& entry : cannot) {
    // With the same limit listed twice, the earlier reason wins.
    if (entry.limit == limit) return entry.reason;
  }
  // An empty cannot list, the default for icewm, metacity and marco, always ends here.
  return nullptr;
}

// Other code holds the returned references and pointers into this vector, so it must keep its
// elements where they are.
const std::vector<WindowManager>& WindowManagers() {
  // The function-local static is built once, on the first call, and the language makes that first
  // build thread-safe. Each row names only the fields that differ, and every other field keeps its
  // default from WindowManager. For example, icewm gets Input::kPointer, no slack and no limits.
  // The first row is the default manager, because CurrentWindowManager falls back to front(). The
  // `make test` set therefore has to stay first, with openbox at its head.
  static const std::vector<WindowManager> managers = {
      // The `make test` set.
      // With the theme and fonts of the virtual sessions, not the machine's.
      {.name = "openbox",
       .route = Route::kXvfb,
       .command = {"openbox", "--sm-disable", "--config-file",
                   MYSLEMER_SOURCE_DIR "/scripts/openbox-rc.xml"},
       .cannot = {{Limit::kOffersCloseOnEveryWindow,
                   "openbox keeps Close on every titled window: only the splash, desktop and "
                   "dock types lose it, and it ignores the Motif hints' Close"},
                  {Limit::kOffersMinimizeAnyway,
                   "openbox ignores the Motif hints' Minimize; only menu and toolbar windows "
                   "lose it"}}},
      {.name = "icewm", .route = Route::kXvfb, .command = {"icewm"}},
      {.name = "fluxbox",
       .route = Route::kXvfb,
       .command = {"fluxbox"},
       .config_files = kFluxboxFiles,
       .drag_slack = 1},
      {.name = "xfwm4",
       .route = Route::kXvfb,
       .command = {"xfwm4", "--compositor=off"},
       .session_bus = true,
       .cannot = {{Limit::kOffersCloseOnEveryWindow,
                   "xfwm4 lists Close in every window's _NET_WM_ALLOWED_ACTIONS, even where it "
                   "draws no close button and greys Close in the window menu"}}},
      // The `make test-desktops` set.
      {.name = "mutter",
       .route = Route::kXvfb,
       .command = {"mutter", "--x11", "--replace", "--sm-disable"},
       .session_bus = true,
       // Its frame window starts one pixel outside the visible frame.
       .frame_origin_slack = 1,
       .shadow_width = 12,
       .iconic_windows_stay_mapped = true},
      {.name = "kwin_x11",
       .route = Route::kXvfb,
       .command = {"kwin_x11", "--replace"},
       .environment = {{"KWIN_COMPOSE", "N"}},
       .session_bus = true,
       .drag_slack = 1,
       .cannot = {{Limit::kOffersMinimizeAnyway,
                   "kwin offers Minimize on every dialog that takes the focus and whose owner "
                   "is shown, whatever its Motif hints say"}}},
      {.name = "metacity",
       .route = Route::kXvfb,
       .command = {"metacity", "--replace", "--sm-disable", "--no-composite"},
       .session_bus = true},
      {.name = "marco",
       .route = Route::kXvfb,
       .command = {"marco", "--replace", "--sm-disable", "--no-composite"},
       .session_bus = true},
      {.name = "muffin",
       .route = Route::kXvfb,
       .command = {"muffin", "--x11", "--replace", "--sm-disable"},
       .session_bus = true,
       .frame_origin_slack = 1,
       .shadow_width = 20,
       .iconic_windows_stay_mapped = true},
      // Through Xwayland.
      {.name = "weston",
       .route = Route::kWeston,
       // --debug lets weston-screenshooter read the screen.
       .command = {"weston", "--backend=headless-backend.so", "--use-pixman", "--xwayland",
                   "--width=1024", "--height=768", "--socket=myslemer-wm", "--debug"},
       .config_files = kWestonFiles,
       .input = Input::kSynthetic,
       .frame_window_margin = 32,
       .repaints_lazily = true,
       .cannot = {{Limit::kNoWindowList,
                   "weston's shell has no window list and it publishes no _NET_CLIENT_LIST"},
                  kWestonPlaces,
                  {Limit::kNoIconify, "weston ignores WM_CHANGE_STATE Iconic"},
                  {Limit::kIgnoresCloseRequests, "weston ignores _NET_CLOSE_WINDOW"},
                  kNoAllowedActions,
                  kNoCompositorPointer,
                  kRewritesNetWmState,
                  {Limit::kNoKeyboardFocus,
                   "the headless seat has no keyboard: weston activates no window"}}},
      {.name = "sway",
       .route = Route::kSway,
       .command = {"sway"},
       .environment = {{"WLR_BACKENDS", "headless"},
                       {"WLR_LIBINPUT_NO_DEVICES", "1"},
                       {"WLR_RENDERER", "pixman"}},
       .config_files = kSwayFiles,
       .refuses_root = true,
       // sway keeps every floating window where it put it, so a window
       // covered by another cannot be uncovered for a click.
       .input = Input::kSynthetic,
       .cannot = {{Limit::kIgnoresPositions,
                   "sway centres floating windows itself and ignores moves"},
                  {Limit::kNoIconify, "sway has no minimized state"},
                  kNoAllowedActions,
                  kNoCompositorPointer,
                  kRewritesNetWmState}},
      // GNOME and KDE Plasma on Wayland.
      {.name = "mutter_wayland",
       .route = Route::kMutter,
       .command = {"mutter", "--wayland", "--headless", "--virtual-monitor", "1024x768",
                   "--wayland-display=myslemer-wm", "--sm-disable"},
       .environment = {{"XDG_SESSION_TYPE", "wayland"}},
       .session_bus = true,
       // Its frame window starts one pixel outside the visible frame.
       .frame_origin_slack = 1,
       .iconic_windows_stay_mapped = true,
       .cannot = {kNoCompositorPointer,
                  {Limit::kNoScreenCapture,
                   "mutter without GNOME Shell offers no screenshot interface, and its rootless "
                   "Xwayland refuses to read the root window"}}},
      {.name = "kwin_wayland",
       .route = Route::kKWin,
       .command = {"kwin_wayland", "--virtual", "--xwayland", "--width", "1024", "--height", "768",
                   "--socket", "myslemer-wm", "--no-lockscreen", "--no-global-shortcuts",
                   "--no-kactivities"},
       .environment = {{"XDG_SESSION_TYPE", "wayland"},
                       {"KWIN_SCREENSHOT_NO_PERMISSION_CHECKS", "1"}},
       .session_bus = true,
       .cannot = {kNoCompositorPointer,
                  {Limit::kOffersMinimizeAnyway,
                   "kwin offers Minimize on every dialog that takes the focus and whose owner "
                   "is shown, whatever its Motif hints say"}}},
  };
  // The reference points at the static, so it stays valid for as long as the program runs.
  return managers;
}

// Matches the whole name exactly and case-sensitively, returning the first row whose name is
// equal. Names are unique here, so at most one row can match. An unknown or empty name gives
// nullptr, and main() then lists the known names and exits with 2.
const WindowManager* FindWindowManager(const std::string& name) {
  for (const WindowManager& manager : WindowManagers()) {
    // The comparison is std::string against const char*, so it compares characters, not pointers.
    if (name == manager.name) return &manager;
  }
  return nullptr;
}

// Stores the address, not a copy. The argument must therefore outlive every later call to
// CurrentWindowManager, which a row of WindowManagers() always does.
void ChooseWindowManager(const WindowManager& manager) { chosen = &manager; }

// Before ChooseWindowManager, and so in any code that runs ahead of main()'s choice, this answers
// openbox, the first row.
const WindowManager& CurrentWindowManager() { return chosen ? *chosen : WindowManagers().front(); }

}  // namespace myslemer::wm_test
