// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_SCREEN_READER_READER_EVENTS_H_
#define MYSLEMER_UI_SCREEN_READER_READER_EVENTS_H_

class QWidget;

// Screen-reader events that the platform's accessibility bridge in Qt 6.4
// leaves out. On Linux (reader_events_atspi.cpp) they are sent as the AT-SPI
// bridge sends its own: on its D-Bus connection to the accessibility bus
// (named "a11y"), from the object's path (/org/a11y/atspi/accessible/ and
// its QAccessible::uniqueId), with the bridge's arguments (siiv(so)); each
// does nothing while no reader listens. On Windows (reader_events_windows.cpp)
// UI Automation readers ask for these properties when they meet an object,
// and Qt's providers are its own: nothing is sent.
namespace myslemer::screen_reader {

// Tells readers that `widget` has become visible, or no longer is. The
// bridge says only "showing" as a widget comes on the screen; libatspi keeps
// the "visible" it read when a reader first met the widget, and a control
// met while hidden (a page not yet shown, or one whose texts changed while
// hidden) would stay "not visible" to Orca, whose flat review then neither
// reads nor clicks it.
void SendVisibleChanged(QWidget* widget, bool visible);

// Tells readers `widget`'s new accessible description, with its text as the
// event's data, which is what Orca speaks for the focused object. The bridge
// sends the change with the object itself in the text's place, which Orca
// cannot speak.
void SendDescriptionChanged(QWidget* widget);

}  // namespace myslemer::screen_reader

#endif  // MYSLEMER_UI_SCREEN_READER_READER_EVENTS_H_
