// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_TESTS_SUPPORT_OFFSCREEN_SCREEN_H_
#define MYSLEMER_TESTS_SUPPORT_OFFSCREEN_SCREEN_H_

class QTemporaryDir;

namespace myslemer {

// Chooses Qt's offscreen platform with one 1024 x 768 screen at 96 dpi, the
// widget tests' screen, unless the environment chose a platform already.
// Call before the QApplication is built; the screen's description is written
// into `config_dir`, which must outlive that. The screen is called
// `screen_name` (XWayland names its outputs XWAYLAND0 and so on).
void ChooseOffscreenScreen(const QTemporaryDir& config_dir, const char* screen_name = "S");

}  // namespace myslemer

#endif  // MYSLEMER_TESTS_SUPPORT_OFFSCREEN_SCREEN_H_
