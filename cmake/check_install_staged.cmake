# Installs the build into a DESTDIR staging folder, as a package build does, and checks the
# list of files installed outside the resources (the resources must match the source tree's
# resources/ file for file), and that the install wrote nothing into the build tree. Run by
# ctest as "install_stages_into_destdir".
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DSTAGING=... -P check_install_staged.cmake

# The files of the build tree's top folder and of its packaging/ folder, with their times:
# the places where an install step that makes files would leave them.
function(build_tree_files out)
    file(GLOB found LIST_DIRECTORIES false ${BUILD_DIR}/* ${BUILD_DIR}/packaging/*)
    set(listed "")
    foreach(f ${found})
        get_filename_component(name ${f} NAME)
        if(name MATCHES "^install_manifest.*\\.txt$")
            continue() # CMake's own record of what it installed
        endif()
        file(TIMESTAMP ${f} stamp "%s")
        list(APPEND listed "${f}@${stamp}")
    endforeach()
    set(${out} "${listed}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${STAGING})
build_tree_files(before)
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGING}
            ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
    RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install with DESTDIR failed (${installed})")
endif()
build_tree_files(after)
if(NOT before STREQUAL after)
    message(FATAL_ERROR "the install wrote into the build tree:\nbefore: ${before}\nafter: ${after}")
endif()

set(expected
    usr/bin/vintaro
    usr/share/applications/app.vintaro.coloring.desktop
    usr/share/icons/hicolor/128x128/apps/app.vintaro.coloring.png
    usr/share/icons/hicolor/16x16/apps/app.vintaro.coloring.png
    usr/share/icons/hicolor/22x22/apps/app.vintaro.coloring.png
    usr/share/icons/hicolor/24x24/apps/app.vintaro.coloring.png
    usr/share/icons/hicolor/256x256/apps/app.vintaro.coloring.png
    usr/share/icons/hicolor/32x32/apps/app.vintaro.coloring.png
    usr/share/icons/hicolor/48x48/apps/app.vintaro.coloring.png
    usr/share/icons/hicolor/512x512/apps/app.vintaro.coloring.png
    usr/share/icons/hicolor/64x64/apps/app.vintaro.coloring.png
    usr/share/icons/hicolor/scalable/apps/app.vintaro.coloring.svg
    usr/share/man/man1/vintaro.1
    usr/share/metainfo/app.vintaro.coloring.metainfo.xml)
file(GLOB_RECURSE staged LIST_DIRECTORIES false RELATIVE ${STAGING} ${STAGING}/*)
set(outside "")
set(resources "")
foreach(f ${staged})
    if(f MATCHES "^usr/share/vintaro/resources/(.*)$")
        list(APPEND resources ${CMAKE_MATCH_1})
    else()
        list(APPEND outside ${f})
    endif()
endforeach()
list(SORT outside)
list(SORT expected)
if(NOT outside STREQUAL expected)
    string(REPLACE ";" "\n  " outside_text "${outside}")
    message(FATAL_ERROR "installed outside the resources:\n  ${outside_text}")
endif()

file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}/resources
    ${SOURCE_DIR}/resources/*)
list(FILTER sources EXCLUDE REGEX "(\\.md|/\\.keep|^\\.keep)$")
list(SORT sources)
list(SORT resources)
if(NOT resources STREQUAL sources)
    message(FATAL_ERROR "the installed resources are not the source tree's resources/")
endif()
file(REMOVE_RECURSE ${STAGING})
