# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# One interface target carries the project's warning flags; every target of
# ours links it privately, so third-party code is never compiled with them.
add_library(myslemer_warnings INTERFACE)
add_library(myslemer::warnings ALIAS myslemer_warnings)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(myslemer_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual
    -Wsuggest-override)
  if(MYSLEMER_WARNINGS_AS_ERRORS)
    target_compile_options(myslemer_warnings INTERFACE -Werror)
  endif()
elseif(MSVC)
  target_compile_options(myslemer_warnings INTERFACE /W4 /utf-8)
  if(MYSLEMER_WARNINGS_AS_ERRORS)
    target_compile_options(myslemer_warnings INTERFACE /WX)
  endif()
endif()
