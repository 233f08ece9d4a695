// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/windows/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <utility>
#include <vector>

#include "ui/kit/gradient_panel.h"
#include "ui/windows/about_window.h"
#include "ui/windows/question_page.h"
#include "ui/windows/quiz_window.h"
#include "ui/windows/result_page.h"
#include "ui/windows/start_window.h"

namespace myslemer {
namespace {

// The text a control shows on one line: a label's or a button's own text,
// otherwise what its accessibility interface reads; a text wrapped over
// several lines is one sentence.
QString ShownText(QWidget* control) {
  QString text;
  if (auto* label = qobject_cast<QLabel*>(control)) {
    text = label->text();
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    text = button->text();
  } else if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control)) {
    if (QAccessibleTextInterface* text_iface = iface->textInterface()) {
      text = text_iface->text(0, text_iface->characterCount());
    } else {
      text = iface->text(QAccessible::Value);
    }
  }
  return text.simplified();
}

// The texts `area` shows, top to bottom and left to right: its labels,
// text boxes and options; push buttons are controls of their own.
QStringList ShownTexts(const QWidget* area) {
  std::vector<QWidget*> controls;
  for (QWidget* child : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isHidden()) continue;
    if (qobject_cast<QAbstractButton*>(child) && !qobject_cast<QRadioButton*>(child)) continue;
    controls.push_back(child);
  }
  std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
    return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
  });
  QStringList texts;
  for (QWidget* control : controls) {
    const QString text = ShownText(control);
    if (!text.isEmpty()) texts << text;
  }
  return texts;
}

// Texts read one after the other: each ends a sentence, unless it ends in a
// colon and leads into the next.
QString Sentences(const QStringList& texts) {
  QString read;
  for (const QString& text : texts) {
    if (!read.isEmpty()) read += QLatin1Char(' ');
    read += text;
    const QChar last = text.back();
    if (last != QLatin1Char(':') && !last.isPunct()) read += QLatin1Char('.');
  }
  return read;
}

// A page of the quiz window or the about window's client area: a panel named
// by what it shows, after the name it was given (a page's caption).
class PageInterface : public QAccessibleWidget {
 public:
  explicit PageInterface(QWidget* page) : QAccessibleWidget(page, QAccessible::Grouping) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    QStringList texts = ShownTexts(widget());
    if (!widget()->accessibleName().isEmpty()) texts.prepend(widget()->accessibleName());
    return Sentences(texts);
  }
};

// The start window: the program's frame, described by the texts on it.
class FrameInterface : public QAccessibleWidget {
 public:
  explicit FrameInterface(StartWindow* window) : QAccessibleWidget(window, QAccessible::Window) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Description) return QAccessibleWidget::text(t);
    return Sentences(ShownTexts(static_cast<StartWindow*>(widget())->Backdrop()));
  }
};

template <typename T>
bool Is(const QString& key) {
  return key == QLatin1String(T::staticMetaObject.className());
}

QAccessibleInterface* Factory(const QString& key, QObject* object) {
  if (Is<StartWindow>(key)) return new FrameInterface(static_cast<StartWindow*>(object));
  if (Is<QuizWindow>(key) || Is<AboutWindow>(key)) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
  }
  if (Is<QuestionPage>(key) || Is<ResultPage>(key)) {
    return new PageInterface(static_cast<QWidget*>(object));
  }
  if (Is<GradientPanel>(key) && qobject_cast<AboutWindow*>(object->parent())) {
    return new PageInterface(static_cast<QWidget*>(object));
  }
  return nullptr;
}

// Hands what `area` shows, and `area` itself unless it is a window, to
// screen readers as objects they have not met. Qt tells a reader that a
// control is showing when it comes on the screen, but never that it has
// become visible; a reader that met the control while it was hidden (its
// texts and states change as the windows are built and as a pass begins)
// keeps it "not visible" in libatspi's cache for good, and Orca's screen
// review would then neither read nor click it. A new object is read afresh.
// (The window keeps its own: readers follow windows by their object, and
// Orca reads a window's state afresh as it becomes active.)
void Renew(QWidget* area) {
  // With no reader listening there is nothing to renew: no interface is made
  // just to be dropped.
  if (!QAccessible::isActive()) return;
  QWidgetList shown = area->findChildren<QWidget*>();
  if (!area->isWindow()) shown.prepend(area);
  for (QWidget* widget : shown) {
    if (!widget->isVisible()) continue;
    QAccessible::deleteAccessibleInterface(
        QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget)));
  }
}

// Renews what a window shows each time it comes on the screen.
class ShowWatcher : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched == parent()) Renew(static_cast<QWidget*>(watched));
    return false;
  }
};

// The push buttons of `page`, described by the checked option in quotation
// marks, as Russian quotes an answer. Unquoted, Orca would take an option
// that the name holds ("Да" in "Дальше") for part of the name and leave it
// unsaid.
QList<QAbstractButton*> DescribeChoice(const QWidget* page) {
  QString chosen;
  QList<QAbstractButton*> push_buttons;
  for (QAbstractButton* button : page->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
    if (!qobject_cast<QRadioButton*>(button)) {
      push_buttons << button;
    } else if (button->isChecked()) {
      chosen = QString::fromUtf8("«%1»").arg(ShownText(button));
    }
  }
  for (QAbstractButton* button : push_buttons) button->setAccessibleDescription(chosen);
  return push_buttons;
}

}  // namespace

void PresentOnEveryShow(QWidget* window) { window->installEventFilter(new ShowWatcher(window)); }

void PresentChoice(const QWidget* page) {
  for (QAbstractButton* button : DescribeChoice(page)) {
    // A reader reads the description as the button takes the focus. Told
    // of a change while the button keeps the focus, Orca would say nothing
    // (Qt 6.4 sends the change without the new text), and after a click on
    // an option the focus comes back to a button it already holds for
    // focused. So the button is handed over anew, and where it keeps the
    // focus the focus is told again: the reader meets a focused button it
    // has not read, and reads it with the choice.
    Renew(button);
    if (button->hasFocus()) {
      QAccessibleEvent focused(button, QAccessible::Focus);
      QAccessible::updateAccessibility(&focused);
    }
  }
}

void InstallAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(Factory);
}

void PresentPage(QWidget* page) {
  page->setAccessibleName(page->window()->windowTitle());
  DescribeChoice(page);
  // A page that comes on a window already on the screen; the first page
  // comes before its window shows, and is renewed with it.
  if (page->isVisible()) Renew(page);
  // The name reads the page's texts, which may have changed (the result of a
  // new pass) while the name it was given stayed the same.
  QAccessibleEvent renamed(page, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&renamed);
}

}  // namespace myslemer
