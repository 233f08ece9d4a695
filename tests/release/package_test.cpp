// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Debian package `make package` builds (cmake/Packaging.cmake), read back
// with dpkg-deb: what it installs and what it asks apt to install first, its
// manual page, copyright file and changelog, and lintian's verdict on it. The
// test's fixture (tests/release/CMakeLists.txt) builds it with CPack.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "release_tools.h"

namespace myslemer {
namespace {

const QString kPackage = QStringLiteral(MYSLEMER_PACKAGE_FILE);
const QString kAppId = QStringLiteral(MYSLEMER_APP_ID);

class DebianPackage : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    unpacked_ = std::make_unique<QTemporaryDir>();
    unpacking_ =
        RunCommand(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), kPackage, unpacked_->path()});
  }

  static void TearDownTestSuite() { unpacked_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(QFileInfo::exists(kPackage)) << kPackage.toStdString() << " was not built";
    ASSERT_EQ(unpacking_.exit_code, 0) << unpacking_.output.toStdString();
  }

  // A file of the package, unpacked; `path` as installed, without the "/".
  static QString Unpacked(const QString& path) { return unpacked_->filePath(path); }

  // What a command prints, or a failure when it fails. The tools are in
  // scripts/install-deps.sh's test packages.
  static QString Output(
      const QString& program, const QStringList& arguments,
      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    if (!HaveCommand(program)) {
      ADD_FAILURE() << program.toStdString()
                    << " is missing (scripts/install-deps.sh test installs it)";
      return {};
    }
    const CommandResult result = RunCommand(program, arguments, 120000, environment);
    EXPECT_EQ(result.exit_code, 0)
        << program.toStdString() << " " << arguments.join(QLatin1Char(' ')).toStdString() << ":\n"
        << result.output.toStdString();
    return result.output;
  }

  static QString Field(const QString& name) {
    const CommandResult result =
        RunCommand(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), kPackage, name});
    EXPECT_EQ(result.exit_code, 0) << result.output.toStdString();
    return result.output.trimmed();
  }

  static inline std::unique_ptr<QTemporaryDir> unpacked_;
  static inline CommandResult unpacking_;
};

TEST_F(DebianPackage, InstallsTheProgramAndItsDesktopFiles) {
  const QStringList contents = PackageContents(kPackage);
  ASSERT_FALSE(contents.isEmpty());
  const std::vector<QString> files = {
      // Debian's policy puts the programs of games in /usr/games.
      QStringLiteral("-rwxr-xr-x root/root usr/games/myslemer"),
      QStringLiteral("-rw-r--r-- root/root usr/share/man/man6/myslemer.6.gz"),
      QStringLiteral("-rw-r--r-- root/root usr/share/doc/myslemer/copyright"),
      QStringLiteral("-rw-r--r-- root/root usr/share/doc/myslemer/changelog.gz"),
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
  // Nothing else: no headers, libraries or test programs, and no folder
  // without a file of these below it.
  static const QRegularExpression kAllowed(QStringLiteral(
      "^usr/(games/myslemer|share/(applications|metainfo|icons)/.+|"
      "share/man/man6/myslemer\\.6\\.gz|share/doc/myslemer/(copyright|changelog\\.gz))$"));
  QStringList files_in_package;
  for (const QString& entry : contents) {
    if (!entry.startsWith(QLatin1Char('d'))) files_in_package << entry.section(QLatin1Char(' '), 2);
  }
  for (const QString& file : files_in_package) {
    EXPECT_TRUE(kAllowed.match(file).hasMatch()) << "unexpected " << file.toStdString();
  }
  for (const QString& entry : contents) {
    const QString path = entry.section(QLatin1Char(' '), 2);
    if (!entry.startsWith(QLatin1Char('d')) || path.isEmpty()) continue;
    EXPECT_TRUE(std::any_of(files_in_package.begin(), files_in_package.end(),
                            [&](const QString& file) { return file.startsWith(path); }))
        << "an empty folder: " << path.toStdString();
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
      {"libfontconfig1", true},
      // Named by hand: what no linker sees.
      {"qt6-qpa-plugins", false},
  };
  for (const Case& c : cases) {
    const QString version = c.versioned ? QStringLiteral(" \\(>= [^)]+\\)") : QString();
    EXPECT_TRUE(depends.contains(QRegularExpression(
        QStringLiteral("(^|, )") + QRegularExpression::escape(QLatin1String(c.package)) + version +
        QStringLiteral("(,|$)"))))
        << c.package << " in: " << depends.toStdString();
  }
  // The program carries its faces: no font package is needed.
  EXPECT_FALSE(depends.contains(QStringLiteral("fonts-"))) << depends.toStdString();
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

TEST_F(DebianPackage, LintianFindsNoErrorsOrWarnings) {
  // --fail-on: lintian's exit status; the tags are printed, informational
  // ones (-I) too, for the reader of a failure.
  const QString report =
      Output(QStringLiteral("lintian"),
             {QStringLiteral("--fail-on"), QStringLiteral("error,warning"), QStringLiteral("-I"),
              QStringLiteral("--tag-display-limit"), QStringLiteral("0"), kPackage});
  EXPECT_FALSE(report.contains(
      QRegularExpression(QStringLiteral("^[EW]: "), QRegularExpression::MultilineOption)))
      << report.toStdString();
}

TEST_F(DebianPackage, ManualPageRendersWithoutWarnings) {
  const QString page = Unpacked(QStringLiteral("usr/share/man/man6/myslemer.6.gz"));
  ASSERT_TRUE(QFileInfo::exists(page));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
  environment.remove(QStringLiteral("MAN_KEEP_FORMATTING"));
  ASSERT_TRUE(HaveCommand(QStringLiteral("man")))
      << "man is missing (scripts/install-deps.sh test installs it)";
  // groff's warnings as lintian asks for them, on standard error with the
  // typeset page thrown away: none.
  const QString warnings = Output(
      QStringLiteral("sh"),
      {QStringLiteral("-c"), QStringLiteral("exec man \"$@\" >/dev/null"), QStringLiteral("man"),
       QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"),
       QStringLiteral("-l"), QStringLiteral("-Tutf8"), QStringLiteral("-Z"), page},
      environment);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.toStdString();

  const QString text = Output(
      QStringLiteral("man"),
      {QStringLiteral("-P"), QStringLiteral("cat"), QStringLiteral("-l"), page}, environment);
  // What a reader looks it up for, under the headings man pages use.
  const std::vector<QString> expected = {
      QStringLiteral("MYSLEMER(6)"),
      QStringLiteral("myslemer - joke quiz"),
      QStringLiteral("SYNOPSIS"),
      QStringLiteral("takes no options"),
      QStringLiteral("ENVIRONMENT"),
      QStringLiteral("DISPLAY"),
      QStringLiteral("QT_QPA_PLATFORM"),
      QStringLiteral("QT_SCALE_FACTOR"),
      QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"),
      QStringLiteral("EXIT STATUS"),
      QStringLiteral("myslemer " MYSLEMER_VERSION),
  };
  for (const QString& line : expected) {
    EXPECT_TRUE(text.contains(line)) << line.toStdString() << " is not in:\n" << text.toStdString();
  }
}

TEST_F(DebianPackage, CopyrightIsMachineReadableAndNamesTheLicence) {
  QFile file(Unpacked(QStringLiteral("usr/share/doc/myslemer/copyright")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString copyright = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(copyright.startsWith(QStringLiteral(
      "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
  // Every file under the program's licence unless a later stanza says
  // otherwise, with the licence's text where Debian keeps it.
  EXPECT_TRUE(copyright.contains(QRegularExpression(
      QStringLiteral("\\nFiles: \\*\\nCopyright: [^\\n]+\\nLicense: GPL-3\\.0-or-later\\n"))))
      << copyright.toStdString();
  EXPECT_TRUE(copyright.contains(QStringLiteral("/usr/share/common-licenses/GPL-3")));
  // The faces compiled into the program, under their own licences.
  EXPECT_TRUE(copyright.contains(QRegularExpression(QStringLiteral(
      "\\nFiles: data/fonts/Liberation[^\\n]*\\n(?:[^\\n]*\\n)*?License: OFL-1\\.1\\n"))))
      << copyright.toStdString();
  EXPECT_TRUE(copyright.contains(QRegularExpression(
      QStringLiteral("\\nFiles: data/fonts/DejaVu[^\\n]*\\n(?:[^\\n]*\\n)*?License: bitstream-vera "
                     "and Arev-Fonts\\n"))))
      << copyright.toStdString();
}

TEST_F(DebianPackage, ChangelogsNewestEntryIsThisVersionByTheMaintainer) {
  // gzip -d -c, parsed as dpkg itself parses a changelog.
  const QString changelog = Unpacked(QStringLiteral("usr/share/doc/myslemer/changelog"));
  const CommandResult gunzip =
      RunCommand(QStringLiteral("gzip"),
                 {QStringLiteral("-d"), QStringLiteral("-k"), changelog + QStringLiteral(".gz")});
  ASSERT_EQ(gunzip.exit_code, 0) << gunzip.output.toStdString();
  const auto field = [&](const char* name) {
    return Output(QStringLiteral("dpkg-parsechangelog"),
                  {QStringLiteral("-l"), changelog, QStringLiteral("-S"), QLatin1String(name)})
        .trimmed();
  };
  EXPECT_EQ(field("Source"), QStringLiteral("myslemer"));
  EXPECT_EQ(field("Version"), QStringLiteral(MYSLEMER_VERSION));
  EXPECT_EQ(field("Maintainer"), Field(QStringLiteral("Maintainer")));
}

}  // namespace
}  // namespace myslemer
