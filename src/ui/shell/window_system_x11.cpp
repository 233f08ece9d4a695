// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "ui/shell/window_system.h"

namespace myslemer {
namespace {

xcb_connection_t* Connection() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// The atom an xcb_intern_atom request answers, or none.
xcb_atom_t AnsweredAtom(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// The atoms listed in `window`'s `property`, at most `most` of them.
std::vector<xcb_atom_t> AtomList(xcb_connection_t* connection, xcb_window_t window,
                                 xcb_atom_t property, uint32_t most) {
  auto* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, most),
      nullptr);
  std::vector<xcb_atom_t> atoms;
  if (reply) {
    const auto* listed = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    atoms.assign(listed, listed + xcb_get_property_value_length(reply) /
                                      static_cast<int>(sizeof(xcb_atom_t)));
  }
  std::free(reply);
  return atoms;
}

// The atoms the traits write. Each answer of the X server is a round trip,
// which the program waits for before its first frame: they are asked for
// together, the first time one is needed, and answered together, once.
struct Atoms {
  xcb_atom_t net_wm_state;
  xcb_atom_t skip_taskbar;
  xcb_atom_t skip_pager;
  xcb_atom_t modal;
  xcb_atom_t motif_wm_hints;
  xcb_atom_t net_wm_icon;
};

const Atoms& KnownAtoms(xcb_connection_t* connection) {
  static const Atoms kAtoms = [connection] {
    const auto intern = [connection](const char* name) {
      return xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    };
    const xcb_intern_atom_cookie_t state = intern("_NET_WM_STATE");
    const xcb_intern_atom_cookie_t taskbar = intern("_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_intern_atom_cookie_t pager = intern("_NET_WM_STATE_SKIP_PAGER");
    const xcb_intern_atom_cookie_t modal = intern("_NET_WM_STATE_MODAL");
    const xcb_intern_atom_cookie_t motif = intern("_MOTIF_WM_HINTS");
    const xcb_intern_atom_cookie_t icon = intern("_NET_WM_ICON");
    const auto answer = [connection](xcb_intern_atom_cookie_t cookie) {
      return AnsweredAtom(connection, cookie);
    };
    return Atoms{answer(state), answer(taskbar), answer(pager),
                 answer(modal), answer(motif),   answer(icon)};
  }();
  return kAtoms;
}

// Adds `states` to the window's _NET_WM_STATE, before it is mapped.
void AddStates(QWidget* window, std::initializer_list<xcb_atom_t> states) {
  xcb_connection_t* connection = Connection();
  if (!connection) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t property = KnownAtoms(connection).net_wm_state;
  // Qt merges its own states into what it finds here when it maps the window.
  const std::vector<xcb_atom_t> present = AtomList(connection, id, property, 64);
  // The missing states go in one request: each change of the property is an
  // event that Qt answers by reading the property back.
  std::vector<xcb_atom_t> missing;
  for (const xcb_atom_t state : states) {
    if (std::find(present.begin(), present.end(), state) == present.end()) {
      missing.push_back(state);
    }
  }
  if (!missing.empty()) {
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, property, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(missing.size()), missing.data());
  }
  xcb_flush(connection);
}

}  // namespace

bool ChooseWindowSystem() {
  if (std::getenv("QT_QPA_PLATFORM")) return true;
  // The windows' placement and traits are written for X11; on a Wayland
  // desktop the program runs through XWayland. Without any display it says
  // so plainly instead of failing in the toolkit.
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::fprintf(stderr,
                 "myslemer: no X display to show the windows on (DISPLAY is not set).\n"
                 "To run it on a virtual X server: xvfb-run -a myslemer\n");
    return false;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  return true;
}

void ReduceToTaskbarEntry(QWidget* window) {
  // Mapped without taking the focus (Qt writes _NET_WM_USER_TIME 0): the
  // start window, mapped right after it, is the first window to be active.
  // A taskbar that saw the entry activated before it knew the start window
  // as the entry's own would not show the program's task as active, and
  // its first click would activate the program instead of minimizing it.
  window->setAttribute(Qt::WA_ShowWithoutActivating);
  // An empty bounding and input shape: Qt has no flag for the first.
  xcb_connection_t* connection = Connection();
  if (!connection) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  for (xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT}) {
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, id, 0, 0,
                         0, nullptr);
  }
  xcb_flush(connection);
}

void SkipTaskbar(QWidget* window) {
  xcb_connection_t* connection = Connection();
  if (!connection) return;
  const Atoms& atoms = KnownAtoms(connection);
  AddStates(window, {atoms.skip_taskbar, atoms.skip_pager});
}

void MarkModal(QWidget* window) {
  xcb_connection_t* connection = Connection();
  if (!connection) return;
  AddStates(window, {KnownAtoms(connection).modal});
}

void RemoveResizeFunction(QWidget* window) {
  xcb_connection_t* connection = Connection();
  if (!connection) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t property = KnownAtoms(connection).motif_wm_hints;
  // flags, functions, decorations, input mode, status, as Qt wrote them.
  std::array<uint32_t, 5> hints{};
  auto* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, id, property, property, 0, 5), nullptr);
  if (reply && xcb_get_property_value_length(reply) == int(sizeof hints)) {
    std::memcpy(hints.data(), xcb_get_property_value(reply), sizeof hints);
  }
  std::free(reply);
  constexpr uint32_t kFunctionsFlag = 1;
  constexpr uint32_t kAllFunctions = 1;
  constexpr uint32_t kResize = 2;
  constexpr uint32_t kMove = 4;
  if (!(hints[0] & kFunctionsFlag) || (hints[1] & kAllFunctions)) {
    // No list of functions, or all of them: the window can still be moved.
    hints[0] |= kFunctionsFlag;
    hints[1] = kMove;
  }
  hints[1] &= ~kResize;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, property, property, 32,
                      static_cast<uint32_t>(hints.size()), hints.data());
  xcb_flush(connection);
}

bool WriteIcon(QWidget* window, std::span<const std::uint32_t> net_wm_icon) {
  xcb_connection_t* connection = Connection();
  if (!connection) return false;
  const auto id = static_cast<xcb_window_t>(window->winId());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, KnownAtoms(connection).net_wm_icon,
                      XCB_ATOM_CARDINAL, 32, static_cast<uint32_t>(net_wm_icon.size()),
                      net_wm_icon.data());
  xcb_flush(connection);
  return true;
}

bool WindowManagerMinimizes() {
  xcb_connection_t* connection = Connection();
  if (!connection) return false;
  // Asked only where it matters (under XWayland), so not among KnownAtoms.
  const auto intern = [connection](const char* name) {
    return xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name);
  };
  const xcb_intern_atom_cookie_t supported_cookie = intern("_NET_SUPPORTED");
  const xcb_intern_atom_cookie_t minimize_cookie = intern("_NET_WM_ACTION_MINIMIZE");
  const xcb_atom_t supported = AnsweredAtom(connection, supported_cookie);
  const xcb_atom_t minimize = AnsweredAtom(connection, minimize_cookie);
  if (supported == XCB_ATOM_NONE || minimize == XCB_ATOM_NONE) return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  constexpr uint32_t kMostAtoms = 1024;
  const std::vector<xcb_atom_t> named = AtomList(connection, root, supported, kMostAtoms);
  return std::find(named.begin(), named.end(), minimize) != named.end();
}

bool RunsUnderGnomeShell() {
  xcb_connection_t* connection = Connection();
  if (!connection) return false;
  // Asked once, at start-up, so not among KnownAtoms.
  const auto intern = [connection](const char* name) {
    return xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name);
  };
  const xcb_intern_atom_cookie_t check_cookie = intern("_NET_SUPPORTING_WM_CHECK");
  const xcb_intern_atom_cookie_t name_cookie = intern("_NET_WM_NAME");
  const xcb_intern_atom_cookie_t utf8_cookie = intern("UTF8_STRING");
  const xcb_atom_t check = AnsweredAtom(connection, check_cookie);
  const xcb_atom_t name = AnsweredAtom(connection, name_cookie);
  const xcb_atom_t utf8 = AnsweredAtom(connection, utf8_cookie);
  if (check == XCB_ATOM_NONE || name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE) return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_window_t manager = XCB_WINDOW_NONE;
  auto* check_reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
  if (check_reply && xcb_get_property_value_length(check_reply) == int(sizeof manager)) {
    std::memcpy(&manager, xcb_get_property_value(check_reply), sizeof manager);
  }
  std::free(check_reply);
  if (manager == XCB_WINDOW_NONE) return false;
  constexpr std::string_view kGnomeShell = "GNOME Shell";
  auto* name_reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, manager, name, utf8, 0, 16), nullptr);
  const bool gnome_shell =
      name_reply &&
      std::string_view(static_cast<const char*>(xcb_get_property_value(name_reply)),
                       static_cast<size_t>(xcb_get_property_value_length(name_reply))) ==
          kGnomeShell;
  std::free(name_reply);
  return gnome_shell;
}

bool CenterWindowRectangle(QWidget* /*window*/) { return false; }

bool SystemMinimizesOwnedWindows() { return false; }

bool RunsOnXWayland() {
  // Xwayland names its outputs XWAYLAND0, XWAYLAND1 and so on, in every
  // version; its extension of the same name came only later.
  const QList<QScreen*> screens = QGuiApplication::screens();
  return std::any_of(screens.begin(), screens.end(), [](const QScreen* screen) {
    return screen->name().startsWith(QLatin1String("XWAYLAND"));
  });
}

}  // namespace myslemer
