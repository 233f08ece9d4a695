// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QWidget>

#include "ui/screen_reader/reader_events.h"

namespace myslemer::screen_reader {
namespace {

// An AT-SPI object event of `member` (StateChanged, PropertyChange) and
// `kind` from `widget`'s object, with `detail` and `data`, and the
// application's own object last, as the bridge writes its events.
void SendObjectEvent(QWidget* widget, const QString& member, const QString& kind, int detail,
                     const QVariant& data) {
  if (!QAccessible::isActive()) return;
  // The bridge's connection, shared by name: readers know the program's
  // objects by this connection's bus name.
  QDBusConnection bus(QStringLiteral("a11y"));
  if (!bus.isConnected()) return;
  const QAccessible::Id id = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget));
  QDBusArgument application;
  application.beginStructure();
  application << bus.baseService()
              << QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"));
  application.endStructure();
  QDBusMessage event = QDBusMessage::createSignal(
      QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(id),
      QStringLiteral("org.a11y.atspi.Event.Object"), member);
  event << kind << detail << 0 << QVariant::fromValue(QDBusVariant(data))
        << QVariant::fromValue(application);
  bus.send(event);
}

}  // namespace

void SendVisibleChanged(QWidget* widget, bool visible) {
  SendObjectEvent(widget, QStringLiteral("StateChanged"), QStringLiteral("visible"),
                  visible ? 1 : 0, 0);
}

void SendDescriptionChanged(QWidget* widget) {
  SendObjectEvent(widget, QStringLiteral("PropertyChange"),
                  QStringLiteral("accessible-description"), 0, widget->accessibleDescription());
}

}  // namespace myslemer::screen_reader
