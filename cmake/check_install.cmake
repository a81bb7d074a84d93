# Installs the build into a scratch prefix, checks that the desktop entry and the icons are
# in their places, and runs the installed program headless: it must use the resources
# installed beside it and open a picture. Run by ctest as "install_runs_from_its_prefix".
#   cmake -DBUILD_DIR=... -DPREFIX=... -DBINDIR=bin -DDATADIR=share -P check_install.cmake

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${installed})")
endif()

set(entry ${PREFIX}/${DATADIR}/applications/app.vintaro.coloring.desktop)
foreach(file ${PREFIX}/${BINDIR}/vintaro ${entry}
        ${PREFIX}/${DATADIR}/icons/hicolor/48x48/apps/app.vintaro.coloring.png
        ${PREFIX}/${DATADIR}/icons/hicolor/512x512/apps/app.vintaro.coloring.png
        ${PREFIX}/${DATADIR}/vintaro/resources/Images/0.png
        ${PREFIX}/${DATADIR}/vintaro/resources/UI/app_icon/icon_512.png)
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
file(READ ${entry} text)
# The entry starts the program by its name, found on PATH, so it holds wherever the prefix is.
if(NOT text MATCHES "\nExec=vintaro\n")
    message(FATAL_ERROR "the desktop entry does not start the program:\n${text}")
endif()
if(NOT text MATCHES "\nIcon=app.vintaro.coloring\n")
    message(FATAL_ERROR "the desktop entry names no icon:\n${text}")
endif()

set(scratch ${PREFIX}/scratch)
file(MAKE_DIRECTORY ${scratch})
file(WRITE ${scratch}/script.txt "open 0\nframes 20\nshot ${scratch}/shot.png\nstate\nquit\n")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env HOME=${scratch} XDG_DATA_HOME=${scratch}/data
            XDG_CACHE_HOME=${scratch}/cache
            ${PREFIX}/${BINDIR}/vintaro --headless --script ${scratch}/script.txt
    RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT ran EQUAL 0)
    message(FATAL_ERROR "the installed program failed (${ran}):\n${out}\n${err}")
endif()
if(NOT err MATCHES "resources: ${PREFIX}/${DATADIR}/vintaro/resources")
    message(FATAL_ERROR "the installed program did not use its installed resources:\n${err}")
endif()
if(NOT out MATCHES "\"screen\":3")
    message(FATAL_ERROR "the installed program did not open the picture:\n${out}")
endif()
if(NOT EXISTS ${scratch}/shot.png OR NOT EXISTS ${scratch}/data/vintaro/settings.db)
    message(FATAL_ERROR "no shot, or the settings are not under XDG_DATA_HOME/vintaro")
endif()
file(REMOVE_RECURSE ${PREFIX})
