# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Two builds of the same sources in different folders make the same files.
# The compiler writes folders into the debug information (the source files'
# names, the folder it ran in) and into __FILE__; the source folder is
# written as "." and the build folder as "build" instead. A distribution's
# flags may map the folders their own way (Debian's dpkg-buildflags maps its
# source folder to "."): then they decide, and the build folder is mapped
# here only where it lies outside the source folder, out of their reach.
# Debug builds keep the real folders, for the debugger.
# The rest of the build is reproducible by itself: the icon's renderings and
# pixel tables are made from the same SVG by the same tools, the manual page
# and changelog are compressed without a name or time stamp, and the
# package's times come from SOURCE_DATE_EPOCH (cmake/PackageTime.cmake).

# moc's files name the headers they read through the include path, which is
# mapped, not by a path from the build folder up and down to the source
# folder, which no map can take out.
set(CMAKE_AUTOMOC_PATH_PREFIX ON)

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" NORMALIZE build_in_source)
if(NOT CMAKE_CXX_FLAGS MATCHES "prefix-map=")
  # The later map wins where both match, as the build folder may lie in the
  # source folder.
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>"
                      "$<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=build>")
elseif(NOT build_in_source)
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=build>")
endif()
