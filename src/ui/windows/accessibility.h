// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_WINDOWS_ACCESSIBILITY_H_
#define MYSLEMER_UI_WINDOWS_ACCESSIBILITY_H_

class QWidget;

namespace myslemer {

// What screen readers get beyond Qt's own interfaces for the controls: the
// start window is the program's frame, described by the texts on it; the
// quiz and about windows are dialogs; each page of the quiz window and the
// about window's gradient are panels, named by the texts they show, top to
// bottom (a question page after its window's caption); and the push button
// of a page with options is described by the option now chosen.
//
// Orca, for one, speaks a dialog as it opens, and, when the focus moves,
// every named panel it enters: so it reads each page as it comes on the
// screen, with Дальше and the answer Дальше goes on with, while the focus
// stays on Дальше; and it says Дальше with the new answer after every
// choice. What comes on the screen reaches readers as objects they have not
// met, so that their screen review finds it there. Everything is read from
// the widgets when asked: nothing here holds a text of its own.
//
// Installs the interfaces; once, before the first window is built.
void InstallAccessibility();

// Has screen readers meet what `window` shows afresh each time it comes on
// the screen: once, for each window whose controls may change while hidden.
void PresentOnEveryShow(QWidget* window);

// Tells screen readers that `page` of the quiz window has come on the
// screen, its window's caption already naming it.
void PresentPage(QWidget* page);

// Tells screen readers which option of `page` is checked now; after every
// choice, however it was made.
void PresentChoice(const QWidget* page);

}  // namespace myslemer

#endif  // MYSLEMER_UI_WINDOWS_ACCESSIBILITY_H_
