// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/offscreen_screen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace myslemer {

void ChooseOffscreenScreen(const QTemporaryDir& config_dir, const char* screen_name) {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
#ifdef Q_OS_WIN
  // Qt splits the platform's options at every colon, a drive's included:
  // on Windows the description goes into a folder of the working directory,
  // named by a relative path.
  static const QTemporaryDir local_dir(QStringLiteral("offscreen-screen-XXXXXX"));
  const QString config =
      QDir::current().relativeFilePath(local_dir.filePath(QStringLiteral("screen.json")));
  static_cast<void>(config_dir);
#else
  const QString config = config_dir.filePath(QStringLiteral("screen.json"));
#endif
  QFile file(config);
  if (file.open(QIODevice::WriteOnly)) {
    file.write(QStringLiteral(R"({"windowFrameMargins": false, "screens": [{"name": "%1", "x": 0,
      "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96,
      "dpr": 1.0}]})")
                   .arg(QLatin1String(screen_name))
                   .toUtf8());
  }
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
}

}  // namespace myslemer
