// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_SHELL_WINDOW_SYSTEM_H_
#define MYSLEMER_UI_SHELL_WINDOW_SYSTEM_H_

#include <cstdint>
#include <span>

class QWidget;

namespace myslemer {

// What differs between the windowing systems the program runs on and Qt has
// no flag for. One implementation per platform, chosen by the build:
// window_system_x11.cpp (X11, also under XWayland) and
// window_system_windows.cpp.

// Chooses Qt's platform plugin and its options, before the application
// exists; a platform the person names in QT_QPA_PLATFORM is kept. False,
// with the reason on standard error, where there is nothing to show the
// windows on.
bool ChooseWindowSystem();

// Leaves nothing of the window but its taskbar entry: it stays listed by
// the window manager, shows nothing and takes no clicks.
void ReduceToTaskbarEntry(QWidget* window);

// Marks the window to be left out of taskbars and pagers. The window manager
// drops the mark whenever the window is hidden, so it is written before every
// showing.
void SkipTaskbar(QWidget* window);

// Marks the window as a modal dialog of the window it belongs to, which
// window managers may then attach to that window. Qt writes the mark only
// for its own modality, which the program does not use. The window manager
// drops it, like the taskbar mark, whenever the window is hidden, so it is
// written before every showing.
void MarkModal(QWidget* window);

// Takes the resize function out of the window's Motif hints: some window
// managers offer to resize a window whose smallest and largest size are the
// same, unless they are told it cannot be resized. Qt rewrites the hints
// whenever the window's flags change, so this comes after them, before the
// window is mapped.
void RemoveResizeFunction(QWidget* window);

// Writes `net_wm_icon` (widths, heights and pixels, as the X11 property
// holds them) as the window's icon, in one request. False where the
// windowing system is not X11, which writes nothing: Qt gives the icon then.
bool WriteIcon(QWidget* window, std::span<const std::uint32_t> net_wm_icon);

// True when the X server is XWayland: a Wayland compositor shows the
// windows, and it ignores window shapes.
bool RunsOnXWayland();

// True when the window manager is GNOME Shell (mutter inside the shell),
// which gives that name on its _NET_SUPPORTING_WM_CHECK window, on X11 and
// in its Xwayland alike. False where the windowing system is not X11.
bool RunsUnderGnomeShell();

// True when the window manager minimizes windows: it names the minimize
// action among the hints it supports (_NET_SUPPORTED), which Qt does not
// tell. False where the windowing system is not X11.
bool WindowManagerMinimizes();

// Centres the window's outer rectangle on the full primary screen, as the
// windowing system measures it, where the program can; false where only the
// window manager knows the frame (X11), which then places the frame at the
// point the window asks for.
bool CenterWindowRectangle(QWidget* window);

// True where the system itself hides the owned windows as it minimizes their
// owner, and shows them again as it restores it (Windows' own platform). X11
// window managers differ, and there, as on Qt's offscreen platform, the
// program minimizes and restores them.
bool SystemMinimizesOwnedWindows();

}  // namespace myslemer

#endif  // MYSLEMER_UI_SHELL_WINDOW_SYSTEM_H_
