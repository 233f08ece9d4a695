# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Desktop integration and the Debian package. `cmake --install` puts the
# program, its manual page, desktop entry, icon, AppStream metadata, copyright
# file and changelog under the prefix; `make package` (CPack) wraps the same
# installation in a .deb whose dependencies dpkg-shlibdeps computes from the
# binary. Everything here lands under the prefix, and what a build under the
# prefix /usr installs is, file for file, what the package holds.
if(NOT MYSLEMER_BUILD_UI)
  return()
endif()
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/PackagingWindows.cmake)
  return()
endif()
include(GNUInstallDirs)

# The program goes to games/ where the file-system hierarchy keeps games, under
# /usr (Debian's policy, and so the package) and /usr/local; Debian's and
# Ubuntu's PATH has both. Under any other prefix (~/.local, /opt/myslemer) no
# PATH looks in games/, and it goes to bin/. The choice follows the prefix the
# tree is configured for, as GNUInstallDirs' choices do (a `--prefix` given
# to `cmake --install` moves the whole layout, it does not choose again);
# MYSLEMER_INSTALL_BINDIR chooses by hand.
set(MYSLEMER_INSTALL_BINDIR "" CACHE STRING
    "The program's folder under the prefix (empty: games under /usr and /usr/local, else bin)")
if(MYSLEMER_INSTALL_BINDIR)
  set(MYSLEMER_PROGRAM_DIR ${MYSLEMER_INSTALL_BINDIR})
elseif(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/*$")
  set(MYSLEMER_PROGRAM_DIR games)
else()
  set(MYSLEMER_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS myslemer RUNTIME DESTINATION ${MYSLEMER_PROGRAM_DIR})

# The program's id on the desktop: it names the files in data/ and their
# installed copies, so that the entry, the icon and the metadata find each
# other.
set(MYSLEMER_APP_ID io.github.myslemer.Myslemer)
set(data_dir ${PROJECT_SOURCE_DIR}/data)

install(FILES ${data_dir}/${MYSLEMER_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${data_dir}/${MYSLEMER_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${data_dir}/${MYSLEMER_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The same icon rendered at fixed sizes (src/ui/CMakeLists.txt renders them
# for the program's own windows) for menus that do not draw SVG.
install(DIRECTORY ${PROJECT_BINARY_DIR}/icons/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
        FILES_MATCHING PATTERN "*.png")

# The manual page and the changelog, compressed as Debian's policy asks:
# gzip -9 without a name or time stamp, so that two builds make the same file.
find_program(MYSLEMER_GZIP gzip REQUIRED)
set(man_page ${PROJECT_BINARY_DIR}/man/myslemer.6.gz)
set(changelog ${PROJECT_BINARY_DIR}/doc/changelog.gz)
foreach(source_and_copy IN ITEMS "myslemer.6;${man_page}" "debian/changelog;${changelog}")
  list(GET source_and_copy 0 source)
  list(GET source_and_copy 1 compressed)
  string(REGEX REPLACE "\\.gz$" "" copy ${compressed})
  get_filename_component(copy_dir ${copy} DIRECTORY)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${copy_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${data_dir}/${source} ${copy}
    COMMAND ${MYSLEMER_GZIP} -9nf ${copy}
    DEPENDS ${data_dir}/${source} VERBATIM)
endforeach()
add_custom_target(myslemer_docs ALL DEPENDS ${man_page} ${changelog})
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The copyright file is machine-readable (DEP 5); the changelog is in
# Debian's format, its newest entry the version being built.
install(FILES ${data_dir}/debian/copyright ${changelog}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME myslemer)
set(CPACK_PACKAGE_VENDOR "Мыслемер developers")
set(CPACK_PACKAGE_CONTACT
    "Мыслемер developers <maintainers@users.noreply.c-seed-7862177d.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "joke quiz: genius or idiot")
# Below the summary, in lines that dpkg shows as they are.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Мыслемер asks nineteen fixed trick questions, one page at a time, each
with two or three answers to choose from, then counts the mistakes and
gives one of eight verdicts, from «Вы гений» (you are a genius) down.
The program speaks Russian and runs on X11 (or XWayland).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# On the package's files, before CPack packs them: the binary must be in
# /usr/games, and loses what Debian's tools strip besides.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianLayout.cmake)
set(CPACK_MYSLEMER_PROGRAM_DIR ${MYSLEMER_PROGRAM_DIR})
set(CPACK_MYSLEMER_STRIP "${CMAKE_STRIP}")
# When CPack starts: the package's time, from the changelog.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageTime.cmake)
set(CPACK_MYSLEMER_CHANGELOG ${data_dir}/debian/changelog)
# The libraries the binary links come from dpkg-shlibdeps. What it cannot
# see is named here: Qt's X11 platform plugin, which Qt loads at run time and
# libqt6gui6 only recommends. The program carries its fonts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
include(CPack)
