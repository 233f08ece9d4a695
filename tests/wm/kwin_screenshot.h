// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What kwin_wayland shows, read through its screenshot interface
// (org.kde.KWin.ScreenShot2; kwin must run with
// KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1): its Xwayland cannot read the
// root window.
#ifndef MYSLEMER_TESTS_WM_KWIN_SCREENSHOT_H_
#define MYSLEMER_TESTS_WM_KWIN_SCREENSHOT_H_

#include <QImage>
#include <QString>
#include <string>

namespace myslemer::wm_test {

// The screen from (0, 0), `width` x `height`, from the kwin on the session
// bus at `bus_address`; a null image, with the reason in `error` when one
// is given, when kwin does not answer.
QImage CaptureKWinScreen(const QString& bus_address, int width, int height,
                         std::string* error = nullptr);

}  // namespace myslemer::wm_test

#endif  // MYSLEMER_TESTS_WM_KWIN_SCREENSHOT_H_
