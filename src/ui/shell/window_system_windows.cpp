// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <windows.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>

#include "ui/shell/window_system.h"

namespace myslemer {
namespace {

// Qt's own Windows platform, rather than its offscreen one (the widget
// tests'), under which the windows have no native side.
bool OnWindowsPlatform() { return QGuiApplication::platformName() == QLatin1String("windows"); }

}  // namespace

bool ChooseWindowSystem() {
  if (std::getenv("QT_QPA_PLATFORM")) return true;
  // FreeType draws the program's faces, as on Linux: the system's own
  // engines (GDI, DirectWrite) follow the person's ClearType settings,
  // which would change the texts' pixels. The frames stay light whatever
  // the system's mode: the windows' own colours are fixed.
  qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype:darkmode=0");
  return true;
}

void ReduceToTaskbarEntry(QWidget* window) {
  // A layered window, fully transparent, which lets every click through to
  // what lies below; its taskbar button stays.
  window->setWindowFlag(Qt::WindowTransparentForInput);
  window->setWindowOpacity(0.0);
  if (!OnWindowsPlatform()) return;
  // The button's system menu offers Minimize and Close: Qt leaves the
  // system menu of a frameless window as Windows makes it.
  const HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window->winId()), FALSE);
  if (!menu) return;
  for (const UINT command : {SC_SIZE, SC_MOVE, SC_MAXIMIZE})
    DeleteMenu(menu, command, MF_BYCOMMAND);
  EnableMenuItem(menu, SC_RESTORE, MF_BYCOMMAND | MF_GRAYED);
}

// Windows lists only windows that no other owns, and the program's windows
// are owned by the taskbar entry: there is no mark to write.
void SkipTaskbar(QWidget* /*window*/) {}

// Windows attaches no window to its owner.
void MarkModal(QWidget* /*window*/) {}

// Qt gives a window of fixed size no maximize box here, and answers the
// hit tests of its sizing frame as a plain border's (no sizing cursor):
// there are no Motif hints to correct.
void RemoveResizeFunction(QWidget* /*window*/) {}

bool WriteIcon(QWidget* /*window*/, std::span<const std::uint32_t> /*net_wm_icon*/) {
  return false;
}

bool RunsOnXWayland() { return false; }

bool RunsUnderGnomeShell() { return false; }

bool WindowManagerMinimizes() { return true; }

bool CenterWindowRectangle(QWidget* window) {
  if (!OnWindowsPlatform()) return false;
  // Qt places a window so that its visible frame starts at the point asked
  // for, leaving out the invisible sizing margins Windows 10 adds around
  // it: the window rectangle itself is placed here, once the native window
  // knows its frame.
  const auto handle = reinterpret_cast<HWND>(window->winId());
  RECT outer{};
  if (!GetWindowRect(handle, &outer)) return false;
  const auto floor_half = [](int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); };
  const int x = floor_half(GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left));
  const int y = floor_half(GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top));
  return SetWindowPos(handle, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool SystemMinimizesOwnedWindows() { return OnWindowsPlatform(); }

}  // namespace myslemer
