# Installs the build to a fresh prefix with a blank in its name, checks that
# every file is where a desktop and the program itself look for it, and that
# the uninstall step takes every file away again.
file(REMOVE_RECURSE "${PREFIX}")
# The install writes its list of files into the build; a real install's list
# is put back afterwards.
set(manifest "${BUILD_DIR}/install_manifest.txt")
if(EXISTS "${manifest}")
    file(READ "${manifest}" real_manifest)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
file(READ "${manifest}" test_manifest)
if(DEFINED real_manifest)
    file(WRITE "${manifest}" "${real_manifest}")
else()
    file(REMOVE "${manifest}")
endif()
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(file
        "${PROGRAM_DIR}/tarnwix" "${PROGRAM_DIR}/rd" "${PROGRAM_DIR}/tarnwix.stx"
        "${PROGRAM_DIR}/C_Black.txt" "${PROGRAM_DIR}/tarnwix-48.png"
        "${PROGRAM_DIR}/tarnwix-256.png" "${DATA_DIR}/applications/tarnwix.desktop"
        "${DATA_DIR}/icons/hicolor/48x48/apps/tarnwix.png"
        "${DATA_DIR}/icons/hicolor/256x256/apps/tarnwix.png")
    if(NOT EXISTS "${PREFIX}/${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

# The link in bin reaches the program in its folder.
file(REAL_PATH "${PREFIX}/${BIN_DIR}/tarnwix" linked)
file(REAL_PATH "${PREFIX}/${PROGRAM_DIR}/tarnwix" program)
if(NOT IS_SYMLINK "${PREFIX}/${BIN_DIR}/tarnwix" OR NOT linked STREQUAL program)
    message(FATAL_ERROR "${BIN_DIR}/tarnwix does not lead to ${PROGRAM_DIR}/tarnwix")
endif()

file(READ "${PREFIX}/${DATA_DIR}/applications/tarnwix.desktop" entry)
foreach(line "Exec=tarnwix %f" "Icon=tarnwix"
        "MimeType=text/x-csrc;text/x-chdr;text/x-c++src;text/x-c;text/x-c++;"
        "Categories=Development;IDE;")
    string(FIND "${entry}" "\n${line}\n" at)
    if(at LESS 0)
        message(FATAL_ERROR "the desktop entry lacks ${line}")
    endif()
endforeach()

# The uninstall step, in a home of its own: --unregister finds nothing
# recorded there and ends well, and every installed file goes.
set(ENV{HOME} "${PREFIX}/home")
set(ENV{XDG_DATA_HOME} "${PREFIX}/home/data")
set(ENV{XDG_CONFIG_HOME} "${PREFIX}/home/config")
file(WRITE "${PREFIX}/manifest.txt" "${test_manifest}")
execute_process(COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PREFIX}/manifest.txt
                        -DPROGRAM_DIR=${PROGRAM_DIR} -P ${UNINSTALL}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR errors)
    message(FATAL_ERROR "the uninstall step failed: ${result} ${errors}")
endif()
file(REMOVE "${PREFIX}/manifest.txt")
file(GLOB_RECURSE left LIST_DIRECTORIES false "${PREFIX}/*")
if(left)
    message(FATAL_ERROR "left after the uninstall step: ${left}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
