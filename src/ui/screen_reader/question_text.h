// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_SCREEN_READER_QUESTION_TEXT_H_
#define MYSLEMER_UI_SCREEN_READER_QUESTION_TEXT_H_

class QAccessibleInterface;
class QWidget;

namespace myslemer::screen_reader {

// What a screen reader gets for a question box (a QuestionBox): read-only
// multi-line text under the box's accessible name, its text as Value, and
// Qt's text interface, which Qt's label offers only for editable text: the
// text, its selection, and where each character stands on the screen, so
// that a reader's review reads the question line by line as it is shown.
QAccessibleInterface* NewQuestionTextInterface(QWidget* box);

}  // namespace myslemer::screen_reader

#endif  // MYSLEMER_UI_SCREEN_READER_QUESTION_TEXT_H_
