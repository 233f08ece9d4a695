// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "release_tools.h"

#include <QProcess>
#include <QStandardPaths>

namespace myslemer {

CommandResult RunCommand(const QString& program, const QStringList& arguments, int timeout_ms,
                         const QProcessEnvironment& environment) {
  CommandResult result;
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  if (!process.waitForStarted()) return result;
  result.started = true;
  if (!process.waitForFinished(timeout_ms)) {
    process.kill();
    process.waitForFinished();
    result.output = QString::fromUtf8(process.readAll()) + QStringLiteral("\n(timed out)");
    return result;
  }
  result.output = QString::fromUtf8(process.readAll());
  if (process.exitStatus() == QProcess::NormalExit) result.exit_code = process.exitCode();
  return result;
}

bool HaveCommand(const QString& program) {
  return !QStandardPaths::findExecutable(program).isEmpty();
}

}  // namespace myslemer
