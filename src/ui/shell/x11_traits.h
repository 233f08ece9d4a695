// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_SHELL_X11_TRAITS_H_
#define MYSLEMER_UI_SHELL_X11_TRAITS_H_

#include <cstdint>
#include <span>

class QWidget;

namespace myslemer {

// What Qt has no flag for, written straight to the windowing system where it
// is X11, and left alone elsewhere.

// Gives the window an empty bounding and input shape: it is listed by the
// window manager (and so gets a taskbar entry) but shows nothing and takes
// no clicks.
void MakeShapeEmpty(QWidget* window);

// Marks the window to be left out of taskbars and pagers. The window manager
// drops the mark whenever the window is hidden, so it is written before every
// showing.
void SkipTaskbar(QWidget* window);

// Takes the resize function out of the window's Motif hints: some window
// managers offer to resize a window whose smallest and largest size are the
// same, unless they are told it cannot be resized. Qt rewrites the hints
// whenever the window's flags change, so this comes after them, before the
// window is mapped.
void RemoveResizeFunction(QWidget* window);

// Writes `net_wm_icon` (widths, heights and pixels, as the property holds
// them) as the window's icon, in one request. False where the windowing
// system is not X11, which writes nothing.
bool WriteIcon(QWidget* window, std::span<const std::uint32_t> net_wm_icon);

// True when the X server is XWayland: a Wayland compositor shows the
// windows, and it ignores window shapes.
bool RunsOnXWayland();

// True when the window manager minimizes windows: it names the minimize
// action among the hints it supports (_NET_SUPPORTED), which Qt does not
// tell. False where the windowing system is not X11.
bool WindowManagerMinimizes();

}  // namespace myslemer

#endif  // MYSLEMER_UI_SHELL_X11_TRAITS_H_
