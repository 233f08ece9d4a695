// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// `make check` builds the target check_tests and then runs the tests with
// its labels. On a fresh clone nothing else has been built, so every program
// those tests run must be one that check_tests builds. Judged without
// building anything: ctest lists the selected tests with their commands, and
// ninja's build graph says what check_tests builds in any tree, clean or not.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <string>

#include "release_tools.h"

namespace myslemer {
namespace {

const QString kBinaryDir = QStringLiteral(MYSLEMER_BINARY_DIR);

// The tests ctest selects with `arguments`, as ctest lists them.
QJsonArray ListTests(const QStringList& arguments) {
  const CommandResult listed =
      RunCommand(QStringLiteral(MYSLEMER_CTEST),
                 QStringList{"--test-dir", kBinaryDir, "-N", "--show-only=json-v1"} + arguments);
  EXPECT_EQ(listed.exit_code, 0) << listed.output.toStdString();
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(listed.output.toUtf8(), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << listed.output.toStdString();
  return document.object().value("tests").toArray();
}

// Every file the build of `target` makes or reads, named as ninja names them
// (relative to the build tree when inside it): `ninja -t query` answers each
// target's inputs, explicit, implicit ("| ") and order-only ("|| ").
QSet<QString> BuiltFor(const QString& target) {
  QSet<QString> reached{target};
  QStringList pending{target};
  while (!pending.isEmpty()) {
    const CommandResult query = RunCommand(QStringLiteral(MYSLEMER_NINJA),
                                           QStringList{"-C", kBinaryDir, "-t", "query"} + pending);
    EXPECT_EQ(query.exit_code, 0) << query.output.toStdString();
    if (query.exit_code != 0) return reached;
    pending.clear();
    bool in_inputs = false;
    for (const QString& line : query.output.split('\n')) {
      if (!line.startsWith(' ')) continue;  // a target's name
      if (line.startsWith(QStringLiteral("  ")) && !line.startsWith(QStringLiteral("    "))) {
        in_inputs = line.startsWith(QStringLiteral("  input:"));
        continue;
      }
      if (!in_inputs) continue;
      QString input = line.trimmed();
      if (input.startsWith(QStringLiteral("|| "))) input = input.mid(3);
      if (input.startsWith(QStringLiteral("| "))) input = input.mid(2);
      if (!reached.contains(input)) {
        reached.insert(input);
        pending.append(input);
      }
    }
  }
  return reached;
}

TEST(QuickCheck, BuildsEveryProgramItsTestsRun) {
  if (QStringLiteral(MYSLEMER_GENERATOR) != QStringLiteral("Ninja")) {
    GTEST_SKIP() << "the build graph is read from Ninja; this tree was generated for "
                 << MYSLEMER_GENERATOR;
  }
  // A program not built yet has its tests listed as one placeholder without
  // labels: its tests could carry the check's labels unseen.
  for (const QJsonValue test : ListTests({})) {
    const QString name = test.toObject().value("name").toString();
    EXPECT_FALSE(name.endsWith(QStringLiteral("_NOT_BUILT")))
        << name.toStdString() << ": its program's tests are not discovered yet; build the "
        << "whole tree first";
  }

  const QJsonArray selected =
      ListTests({"-L", MYSLEMER_CHECK_LABELS, "-LE", MYSLEMER_CHECK_SKIPPED_LABELS});
  ASSERT_FALSE(selected.isEmpty()) << "the check selects no test";
  const QSet<QString> built = BuiltFor(QStringLiteral("check_tests"));
  const QDir binary_dir(kBinaryDir);
  // Each file of the build tree a test names on its command line (its
  // program, or the program a wrapper such as xvfb-run starts), with the
  // first test that names it.
  std::map<QString, std::string> needed;
  for (const QJsonValue test : selected) {
    const QJsonObject object = test.toObject();
    for (const QJsonValue word : object.value("command").toArray()) {
      const QString path = binary_dir.relativeFilePath(word.toString());
      if (!QDir::isAbsolutePath(word.toString()) || path.startsWith(QStringLiteral(".."))) {
        continue;
      }
      needed.emplace(path, object.value("name").toString().toStdString());
    }
  }
  EXPECT_FALSE(needed.empty()) << "no selected test runs a program of the build";
  for (const auto& [path, test] : needed) {
    EXPECT_TRUE(built.contains(path))
        << test << " runs " << path.toStdString() << ", which check_tests does not build";
  }
}

}  // namespace
}  // namespace myslemer
