// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/screen_reader/reader_events.h"

namespace myslemer::screen_reader {

// UI Automation readers (Narrator, NVDA) read whether an object is on the
// screen, and its help text (the description), from Qt's provider each time
// they come to it; Qt raises the focus and name changes itself. No event
// here could be raised from outside Qt's providers.
void SendVisibleChanged(QWidget* /*widget*/, bool /*visible*/) {}
void SendDescriptionChanged(QWidget* /*widget*/) {}

}  // namespace myslemer::screen_reader
