# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Read by CPack when it starts (CPACK_PROJECT_CONFIG_FILE,
# cmake/Packaging.cmake): the package's files and its control files carry the
# time of the changelog's newest entry, as Debian's own tools give them, so
# that two builds of the same sources make the same .deb. CPack takes the
# time from SOURCE_DATE_EPOCH; one set by the caller stands.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
execute_process(
  COMMAND dpkg-parsechangelog -l "${CPACK_MYSLEMER_CHANGELOG}" -S Timestamp
  OUTPUT_VARIABLE timestamp OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT timestamp MATCHES "^[0-9]+$")
  message(FATAL_ERROR "PackageTime.cmake: dpkg-parsechangelog (dpkg-dev) could not read "
                      "the time of ${CPACK_MYSLEMER_CHANGELOG}: ${status}")
endif()
set(ENV{SOURCE_DATE_EPOCH} "${timestamp}")
