// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/offscreen_screen.h"

#include <QFile>
#include <QTemporaryDir>

namespace myslemer {

void ChooseOffscreenScreen(const QTemporaryDir& config_dir, const char* screen_name) {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
  const QString config = config_dir.filePath(QStringLiteral("screen.json"));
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
