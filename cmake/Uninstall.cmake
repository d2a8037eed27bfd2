# `cmake --build BUILD --target uninstall`: takes away what `cmake --install`
# put in place, as the build's install_manifest.txt lists it, once the
# installed program has taken away what its starts put on the desktop of the
# user who runs this (`tarnwix --unregister`). Other users run that command
# themselves.
if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "Nothing was installed from this build (${MANIFEST} is missing).")
endif()
file(STRINGS "${MANIFEST}" installed)
foreach(file ${installed})
    if(file MATCHES "/${PROGRAM_DIR}/tarnwix$" AND EXISTS "${file}")
        execute_process(COMMAND "${file}" --unregister RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(WARNING "tarnwix --unregister did not take everything away (${result})")
        endif()
    endif()
endforeach()
foreach(file ${installed})
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
        message(STATUS "Removing: ${file}")
        file(REMOVE "${file}")
    endif()
endforeach()
