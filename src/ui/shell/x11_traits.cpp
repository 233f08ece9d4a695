// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/x11_traits.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#ifdef MYSLEMER_HAVE_XCB
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif

namespace myslemer {

#ifdef MYSLEMER_HAVE_XCB
namespace {

xcb_connection_t* Connection() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// The atoms the traits write. Each answer of the X server is a round trip,
// which the program waits for before its first frame: they are asked for
// together, the first time one is needed, and answered together, once.
struct Atoms {
  xcb_atom_t net_wm_state;
  xcb_atom_t skip_taskbar;
  xcb_atom_t skip_pager;
  xcb_atom_t motif_wm_hints;
  xcb_atom_t net_wm_icon;
};

const Atoms& KnownAtoms(xcb_connection_t* connection) {
  static const Atoms kAtoms = [connection] {
    const auto intern = [connection](const char* name) {
      return xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    };
    const auto answer = [connection](xcb_intern_atom_cookie_t cookie) {
      xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
      const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
      std::free(reply);
      return atom;
    };
    const xcb_intern_atom_cookie_t state = intern("_NET_WM_STATE");
    const xcb_intern_atom_cookie_t taskbar = intern("_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_intern_atom_cookie_t pager = intern("_NET_WM_STATE_SKIP_PAGER");
    const xcb_intern_atom_cookie_t motif = intern("_MOTIF_WM_HINTS");
    const xcb_intern_atom_cookie_t icon = intern("_NET_WM_ICON");
    return Atoms{answer(state), answer(taskbar), answer(pager), answer(motif), answer(icon)};
  }();
  return kAtoms;
}

}  // namespace

void MakeShapeEmpty(QWidget* window) {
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
  const auto id = static_cast<xcb_window_t>(window->winId());
  const Atoms& atoms = KnownAtoms(connection);
  const xcb_atom_t property = atoms.net_wm_state;
  // Qt merges its own states into what it finds here when it maps the window.
  auto* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, id, property, XCB_ATOM_ATOM, 0, 64), nullptr);
  const auto* present =
      reply ? static_cast<const xcb_atom_t*>(xcb_get_property_value(reply)) : nullptr;
  const int present_count =
      reply ? xcb_get_property_value_length(reply) / static_cast<int>(sizeof(xcb_atom_t)) : 0;
  // The missing marks go in one request: each change of the property is an
  // event that Qt answers by reading the property back.
  std::array<xcb_atom_t, 2> missing{};
  uint32_t missing_count = 0;
  for (const xcb_atom_t state : {atoms.skip_taskbar, atoms.skip_pager}) {
    if (std::find(present, present + present_count, state) == present + present_count) {
      missing[missing_count++] = state;
    }
  }
  std::free(reply);
  if (missing_count > 0) {
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, property, XCB_ATOM_ATOM, 32,
                        missing_count, missing.data());
  }
  xcb_flush(connection);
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
  xcb_intern_atom_reply_t* supported = xcb_intern_atom_reply(connection, supported_cookie, nullptr);
  xcb_intern_atom_reply_t* minimize = xcb_intern_atom_reply(connection, minimize_cookie, nullptr);
  bool named = false;
  if (supported && minimize && supported->atom != XCB_ATOM_NONE &&
      minimize->atom != XCB_ATOM_NONE) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    constexpr uint32_t kMostAtoms = 1024;
    auto* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, root, supported->atom, XCB_ATOM_ATOM, 0, kMostAtoms),
        nullptr);
    if (reply) {
      const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
      const int count = xcb_get_property_value_length(reply) / static_cast<int>(sizeof(xcb_atom_t));
      named = std::find(atoms, atoms + count, minimize->atom) != atoms + count;
    }
    std::free(reply);
  }
  std::free(supported);
  std::free(minimize);
  return named;
}

#else

void MakeShapeEmpty(QWidget*) {}
void SkipTaskbar(QWidget*) {}
void RemoveResizeFunction(QWidget*) {}
bool WriteIcon(QWidget*, std::span<const std::uint32_t>) { return false; }
bool WindowManagerMinimizes() { return false; }

#endif

bool RunsOnXWayland() {
  // Xwayland names its outputs XWAYLAND0, XWAYLAND1 and so on, in every
  // version; its extension of the same name came only later.
  const QList<QScreen*> screens = QGuiApplication::screens();
  return std::any_of(screens.begin(), screens.end(), [](const QScreen* screen) {
    return screen->name().startsWith(QLatin1String("XWAYLAND"));
  });
}

}  // namespace myslemer
