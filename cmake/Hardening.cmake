# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The hardening a distribution gives its programs, for every target of ours:
# position-independent executables, full RELRO (the relocation tables are
# resolved at start-up and made read-only), stack protection, and
# _FORTIFY_SOURCE=3 buffer checks. tests/system/hardening_test.cpp checks the
# program's binary for each of them.
option(MYSLEMER_HARDEN "Build hardened: PIE, full RELRO, stack protector, _FORTIFY_SOURCE=3" ON)

if(MYSLEMER_HARDEN AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  include(CheckPIESupported)
  check_pie_supported()
  # -fPIC for libraries, -fPIE and -pie for executables (Qt's own -fPIC
  # wins where Qt is used, which still links as a PIE).
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
  # The buffer checks need the optimiser, and AddressSanitizer makes checks
  # of its own that they would hide. Some compilers (Ubuntu's) define a
  # level of their own first.
  if(NOT MYSLEMER_SANITIZE)
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
  endif()
endif()
