# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The hardening a distribution gives its programs, for every target of ours:
# position-independent executables, full RELRO (the relocation tables are
# resolved at start-up and made read-only), stack protection with stack-clash
# probes, control-flow protection on x86, and _FORTIFY_SOURCE=3 buffer
# checks. tests/system/hardening_test.cpp checks the program's binary.
#
# A distribution builds with flags of its own (Debian's dpkg-buildflags:
# _FORTIFY_SOURCE=2, -fstack-protector-strong, -z relro), which reach
# CMAKE_CXX_FLAGS and CMAKE_EXE_LINKER_FLAGS from CXXFLAGS, CPPFLAGS and
# LDFLAGS (CMakeLists.txt). A protection that those flags already decide is
# theirs: the project's own flag for it, which would come later on the
# command line and win, is left out.
option(MYSLEMER_HARDEN
       "Build hardened: PIE, full RELRO, stack protector, _FORTIFY_SOURCE=3 where the flags say nothing"
       ON)

# Adds the options after `decided` (COMPILE or LINK options) unless the
# pattern `decided` matches the build's own flags of that kind.
function(myslemer_protect kind decided)
  if(kind STREQUAL "COMPILE" AND NOT CMAKE_CXX_FLAGS MATCHES "${decided}")
    add_compile_options(${ARGN})
  elseif(kind STREQUAL "LINK" AND NOT CMAKE_EXE_LINKER_FLAGS MATCHES "${decided}")
    add_link_options(${ARGN})
  endif()
endfunction()

# On Windows the linker marks the program for address-space randomisation
# and no-execute data by default (binutils' --dynamicbase, --nxcompat and
# --high-entropy-va); the flags below are for ELF systems.
if(MYSLEMER_HARDEN AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT WIN32)
  include(CheckPIESupported)
  check_pie_supported()
  # -fPIC for libraries, -fPIE and -pie for executables (Qt's own -fPIC
  # wins where Qt is used, which still links as a PIE).
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  myslemer_protect(COMPILE "stack-protector" -fstack-protector-strong)
  myslemer_protect(COMPILE "stack-clash-protection" -fstack-clash-protection)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    myslemer_protect(COMPILE "cf-protection" -fcf-protection)
  endif()
  myslemer_protect(LINK "relro" LINKER:-z,relro)
  myslemer_protect(LINK "-z[, ]*(now|lazy)" LINKER:-z,now)
  # The buffer checks need the optimiser, and AddressSanitizer makes checks
  # of its own that they would hide. Some compilers (Ubuntu's) define a
  # level of their own first.
  if(NOT MYSLEMER_SANITIZE)
    myslemer_protect(COMPILE "_FORTIFY_SOURCE" "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>"
                     "$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=3>")
  endif()
endif()
