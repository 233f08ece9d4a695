# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program's two forms, made by CPack from the same installation:
# a portable zip (myslemer.exe, which stands alone, with the licences and a
# short readme) and an installer made with NSIS, which a person installs for
# themselves without administrator rights: a Start-menu entry, an entry in
# the installed programs with its uninstaller.
set(MYSLEMER_QT_DEBIAN_VERSION "" CACHE STRING
    "The Debian version of the qt6-base source the Windows Qt was built from")
set(MYSLEMER_QT_VERSION ${Qt6_VERSION})
set(windows_dir ${PROJECT_SOURCE_DIR}/data/windows)
install(TARGETS myslemer RUNTIME DESTINATION .)
configure_file(${windows_dir}/README.txt.in ${PROJECT_BINARY_DIR}/windows/README.txt @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/windows/README.txt DESTINATION .)
# The licences: the program's own, Qt's (the copy Debian keeps of the
# LGPL-3.0 text) and the faces'.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt DESTINATION . RENAME COPYING.txt)
install(FILES /usr/share/common-licenses/LGPL-3 DESTINATION . RENAME Qt-LGPL-3.0.txt)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSES/OFL-1.1-RFN.txt DESTINATION . RENAME OFL-1.1.txt)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSES/Bitstream-Vera.txt DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSES/LicenseRef-Arev-Fonts.txt DESTINATION .
        RENAME Arev-Fonts.txt)

set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_PACKAGE_NAME myslemer)
set(CPACK_PACKAGE_VENDOR "Мыслемер developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "joke quiz: genius or idiot")
set(CPACK_PACKAGE_FILE_NAME myslemer-${PROJECT_VERSION}-windows-x64)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt)

# Installed for the person alone, under their own programs' folder; the
# Start-menu entry carries the program's name and icon.
set(CPACK_PACKAGE_INSTALL_DIRECTORY Myslemer)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Myslemer)
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\\\Programs")
set(CPACK_NSIS_PACKAGE_NAME "Мыслемер")
set(CPACK_NSIS_DISPLAY_NAME "Мыслемер")
set(CPACK_PACKAGE_EXECUTABLES "myslemer;Мыслемер")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME myslemer.exe)
set(CPACK_NSIS_MUI_ICON ${MYSLEMER_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${MYSLEMER_WINDOWS_ICON})
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# CMake's installer script asks for administrator rights and makes a 32-bit
# ANSI installer: the copy CPack takes asks for the person's own rights and
# makes a 64-bit Unicode one, like the program (and the Cyrillic names). The
# script is UTF-8, marked so at its start, and its target is the first thing
# it says.
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in nsis_template)
string(REPLACE "RequestExecutionLevel admin" "RequestExecutionLevel user"
       nsis_template "${nsis_template}")
# It installs for every user when the person is an administrator, and into
# their documents folder otherwise: this one installs for the person alone,
# into their own programs' folder, administrator or not.
string(REPLACE "SetShellVarContext all" "SetShellVarContext current"
       nsis_template "${nsis_template}")
string(REPLACE "StrCpy $INSTDIR \"$DOCUMENTS\\@CPACK_PACKAGE_INSTALL_DIRECTORY@\""
       "StrCpy $INSTDIR \"@CPACK_NSIS_INSTALL_ROOT@\\@CPACK_PACKAGE_INSTALL_DIRECTORY@\""
       nsis_template "${nsis_template}")
# Its uninstaller leaves the vendor's key behind, empty.
string(REPLACE
       "  DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\"\n"
       "  DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\"\n  DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\"\n"
       nsis_template "${nsis_template}")
string(ASCII 239 187 191 utf8_mark)
string(REPLACE "${utf8_mark}" "" nsis_template "${nsis_template}")
file(WRITE ${PROJECT_BINARY_DIR}/nsis/NSIS.template.in "${utf8_mark}Target amd64-unicode\n${nsis_template}")
file(COPY ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.InstallOptions.ini.in
     DESTINATION ${PROJECT_BINARY_DIR}/nsis)
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_BINARY_DIR}/nsis)
include(CPack)
