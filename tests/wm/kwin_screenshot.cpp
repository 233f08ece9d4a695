// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kwin_screenshot.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusUnixFileDescriptor>
#include <QVariantMap>
#include <array>
#include <chrono>

#include "x_tools.h"

namespace myslemer::wm_test {

QImage CaptureKWinScreen(const QString& bus_address, int width, int height, std::string* error) {
  // kwin answers with the size and format of the pixels and writes them
  // into a pipe.
  std::array<int, 2> pipe_ends{};
  if (::pipe2(pipe_ends.data(), O_CLOEXEC) != 0) return {};
  QDBusConnection bus = QDBusConnection::connectToBus(bus_address, "kwin-screenshot");
  QDBusMessage call = QDBusMessage::createMethodCall("org.kde.KWin", "/org/kde/KWin/ScreenShot2",
                                                     "org.kde.KWin.ScreenShot2", "CaptureArea");
  call << 0 << 0 << static_cast<uint>(width) << static_cast<uint>(height) << QVariantMap{}
       << QVariant::fromValue(QDBusUnixFileDescriptor(pipe_ends[1]));
  const QDBusPendingCall pending = bus.asyncCall(call, static_cast<int>(kWaitTimeout.count()));
  ::close(pipe_ends[1]);
  // The call keeps a copy of the write end open in this process, so the
  // pipe never ends: the pixels are read until there are as many as the
  // answer announces.
  QVariantMap results;
  qsizetype expected = -1;
  QByteArray pixels;
  std::array<char, 65536> chunk{};
  pollfd readable{pipe_ends[0], POLLIN, 0};
  const auto deadline = std::chrono::steady_clock::now() + kWaitTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (expected < 0 && pending.isFinished()) {
      const QDBusMessage reply = pending.reply();
      if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        if (error) *error = "kwin's CaptureArea: " + reply.errorMessage().toStdString();
        break;
      }
      results = qdbus_cast<QVariantMap>(reply.arguments().front());
      expected = qsizetype{results.value("stride").toInt()} * results.value("height").toInt();
    }
    if (expected >= 0 && pixels.size() >= expected) break;
    if (::poll(&readable, 1, static_cast<int>(kPollInterval.count())) <= 0) continue;
    const ssize_t got = ::read(pipe_ends[0], chunk.data(), chunk.size());
    if (got <= 0) break;
    pixels.append(chunk.data(), static_cast<qsizetype>(got));
  }
  ::close(pipe_ends[0]);
  if (expected <= 0 || pixels.size() < expected) return {};
  return QImage(reinterpret_cast<const uchar*>(pixels.constData()), results.value("width").toInt(),
                results.value("height").toInt(), results.value("stride").toInt(),
                static_cast<QImage::Format>(results.value("format").toInt()))
      .convertToFormat(QImage::Format_RGB32);
}

}  // namespace myslemer::wm_test
