// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_TESTS_RELEASE_RELEASE_TOOLS_H_
#define MYSLEMER_TESTS_RELEASE_RELEASE_TOOLS_H_

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace myslemer {

// What a finished command left behind. `started` is false when the program
// could not be run at all (not installed); `exit_code` is then -1.
struct CommandResult {
  bool started = false;
  int exit_code = -1;
  QString output;  // standard output and standard error, interleaved
};

// Runs `program` with `arguments` and waits up to `timeout_ms` for it.
CommandResult RunCommand(
    const QString& program, const QStringList& arguments, int timeout_ms = 60000,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// True when `program` is found on the PATH.
bool HaveCommand(const QString& program);

// The entries of a Debian package as `dpkg-deb -c` lists them, one a line:
// "mode owner path", the path without its leading "./" (a folder's ending in
// "/"). Empty when dpkg-deb cannot read the package.
QStringList PackageContents(const QString& package_file);

}  // namespace myslemer

#endif  // MYSLEMER_TESTS_RELEASE_RELEASE_TOOLS_H_
