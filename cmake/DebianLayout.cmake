# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack (CPACK_PRE_BUILD_SCRIPTS, cmake/Packaging.cmake) on the Debian
# package's files in their staging folder, before it packs them:
# - the program must be in /usr/games, where Debian's policy puts the programs
#   of games (the desktop entry starts it by name, on the PATH); the tree
#   installs it there when it is configured for the prefix /usr or /usr/local;
# - the compiler's .comment section leaves the binary, as Debian's own
#   packaging tools strip it.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT CPACK_MYSLEMER_PROGRAM_DIR STREQUAL "games")
  message(FATAL_ERROR
    "DebianLayout.cmake: this tree installs the program to ${CPACK_MYSLEMER_PROGRAM_DIR}/, "
    "the package wants games/: configure it with CMAKE_INSTALL_PREFIX /usr or /usr/local, "
    "or with MYSLEMER_INSTALL_BINDIR=games")
endif()
if(NOT EXISTS "${root}/games/myslemer")
  message(FATAL_ERROR "DebianLayout.cmake: ${root}/games/myslemer was not installed")
endif()
if(CPACK_MYSLEMER_STRIP)
  execute_process(COMMAND "${CPACK_MYSLEMER_STRIP}" --remove-section=.comment
                          "${root}/games/myslemer"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
