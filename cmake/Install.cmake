# cmake --install (to any prefix) installs the program folder, tarnwix, rd and
# the data files side by side as the program expects them, under
# lib/tarnwix; a link to the program in bin; the desktop entry and the icon
# where desktops look for them.
include(GNUInstallDirs)
set(TARNWIX_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/tarnwix)
set(TARNWIX_ICON_SIZES 48 256)

file(GLOB TARNWIX_INSTALL_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.stx
     ${CMAKE_SOURCE_DIR}/data/*.txt)
list(FILTER TARNWIX_INSTALL_DATA EXCLUDE REGEX "CMakeLists\\.txt$")

install(TARGETS tarnwix rd RUNTIME DESTINATION ${TARNWIX_INSTALL_PROGRAM_DIR})
install(FILES ${TARNWIX_INSTALL_DATA} DESTINATION ${TARNWIX_INSTALL_PROGRAM_DIR})
install(FILES ${TARNWIX_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${TARNWIX_ICON_SIZES})
    # The program folder keeps its own copies: the program puts them into the
    # user's icon folder at start.
    install(FILES ${TARNWIX_PROGRAM_DIR}/tarnwix-${size}.png
            DESTINATION ${TARNWIX_INSTALL_PROGRAM_DIR})
    install(FILES ${TARNWIX_PROGRAM_DIR}/tarnwix-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME tarnwix.png)
endforeach()

file(RELATIVE_PATH TARNWIX_LINK_TARGET /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${TARNWIX_INSTALL_PROGRAM_DIR}/tarnwix)
install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    message(STATUS \"Installing: \${bin}/tarnwix -> ${TARNWIX_LINK_TARGET}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(CREATE_LINK \"${TARNWIX_LINK_TARGET}\" \"\${bin}/tarnwix\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${bin}/tarnwix\")
")

add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
            -DPROGRAM_DIR=${TARNWIX_INSTALL_PROGRAM_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/Uninstall.cmake
    COMMENT "Unregistering and removing the installed files")

add_test(NAME install_layout
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                 -DPREFIX=${CMAKE_BINARY_DIR}/install-test/with\ blank
                 -DPROGRAM_DIR=${TARNWIX_INSTALL_PROGRAM_DIR} -DBIN_DIR=${CMAKE_INSTALL_BINDIR}
                 -DDATA_DIR=${CMAKE_INSTALL_DATADIR}
                 -DUNINSTALL=${CMAKE_SOURCE_DIR}/cmake/Uninstall.cmake
                 -P ${CMAKE_SOURCE_DIR}/tests/install/InstallLayout.cmake)
set_tests_properties(install_layout PROPERTIES LABELS install)
