// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/windows/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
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

}  // namespace

// The push buttons are described by the checked option in quotation marks,
// as Russian quotes an answer. Unquoted, Orca would take an option that the
// name holds ("Да" in "Дальше") for part of the name and leave it unsaid.
void PresentChoice(const QWidget* page) {
  QString chosen;
  for (QRadioButton* option : page->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
    if (option->isChecked()) chosen = QString::fromUtf8("«%1»").arg(ShownText(option));
  }
  for (QAbstractButton* button : page->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
    // Orca reads the description when the button takes the focus: as a page
    // comes, and after a click on an option. (A change while the button
    // keeps the focus reaches it from Qt 6.4 without its text, so it says
    // nothing then.)
    if (!qobject_cast<QRadioButton*>(button)) button->setAccessibleDescription(chosen);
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
  PresentChoice(page);
  // Qt tells screen readers of the page it shows or hides, not of the
  // controls on it; a reader that keeps what it learnt (Orca's screen
  // review) would take the controls on the screen for hidden, and those of
  // the page before for shown. So every page and control is told as the
  // window shows it (the first page is presented before the window is on the
  // screen).
  const auto tell = [window = page->window()](QWidget* widget) {
    const bool visible = widget->isVisibleTo(window);
    QAccessibleEvent shown(widget, visible ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&shown);
  };
  for (QWidget* sibling :
       page->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    tell(sibling);
    for (QWidget* control : sibling->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      tell(control);
    }
  }
  // The name reads the page's texts, which may have changed (the result of a
  // new pass) while the name it was given stayed the same.
  QAccessibleEvent renamed(page, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&renamed);
}

}  // namespace myslemer
