// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program built as a distribution's packager builds it, in a folder of
// the test's own outside the source folder: a fresh configure with CMake's
// default generator (Unix Makefiles, which makes no folder for a build step's
// output by itself), the program alone (BUILD_TESTING=OFF), Release, and
// Debian's compiler and linker flags from dpkg-buildflags in the environment;
// then `cmake --install` with DESTDIR into a staging folder. What is staged
// is the Debian package's files (the fixture release.package_build builds
// it), file for file, under every prefix; no installed file names a folder
// of the build; the distribution's flags reach the compiler and the linker
// with no flag of the project's overruling them; and hardening-check passes
// the binary. One build, a few minutes, serves every test.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <memory>
#include <vector>

#include "release_tools.h"

namespace myslemer {
namespace {

const QString kPackage = QStringLiteral(MYSLEMER_PACKAGE_FILE);
const QString kSourceDir = QStringLiteral(MYSLEMER_SOURCE_DIR);
const QString kCMake = QStringLiteral(MYSLEMER_CMAKE);
constexpr int kBuildTimeoutMs = 25 * 60 * 1000;

// The flags dpkg-buildflags gives a package's build, as debhelper hands them
// to CMake: in the environment.
const QStringList kFlagVariables = {QStringLiteral("CFLAGS"), QStringLiteral("CXXFLAGS"),
                                    QStringLiteral("CPPFLAGS"), QStringLiteral("LDFLAGS")};

// The end of a long output, for a failure's message.
std::string Tail(const QString& output) { return output.right(6000).toStdString(); }

// The regular files below `root`, as paths relative to it, sorted.
QStringList FilesBelow(const QString& root) {
  QStringList files;
  QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) files << QDir(root).relativeFilePath(it.next());
  files.sort();
  return files;
}

class PackagerBuild : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                               QStringLiteral("/myslemer-packager-XXXXXX"));
    environment_ = PackagerEnvironment();
    if (!flags_error_.isEmpty()) return;
    configure_ = Configure(QStringLiteral("/usr"));
    if (configure_.exit_code != 0) return;
    prefix_ = QStringLiteral("/usr");
    build_ = RunCommand(kCMake,
                        {QStringLiteral("--build"), BuildDir(), QStringLiteral("--parallel"),
                         QString::number(std::max(1, QThread::idealThreadCount()))},
                        kBuildTimeoutMs, environment_);
  }

  static void TearDownTestSuite() { scratch_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(scratch_->isValid());
    ASSERT_TRUE(flags_error_.isEmpty()) << flags_error_.toStdString();
    ASSERT_EQ(configure_.exit_code, 0) << Tail(configure_.output);
    ASSERT_EQ(build_.exit_code, 0) << Tail(build_.output);
  }

  static QString BuildDir() { return scratch_->filePath(QStringLiteral("build")); }

  // The system's environment with what could choose the build's generator,
  // type or jobs taken out (ctest may run under make), and the
  // distribution's flags put in, computed for the source folder.
  static QProcessEnvironment PackagerEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"CMAKE_GENERATOR", "CMAKE_BUILD_TYPE", "CMAKE_BUILD_PARALLEL_LEVEL",
                             "MAKEFLAGS", "MFLAGS", "MAKELEVEL", "DESTDIR"}) {
      environment.remove(QLatin1String(name));
    }
    if (!HaveCommand(QStringLiteral("dpkg-buildflags"))) {
      flags_error_ =
          QStringLiteral("dpkg-buildflags is missing (scripts/install-deps.sh installs it)");
      return environment;
    }
    QProcessEnvironment query = environment;
    query.insert(QStringLiteral("DEB_BUILD_PATH"), kSourceDir);
    for (const QString& name : kFlagVariables) {
      const CommandResult flags = RunCommand(QStringLiteral("dpkg-buildflags"),
                                             {QStringLiteral("--get"), name}, 60000, query);
      if (flags.exit_code != 0) flags_error_ += flags.output;
      environment.insert(name, flags.output.trimmed());
    }
    return environment;
  }

  // Configures the build folder, anew or again, for `prefix`.
  static CommandResult Configure(const QString& prefix) {
    return RunCommand(
        kCMake,
        {QStringLiteral("-S"), kSourceDir, QStringLiteral("-B"), BuildDir(),
         QStringLiteral("-DCMAKE_BUILD_TYPE=Release"), QStringLiteral("-DBUILD_TESTING=OFF"),
         QStringLiteral("-DCMAKE_INSTALL_PREFIX=") + prefix},
        kBuildTimeoutMs, environment_);
  }

  // `DESTDIR=<stage> cmake --install` of the tree configured for `prefix`
  // (again, if it is configured for another); the staging folder's path,
  // named after the prefix.
  static QString Install(const QString& prefix) {
    if (prefix != prefix_) {
      const CommandResult configure = Configure(prefix);
      EXPECT_EQ(configure.exit_code, 0) << Tail(configure.output);
      prefix_ = prefix;
    }
    const QString stage = scratch_->filePath(
        QStringLiteral("stage") + QString(prefix).replace(QLatin1Char('/'), QLatin1Char('-')));
    QDir(stage).removeRecursively();
    QProcessEnvironment environment = environment_;
    environment.insert(QStringLiteral("DESTDIR"), stage);
    const CommandResult install =
        RunCommand(kCMake, {QStringLiteral("--install"), BuildDir()}, 120000, environment);
    EXPECT_EQ(install.exit_code, 0) << Tail(install.output);
    return stage;
  }

  // The package's files (no folders), as paths without the leading "/".
  static QStringList PackageFiles() {
    QStringList files;
    for (const QString& entry : PackageContents(kPackage)) {
      if (!entry.startsWith(QLatin1Char('d'))) files << entry.section(QLatin1Char(' '), 2);
    }
    files.sort();
    return files;
  }

  // The compile commands of the program's own sources, split into words.
  static std::vector<QStringList> CompileCommands() {
    QFile file(BuildDir() + QStringLiteral("/compile_commands.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    std::vector<QStringList> commands;
    for (const QJsonValue entry : QJsonDocument::fromJson(file.readAll()).array()) {
      const QJsonObject object = entry.toObject();
      if (!object.value(QStringLiteral("file")).toString().startsWith(kSourceDir)) continue;
      commands.push_back(object.value(QStringLiteral("command"))
                             .toString()
                             .split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }
    return commands;
  }

  static inline std::unique_ptr<QTemporaryDir> scratch_;
  static inline QProcessEnvironment environment_;
  static inline QString flags_error_;
  static inline CommandResult configure_;
  static inline CommandResult build_;
  static inline QString prefix_;  // the prefix the tree is configured for
};

TEST_F(PackagerBuild, IsBuiltByMakeWithoutTheTests) {
  QFile cache(BuildDir() + QStringLiteral("/CMakeCache.txt"));
  ASSERT_TRUE(cache.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(cache.readAll()).split(QLatin1Char('\n'));
  EXPECT_TRUE(lines.contains(QStringLiteral("CMAKE_GENERATOR:INTERNAL=Unix Makefiles")));
  EXPECT_TRUE(lines.contains(QStringLiteral("BUILD_TESTING:BOOL=OFF")));
  EXPECT_FALSE(QFileInfo::exists(BuildDir() + QStringLiteral("/tests")));
}

TEST_F(PackagerBuild, StagesThePackagesFilesUnderEveryPrefix) {
  const QStringList package_files = PackageFiles();
  ASSERT_FALSE(package_files.isEmpty()) << kPackage.toStdString() << " lists no files";
  ASSERT_TRUE(package_files.contains(QStringLiteral("usr/games/myslemer")));
  // Under the package's prefix its files exactly; under the others the same
  // files, with the program in the folder the prefix chooses
  // (cmake/Packaging.cmake). The package's prefix comes last, so that the
  // tree is left configured for it.
  struct Case {
    const char* prefix;
    const char* program_dir;
  };
  constexpr Case kCases[] = {
      {"/usr/local", "games"},
      {"/opt/myslemer", "bin"},
      {"/usr", "games"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.prefix);
    const QString under = QLatin1String(c.prefix).mid(1) + QLatin1Char('/');
    QStringList expected;
    for (QString file : package_files) {
      file.replace(QStringLiteral("usr/games/"), QStringLiteral("usr/%1/").arg(c.program_dir));
      expected << under + file.mid(4);
    }
    expected.sort();
    const QString stage = Install(QLatin1String(c.prefix));
    EXPECT_EQ(FilesBelow(stage).join(QLatin1Char('\n')).toStdString(),
              expected.join(QLatin1Char('\n')).toStdString());
    const QFileInfo program(stage + QLatin1Char('/') + under + c.program_dir +
                            QStringLiteral("/myslemer"));
    EXPECT_TRUE(program.isExecutable()) << program.filePath().toStdString();
  }
}

TEST_F(PackagerBuild, InstalledFilesNameNoFolderOfTheBuild) {
  // The source folder is mapped by the distribution's -ffile-prefix-map;
  // the build folder, outside it, by the project (cmake/Reproducible.cmake).
  // The binary is installed unstripped, with the debug information that
  // CXXFLAGS' -g asks for, where folders would show.
  const QString stage = Install(QStringLiteral("/usr"));
  const QStringList files = FilesBelow(stage);
  ASSERT_FALSE(files.isEmpty());
  for (const QString& folder : {kSourceDir, scratch_->path()}) {
    for (const QString& file : files) {
      QFile installed(stage + QLatin1Char('/') + file);
      ASSERT_TRUE(installed.open(QIODevice::ReadOnly)) << file.toStdString();
      EXPECT_FALSE(installed.readAll().contains(folder.toUtf8()))
          << file.toStdString() << " names " << folder.toStdString();
    }
  }
}

TEST_F(PackagerBuild, TheDistributionsFlagsReachTheCompilerUnopposed) {
  // For each protection the distribution's flags decide, the words of every
  // compile command that speak to it are the distribution's, each once:
  // the project adds none of its own.
  const QString given = environment_.value(QStringLiteral("CXXFLAGS")) + QLatin1Char(' ') +
                        environment_.value(QStringLiteral("CPPFLAGS"));
  const QStringList given_words = given.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const QStringList decided = {QStringLiteral("_FORTIFY_SOURCE"), QStringLiteral("stack-protector"),
                               QStringLiteral("prefix-map=") + kSourceDir + QLatin1Char('=')};
  const std::vector<QStringList> commands = CompileCommands();
  ASSERT_FALSE(commands.empty());
  for (const QString& topic : decided) {
    const QStringList theirs = given_words.filter(topic);
    ASSERT_FALSE(theirs.isEmpty()) << "dpkg-buildflags no longer decides " << topic.toStdString();
    for (const QStringList& command : commands) {
      EXPECT_EQ(command.filter(topic).join(QLatin1Char(' ')).toStdString(),
                theirs.join(QLatin1Char(' ')).toStdString())
          << command.join(QLatin1Char(' ')).toStdString();
    }
  }
  // Every flag the distribution gives reaches every compile command.
  for (const QStringList& command : commands) {
    for (const QString& word : given_words) {
      EXPECT_TRUE(command.contains(word))
          << word.toStdString() << " is not in " << command.join(QLatin1Char(' ')).toStdString();
    }
  }
  // The linker gets LDFLAGS (-z relro) once, and the project's -z now,
  // which they leave to it.
  QFile link(BuildDir() + QStringLiteral("/src/CMakeFiles/myslemer.dir/link.txt"));
  ASSERT_TRUE(link.open(QIODevice::ReadOnly)) << link.fileName().toStdString();
  const QStringList link_words =
      QString::fromUtf8(link.readAll()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const QStringList given_link_words =
      environment_.value(QStringLiteral("LDFLAGS")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  EXPECT_EQ(link_words.filter(QStringLiteral("relro")).join(QLatin1Char(' ')).toStdString(),
            given_link_words.filter(QStringLiteral("relro")).join(QLatin1Char(' ')).toStdString());
  EXPECT_EQ(link_words.filter(QStringLiteral("-z,now")).size(), 1);
}

TEST_F(PackagerBuild, HardeningCheckPassesTheBinary) {
  ASSERT_TRUE(HaveCommand(QStringLiteral("hardening-check")))
      << "hardening-check is missing (scripts/install-deps.sh test installs devscripts)";
  const QString stage = Install(QStringLiteral("/usr"));
  // Control-flow protection cannot show on Debian 12: the C library's start
  // files (Scrt1.o, crti.o, crtn.o) carry no IBT and SHSTK marks, so the
  // linker marks no program; its check is left out. Every other check must
  // pass.
  const CommandResult check = RunCommand(
      QStringLiteral("hardening-check"),
      {QStringLiteral("--nocfprotection"), stage + QStringLiteral("/usr/games/myslemer")});
  EXPECT_EQ(check.exit_code, 0) << check.output.toStdString();
  for (const char* line :
       {"Position Independent Executable: yes", "Stack protected: yes",
        "Fortify Source functions: yes", "Read-only relocations: yes", "Immediate binding: yes"}) {
    EXPECT_TRUE(check.output.contains(QLatin1String(line))) << line << " is not in:\n"
                                                            << check.output.toStdString();
  }
}

}  // namespace
}  // namespace myslemer
