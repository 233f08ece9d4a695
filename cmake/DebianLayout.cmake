# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack (CPACK_PRE_BUILD_SCRIPTS, cmake/Packaging.cmake) on the Debian
# package's files in their staging folder, before it packs them:
# - the program moves from /usr/bin to /usr/games, where Debian's policy puts
#   the programs of games (the desktop entry starts it by name, on the PATH);
# - the compiler's .comment section leaves the binary, as Debian's own
#   packaging tools strip it.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${root}/bin/myslemer")
  message(FATAL_ERROR "DebianLayout.cmake: ${root}/bin/myslemer was not installed")
endif()
file(MAKE_DIRECTORY "${root}/games")
file(RENAME "${root}/bin/myslemer" "${root}/games/myslemer")
file(GLOB left_in_bin "${root}/bin/*")
if(NOT left_in_bin)
  file(REMOVE_RECURSE "${root}/bin")
endif()
if(CPACK_MYSLEMER_STRIP)
  execute_process(COMMAND "${CPACK_MYSLEMER_STRIP}" --remove-section=.comment
                          "${root}/games/myslemer"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
