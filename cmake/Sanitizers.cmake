# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# AddressSanitizer and UndefinedBehaviorSanitizer for the whole build
# (-DMYSLEMER_SANITIZE=ON): the program, its libraries and every test.
#
# Undefined behaviour stops the process at once (-fno-sanitize-recover).
# LeakSanitizer reports at exit what was not freed; tests/lsan.supp lists,
# with a reason for each, the leaks that belong to Qt or the system
# libraries, and nothing of ours. The runtime options and that list are
# compiled into every executable (sanitizer_defaults.cpp.in), so ctest,
# GoogleTest's test discovery and a test started by hand all run alike;
# ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS still override them.
option(MYSLEMER_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(MYSLEMER_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    message(FATAL_ERROR "MYSLEMER_SANITIZE needs GCC or Clang")
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)

  set(suppressions_file ${PROJECT_SOURCE_DIR}/tests/lsan.supp)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${suppressions_file})
  file(READ ${suppressions_file} MYSLEMER_LSAN_SUPPRESSIONS)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/sanitizer_defaults.cpp.in
                 ${PROJECT_BINARY_DIR}/sanitizer_defaults.cpp @ONLY)
  add_library(myslemer_sanitizer_defaults OBJECT ${PROJECT_BINARY_DIR}/sanitizer_defaults.cpp)
  # Every target made from here on links the defaults; a static library
  # carries them along unused.
  link_libraries(myslemer_sanitizer_defaults)
endif()
