# Installing the game like a desktop game, and its Debian package.
include(GNUInstallDirs)

# The game's one version: --version, the package, and the name of its release files.
set(TOWERHOP_VERSION 1.0.1)
target_compile_definitions(launch PRIVATE TOWERHOP_VERSION="${TOWERHOP_VERSION}")

# The third-party notice beside the executable in the build tree, for --licenses.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/THIRD-PARTY
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/THIRD-PARTY ${CMAKE_BINARY_DIR}/THIRD-PARTY
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/THIRD-PARTY)
add_custom_target(notices ALL DEPENDS ${CMAKE_BINARY_DIR}/THIRD-PARTY)

# The icon, drawn at build time at the sizes a desktop asks for.
set(ICON_SIZES 16 24 32 48 64 128 256 512)
add_executable(make_icons ${CMAKE_SOURCE_DIR}/packaging/make_icons.cpp)
target_compile_options(make_icons PRIVATE -fno-sanitize=all)
target_link_options(make_icons PRIVATE -fno-sanitize=all)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icons/512x512/apps/net.towerhop.Towerhop.png
  COMMAND make_icons ${CMAKE_BINARY_DIR}/icons ${ICON_SIZES}
  DEPENDS make_icons COMMENT "Drawing the game's icons")
add_custom_target(icons ALL DEPENDS ${CMAKE_BINARY_DIR}/icons/512x512/apps/net.towerhop.Towerhop.png)

# Lintian wants the man page and the changelog compressed, reproducibly.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/towerhop.6.gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/towerhop.6 > ${CMAKE_BINARY_DIR}/packaging/towerhop.6.gz
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/towerhop.6 ${CMAKE_SOURCE_DIR}/packaging/changelog)
add_custom_target(packaging_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/towerhop.6.gz)

# The screenshots the software centre shows, drawn by the game itself in its window (under a
# virtual display when there is none): the menu, and a run on its way up. They are what the
# homepage publishes under the addresses the metainfo names.
set(SCREENSHOTS ${CMAKE_BINARY_DIR}/screenshots)
set(SHOOT ${CMAKE_SOURCE_DIR}/packaging/screenshot.sh $<TARGET_FILE:towerhop>)
add_custom_command(OUTPUT ${SCREENSHOTS}/menu.png ${SCREENSHOTS}/run.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SCREENSHOTS}
  COMMAND bash ${SHOOT} ${SCREENSHOTS}/menu.png --frames 90
  COMMAND bash ${SHOOT} ${SCREENSHOTS}/run.png --play --frames 150
  DEPENDS towerhop ${CMAKE_SOURCE_DIR}/packaging/screenshot.sh COMMENT "Drawing the game's screenshots")
add_custom_target(screenshots DEPENDS ${SCREENSHOTS}/menu.png)

# Debian keeps games in /usr/games, with nothing in /usr/bin.
install(TARGETS towerhop RUNTIME DESTINATION games)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/towerhop)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/THIRD-PARTY DESTINATION ${CMAKE_INSTALL_DATADIR}/towerhop)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/net.towerhop.Towerhop.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/net.towerhop.Towerhop.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/net.towerhop.Towerhop.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/packaging/towerhop.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}\")
  file(CREATE_LINK ../../towerhop/THIRD-PARTY
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}/THIRD-PARTY\" SYMBOLIC)")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME towerhop)
set(CPACK_PACKAGE_VERSION ${TOWERHOP_VERSION})
set(CPACK_PACKAGE_CONTACT "The Tower Hop developers <dev@towerhop.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tap to jump a ball up a spinning, crumbling tower")
set(CPACK_PACKAGE_DESCRIPTION "A portrait arcade game: tap to make a ball jump up through the
gaps of a tall tower of ring plates around a spinning column, spending jump
energy that gems top up. Traps end the run, the tower crumbles from below, and
a hazard rises once the ball has climbed fourteen layers. Coins, ball skins, a
timed gift, achievements, a hundred levels, Chinese and English texts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://towerhop.net/")
# The shared libraries the executable links, as dpkg-shlibdeps finds them (runtime packages
# only), and the font the UI draws every text with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, libgl1")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# What the executable carries of another source package, linked statically: Dear ImGui (its static
# library and its OpenGL 3 backend), at the version the build used. CPack cannot write the field
# itself: deb_fields.cmake adds it, and counts the Installed-Size as dpkg does.
execute_process(COMMAND dpkg-query -W "-f=\${source:Package} (= \${source:Version})" libimgui-dev
  OUTPUT_VARIABLE CPACK_TOWERHOP_BUILT_USING RESULT_VARIABLE failed ERROR_QUIET)
if(failed)
  message(FATAL_ERROR "packaging: dpkg-query knows no libimgui-dev, which the game links statically")
endif()
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/deb_fields.cmake)
include(CPack)
