// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_SCREEN_READER_SCREEN_READER_H_
#define MYSLEMER_UI_SCREEN_READER_SCREEN_READER_H_

#include <QAccessible>
#include <QObject>
#include <QStringList>
#include <memory>

class QAbstractButton;
class QMetaObject;
class QWidget;

// What screen readers get beyond Qt's own interfaces for the controls. Qt
// hands every control to them with its role, text and state; this layer adds
// what a person must hear that Qt cannot know: which windows are the
// program's frame and its dialogs, that a page is a panel named by what it
// shows, what the option now chosen is, where the characters of a question
// stand, and the events that Qt 6.4's bridge to AT-SPI leaves out.
//
// It knows no window of the program. The composer tells it which kinds of
// widget are what (Treat), and passes on what the windows say they show
// (Present...); names and descriptions are written from those texts, never
// read back off the screen. Accessible objects are Qt's and live as long as
// their widgets: a reader's cache, or a client that holds an object, keeps
// working. What Qt's bridge leaves out is sent as the bridge would send it
// (reader_events.h).
namespace myslemer::screen_reader {

// What a kind of widget is to a screen reader.
enum class Role {
  kFrame,         // the program's main window
  kDialog,        // a window shown over it
  kPanel,         // a group of controls, named by what it shows
  kLayoutOnly,    // a container of no meaning of its own, not announced
  kQuestionText,  // a QuestionBox: read-only text, read line by line
};

// Widgets of `type`, or of a type derived from it, reach screen readers as
// `role`; where `within` is given, only those whose window is of that type.
// Told before the first such widget is built: Qt asks for a widget's
// interface as soon as the widget exists, and keeps it.
void Treat(const QMetaObject& type, Role role, const QMetaObject* within = nullptr);

// For as long as the returned object lives, readers learn of every widget
// that the program shows or hides that it has become visible or no longer is
// (Qt 6.4's bridge tells them only that it is "showing"). Destroy it before
// the widgets: a widget being destroyed hides itself, and must not be asked
// for its interface any more.
std::unique_ptr<QObject> ReportVisibility();

// Texts read one after the other, as sentences: each ends with a full stop
// unless it ends in a colon, and leads into the next, or in a punctuation
// mark of its own.
QString Sentences(const QStringList& texts);

// Describes `window`, the program's frame, by the texts it shows.
void DescribeFrame(QWidget* window, const QStringList& texts);

// Names `panel` by the texts it shows, top to bottom.
void NamePanel(QWidget* panel, const QStringList& texts);

// The option chosen is `option`, and `button` goes on with it: the button is
// described by the option, which a reader reads as the button takes the
// focus.
void DescribeChoice(QAbstractButton* button, const QString& option);

// The person chose `option`, and `button` goes on with it: as
// DescribeChoice, and a reader that has the button in focus already hears
// the choice. Told before the focus moves on to the button: a reader whose
// focus is elsewhere hears it as the button takes the focus.
void PresentChoice(QAbstractButton* button, const QString& option);

}  // namespace myslemer::screen_reader

#endif  // MYSLEMER_UI_SCREEN_READER_SCREEN_READER_H_
