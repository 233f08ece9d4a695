// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Debian package `make package` builds (cmake/Packaging.cmake), read back
// with dpkg-deb: what it installs and what it asks apt to install first. The
// test's fixture (tests/release/CMakeLists.txt) builds it with CPack.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "release_tools.h"

namespace myslemer {
namespace {

const QString kPackage = QStringLiteral(MYSLEMER_PACKAGE_FILE);
const QString kAppId = QStringLiteral(MYSLEMER_APP_ID);

class DebianPackage : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFileInfo::exists(kPackage)) << kPackage.toStdString() << " was not built";
  }

  static QString Field(const QString& name) {
    const CommandResult result =
        RunCommand(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), kPackage, name});
    EXPECT_EQ(result.exit_code, 0) << result.output.toStdString();
    return result.output.trimmed();
  }

  // The package's files: "mode owner path" per line, paths without "./".
  static QStringList Contents() {
    const CommandResult result =
        RunCommand(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), kPackage});
    EXPECT_EQ(result.exit_code, 0) << result.output.toStdString();
    QStringList entries;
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
};

TEST_F(DebianPackage, InstallsTheProgramAndItsDesktopFiles) {
  const QStringList contents = Contents();
  ASSERT_FALSE(contents.isEmpty());
  const std::vector<QString> files = {
      QStringLiteral("-rwxr-xr-x root/root usr/bin/myslemer"),
      QStringLiteral("-rw-r--r-- root/root usr/share/applications/") + kAppId +
          QStringLiteral(".desktop"),
      QStringLiteral("-rw-r--r-- root/root usr/share/metainfo/") + kAppId +
          QStringLiteral(".metainfo.xml"),
      QStringLiteral("-rw-r--r-- root/root usr/share/icons/hicolor/scalable/apps/") + kAppId +
          QStringLiteral(".svg"),
      QStringLiteral("-rw-r--r-- root/root usr/share/icons/hicolor/48x48/apps/") + kAppId +
          QStringLiteral(".png"),
  };
  for (const QString& file : files) {
    EXPECT_TRUE(contents.contains(file)) << file.toStdString() << "\nin:\n"
                                         << contents.join(QLatin1Char('\n')).toStdString();
  }
  // Nothing else: no headers, libraries or test programs.
  static const QRegularExpression kAllowed(
      QStringLiteral("^(usr/(bin/(myslemer)?|share/((applications|metainfo|icons)/.*)?)?)?$"));
  for (const QString& entry : contents) {
    const QString path = entry.section(QLatin1Char(' '), 2);
    EXPECT_TRUE(kAllowed.match(path).hasMatch()) << "unexpected " << path.toStdString();
  }
}

TEST_F(DebianPackage, DependsOnWhatTheBinaryLinksAndWhatItLoads) {
  const QString depends = Field(QStringLiteral("Depends"));
  struct Case {
    const char* package;
    bool versioned;
  };
  const std::vector<Case> cases = {
      // Computed by dpkg-shlibdeps from the binary, with the least version
      // where the library's package states one.
      {"libqt6widgets6", true},
      {"libqt6gui6", true},
      {"libqt6core6", true},
      {"libstdc++6", true},
      {"libc6", true},
      {"libxcb1", false},
      {"libxcb-shape0", false},
      // Named by hand: what no linker sees.
      {"fonts-liberation", false},
      {"qt6-qpa-plugins", false},
  };
  for (const Case& c : cases) {
    const QString version = c.versioned ? QStringLiteral(" \\(>= [^)]+\\)") : QString();
    EXPECT_TRUE(depends.contains(QRegularExpression(
        QStringLiteral("(^|, )") + QRegularExpression::escape(QLatin1String(c.package)) + version +
        QStringLiteral("(,|$)"))))
        << c.package << " in: " << depends.toStdString();
  }
}

TEST_F(DebianPackage, DescribesItself) {
  EXPECT_EQ(Field(QStringLiteral("Package")), QStringLiteral("myslemer"));
  EXPECT_EQ(Field(QStringLiteral("Version")), QStringLiteral(MYSLEMER_VERSION));
  const CommandResult architecture =
      RunCommand(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")});
  EXPECT_EQ(Field(QStringLiteral("Architecture")), architecture.output.trimmed());
  EXPECT_EQ(Field(QStringLiteral("Section")), QStringLiteral("games"));
  EXPECT_TRUE(Field(QStringLiteral("Maintainer"))
                  .contains(QRegularExpression(QStringLiteral("^[^<>]+ <[^@<>]+@[^@<>]+>$"))))
      << "name <address>";
  // A one-line summary, then an indented long description.
  const QStringList description = Field(QStringLiteral("Description")).split(QLatin1Char('\n'));
  ASSERT_GE(description.size(), 2);
  EXPECT_FALSE(description[0].trimmed().isEmpty());
  for (qsizetype i = 1; i < description.size(); ++i) {
    EXPECT_TRUE(description[i].startsWith(QLatin1Char(' '))) << description[i].toStdString();
    EXPECT_LT(description[i].size(), 80)
        << "too long for dpkg's display: " << description[i].toStdString();
  }
}

}  // namespace
}  // namespace myslemer
