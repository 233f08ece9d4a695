// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/screen_reader/screen_reader.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <vector>

#include "ui/screen_reader/question_text.h"
#include "ui/screen_reader/reader_events.h"

namespace myslemer::screen_reader {
namespace {

struct Rule {
  const QMetaObject* type;
  Role role;
  const QMetaObject* within;
};

// The rules, in the order they were told; the first that fits a widget
// decides. One list for the process, as Qt's list of factories is.
std::vector<Rule>& Rules() {
  static std::vector<Rule> rules;
  return rules;
}

QAccessibleInterface* InterfaceFor(QWidget* widget, Role role) {
  switch (role) {
    case Role::kFrame:
      return new QAccessibleWidget(widget, QAccessible::Window);
    case Role::kDialog:
      return new QAccessibleWidget(widget, QAccessible::Dialog);
    case Role::kPanel:
      return new QAccessibleWidget(widget, QAccessible::Grouping);
    case Role::kLayoutOnly:
      return new QAccessibleWidget(widget, QAccessible::Client);
    case Role::kQuestionText:
      return NewQuestionTextInterface(widget);
  }
  return nullptr;
}

// Qt asks each factory with the names of the object's classes, most derived
// first, until one answers; the rules go by the object itself.
QAccessibleInterface* Factory(const QString& /*class_name*/, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  for (const Rule& rule : Rules()) {
    if (!widget->metaObject()->inherits(rule.type)) continue;
    if (rule.within && !widget->window()->metaObject()->inherits(rule.within)) continue;
    return InterfaceFor(widget, rule.role);
  }
  return nullptr;
}

// Tells readers of each show and hide the program makes, as Qt tells them
// of the same with ObjectShow and ObjectHide; not of the window system's own
// (a window mapped again after a minimize).
class VisibilityReporter final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && !event->spontaneous() &&
        watched->isWidgetType() && QAccessible::isActive()) {
      auto* widget = static_cast<QWidget*>(watched);
      // Qt's tool tips are not shown to readers as objects of their own.
      if (widget->windowType() != Qt::ToolTip) {
        SendVisibleChanged(widget, type == QEvent::Show);
      }
    }
    return false;
  }
};

}  // namespace

std::unique_ptr<QObject> ReportVisibility() {
  auto reporter = std::make_unique<VisibilityReporter>();
  // An event filter that is destroyed leaves the application by itself.
  qApp->installEventFilter(reporter.get());
  return reporter;
}

void Treat(const QMetaObject& type, Role role, const QMetaObject* within) {
  static const bool kInstalled = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  Q_UNUSED(kInstalled);
  for (const Rule& rule : Rules()) {
    if (rule.type == &type && rule.within == within) return;
  }
  Rules().push_back({&type, role, within});
}

QString Sentences(const QStringList& texts) {
  QString read;
  for (const QString& each : texts) {
    const QString text = each.simplified();
    if (text.isEmpty()) continue;
    if (!read.isEmpty()) read += QLatin1Char(' ');
    read += text;
    const QChar last = text.back();
    if (last != QLatin1Char(':') && !last.isPunct()) read += QLatin1Char('.');
  }
  return read;
}

void DescribeFrame(QWidget* window, const QStringList& texts) {
  window->setAccessibleDescription(Sentences(texts));
}

void NamePanel(QWidget* panel, const QStringList& texts) {
  panel->setAccessibleName(Sentences(texts));
}

void DescribeChoice(QAbstractButton* button, const QString& option) {
  // In quotation marks, as Russian quotes an answer. Unquoted, Orca would
  // take an option that the button's name holds ("Да" in "Дальше") for part
  // of the name and leave it unsaid.
  const QString description = QString::fromUtf8("«%1»").arg(option);
  if (button->accessibleDescription() != description) button->setAccessibleDescription(description);
}

void PresentChoice(QAbstractButton* button, const QString& option) {
  DescribeChoice(button, option);
  // Orca speaks the text this event carries where the button is its focus
  // (a choice made while the button keeps the focus, by an assistive
  // technology's Toggle or by a click of Orca's own review), the option
  // already chosen too; elsewhere it ignores it, and reads the description
  // as the button takes the focus.
  SendDescriptionChanged(button);
}

}  // namespace myslemer::screen_reader
