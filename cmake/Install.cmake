# Installing the game the way a Linux desktop expects it: the program, its
# data folder, a desktop entry, icons, AppStream metainfo and a manual page.
# CPack makes a Debian package from the same rules (cpack -G DEB).
#
# The program finds its data folder relative to its own folder, so the
# installation may be moved as a whole; run from build/out it finds no such
# folder and keeps to its build-folder ways (src/platform/UserFolders.h).
include(GNUInstallDirs)

set(TESSARK_APP_ID org.tessark.Tessark)
# Debian's place for games, and for their data.
set(TESSARK_INSTALL_BINDIR games CACHE STRING "Folder of the installed program, under the prefix")
set(TESSARK_INSTALL_DATADIR ${CMAKE_INSTALL_DATAROOTDIR}/games/tessark CACHE STRING
    "Folder that receives the game's Data folder, under the prefix")
set(TESSARK_DATA_INSTALL ${TESSARK_INSTALL_DATADIR}/Data)

function(tessark_full_path out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()
tessark_full_path(TESSARK_BIN_INSTALL_FULL ${TESSARK_INSTALL_BINDIR})
tessark_full_path(TESSARK_DATA_INSTALL_FULL ${TESSARK_DATA_INSTALL})
file(RELATIVE_PATH TESSARK_INSTALLED_DATA ${TESSARK_BIN_INSTALL_FULL} ${TESSARK_DATA_INSTALL_FULL})
target_compile_definitions(tessark PRIVATE TESSARK_INSTALLED_DATA="${TESSARK_INSTALLED_DATA}")

install(TARGETS tessark RUNTIME DESTINATION ${TESSARK_INSTALL_BINDIR})

# Everything the build made for the game, but not what playing from the
# build folder wrote there: that folder's high scores and won wallpapers
# are a developer's, and the shipped table comes from its source.
install(DIRECTORY ${TESSARK_DATA_OUT}/ DESTINATION ${TESSARK_DATA_INSTALL}
        PATTERN scores.dat EXCLUDE
        PATTERN Backgrounds EXCLUDE
        PATTERN "*.new" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/data/scores.txt DESTINATION ${TESSARK_DATA_INSTALL} RENAME scores.dat)

set(TESSARK_INSTALL_SOURCES ${CMAKE_SOURCE_DIR}/data/install)
install(FILES ${TESSARK_INSTALL_SOURCES}/${TESSARK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${TESSARK_INSTALL_SOURCES}/${TESSARK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

# The desktop icons, drawn by our picture generator in every size the icon
# themes look for.
if(TARGET artgen)
  set(TESSARK_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
  set(TESSARK_ICON_SIZES 16 22 24 32 48 64 128 256)
  set(TESSARK_ICON_FILES)
  foreach(size ${TESSARK_ICON_SIZES})
    list(APPEND TESSARK_ICON_FILES ${TESSARK_ICON_DIR}/${size}x${size}.png)
  endforeach()
  add_custom_command(
    OUTPUT ${TESSARK_ICON_FILES}
    COMMAND $<TARGET_FILE:artgen> --icons ${TESSARK_ICON_DIR}
    DEPENDS artgen
    COMMENT "Drawing the desktop icons")
  add_custom_target(desktop_icons ALL DEPENDS ${TESSARK_ICON_FILES})
  foreach(size ${TESSARK_ICON_SIZES})
    install(FILES ${TESSARK_ICON_DIR}/${size}x${size}.png
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${TESSARK_APP_ID}.png)
  endforeach()
endif()

# The manual page names where the data folder lies from the program; Debian
# wants it compressed.
configure_file(${TESSARK_INSTALL_SOURCES}/tessark.6.in ${CMAKE_BINARY_DIR}/man/tessark.6 @ONLY)
find_program(TESSARK_GZIP gzip)
if(TESSARK_GZIP)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/man/tessark.6.gz
    COMMAND ${TESSARK_GZIP} -9 -n -c ${CMAKE_BINARY_DIR}/man/tessark.6 > ${CMAKE_BINARY_DIR}/man/tessark.6.gz
    DEPENDS ${CMAKE_BINARY_DIR}/man/tessark.6
    COMMENT "Compressing the manual page")
  add_custom_target(manual_page ALL DEPENDS ${CMAKE_BINARY_DIR}/man/tessark.6.gz)
  install(FILES ${CMAKE_BINARY_DIR}/man/tessark.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  install(FILES ${CMAKE_BINARY_DIR}/man/tessark.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

# ------------------------------------------------------- the Debian package
set(TESSARK_PACKAGE_MAINTAINER "Tessark developers <tessark@example.org>" CACHE STRING
    "Maintainer named in the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessark)
set(CPACK_PACKAGE_VENDOR "The Tessark developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TESSARK_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mahjong solitaire through a druid's year")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TESSARK_PACKAGE_MAINTAINER})
# The shared libraries the program links, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack puts the summary first and indents the rest as Debian wants.
set(CPACK_PACKAGE_DESCRIPTION "Tessark is a mahjong-solitaire game for the desktop. 144 tiles lie stacked
in up to nine layers; clear the board by taking away pairs of matching
tiles that are free.

Follow a druid's year through a Journey of 65 layouts in 13 stages, or play
single games on any layout, on Easy, Normal or Hard, with undo, hints,
reshuffles, ranks and a high-score table.")
include(CPack)
