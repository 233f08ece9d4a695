// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "release_tools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace myslemer {

CommandResult RunCommand(const QString& program, const QStringList& arguments, int timeout_ms,
                         const QProcessEnvironment& environment) {
  CommandResult result;
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  // A program that cannot start leaves `started` false, `exit_code` at -1 and the output empty.
  if (!process.waitForStarted()) return result;
  result.started = true;
  // On a timeout the process is killed and reaped, and `exit_code` stays -1 so callers that
  // compare it with 0 see a failure; what was printed so far is kept, with a marker.
  if (!process.waitForFinished(timeout_ms)) {
    process.kill();
    process.waitForFinished();
    result.output = QString::fromUtf8(process.readAll()) + QStringLiteral("\n(timed out)");
    return result;
  }
  result.output = QString::fromUtf8(process.readAll());
  // A crash also leaves `exit_code` at -1, so only a normal exit reports the program's own code.
  if (process.exitStatus() == QProcess::NormalExit) result.exit_code = process.exitCode();
  return result;
}

bool HaveCommand(const QString& program) {
  return !QStandardPaths::findExecutable(program).isEmpty();
}

QStringList PackageContents(const QString& package_file) {
  const CommandResult result =
      RunCommand(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), package_file});
  QStringList entries;
  // A failing dpkg-deb yields an empty list rather than partial entries.
  if (result.exit_code != 0) return entries;
  // Captures the mode, the owner field and the path after "./", skipping the size and time fields
  // in between; lines that do not match, such as one whose path holds a space, are dropped.
  static const QRegularExpression kLine(QStringLiteral("^(\\S+) (\\S+) .* \\./(\\S*)$"));
  for (const QString& line : result.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QRegularExpressionMatch match = kLine.match(line);
    if (match.hasMatch()) {
      entries << match.captured(1) + QLatin1Char(' ') + match.captured(2) + QLatin1Char(' ') +
                     match.captured(3);
    }
  }
  return entries;
}

}  // namespace myslemer
