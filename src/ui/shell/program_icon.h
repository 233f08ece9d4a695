// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_SHELL_PROGRAM_ICON_H_
#define MYSLEMER_UI_SHELL_PROGRAM_ICON_H_

class QWidget;

namespace myslemer {

// Gives the top-level `window` the program's icon, at every size compiled in
// (src/ui/CMakeLists.txt). Called whenever the window is about to be shown,
// so that the window manager finds the icon when it first sees the window;
// a window that has it already is left as it is.
void GiveProgramIcon(QWidget* window);

}  // namespace myslemer

#endif  // MYSLEMER_UI_SHELL_PROGRAM_ICON_H_
