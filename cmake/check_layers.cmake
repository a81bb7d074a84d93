# Checks every #include under the layer folders against cmake/layers.cmake.
#
#   cmake -DSOURCE_DIR=<repository> [-DSTAMP=<file>] [-DDOCUMENT=<file> [-DWRITE_DOCUMENT=ON]]
#         -P cmake/check_layers.cmake
#
# Prints "file:line: #include ...: why" for each include that goes the wrong way and fails.
# STAMP, when given, is touched after a clean check (the build uses it to run the check
# again only when a source changes).
#
# DOCUMENT names a Markdown file (ctest passes ARCHITECTURE.md) that shows the table as text
# between the two marker lines below; the check also fails when that text is not the table
# made from cmake/layers.cmake, and when it names a file of the repository (in backquotes)
# that is not there. With WRITE_DOCUMENT=ON the table is written there instead.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
    get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

set(layer_names "")
set(group_names "")
set(include_roots "")

macro(vintaro_header_group name)
    list(APPEND group_names ${name})
    set(group_globs_${name} ${ARGN})
    set(group_patterns_${name} "")
    foreach(pattern ${ARGN})
        # A glob to an anchored regular expression: "." is literal, "*" matches anything.
        string(REPLACE "." "\\." regex "${pattern}")
        string(REPLACE "+" "\\+" regex "${regex}")
        string(REPLACE "*" ".*" regex "${regex}")
        list(APPEND group_patterns_${name} "^${regex}$")
    endforeach()
endmacro()

macro(vintaro_layer name folder)
    list(APPEND layer_names ${name})
    set(layer_folder_${name} "${folder}")
    set(layer_allows_${name} ${ARGN})
endmacro()

macro(vintaro_include_root folder)
    list(APPEND include_roots "${folder}")
endmacro()

include("${SOURCE_DIR}/cmake/layers.cmake")

# The C and C++ standard library: allowed in every layer.
set(standard_headers
    algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex
    concepts condition_variable coroutine deque exception execution expected filesystem
    format forward_list fstream functional future initializer_list iomanip ios iosfwd
    iostream istream iterator latch limits list locale map memory memory_resource mutex new
    numbers numeric optional ostream queue random ranges ratio regex scoped_allocator
    semaphore set shared_mutex source_location span sstream stack stdexcept stop_token
    streambuf string string_view syncstream system_error thread tuple type_traits typeindex
    typeinfo unordered_map unordered_set utility valarray variant vector version
    cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal
    cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype
    assert.h ctype.h errno.h fenv.h float.h inttypes.h limits.h locale.h math.h setjmp.h
    signal.h stdarg.h stddef.h stdint.h stdio.h stdlib.h string.h time.h uchar.h wchar.h
    wctype.h)

# The longest layer folder that is a prefix of `folder` (a path relative to SOURCE_DIR).
function(layer_of_folder folder out)
    set(best "")
    set(best_length -1)
    foreach(name ${layer_names})
        set(f "${layer_folder_${name}}")
        string(LENGTH "${f}" length)
        if((folder STREQUAL f OR folder MATCHES "^${f}/") AND length GREATER best_length)
            set(best ${name})
            set(best_length ${length})
        endif()
    endforeach()
    set(${out} "${best}" PARENT_SCOPE)
endfunction()

# What an include names: a layer, a header group, "std", or "" when it is unknown.
function(classify header quote including_folder out)
    get_filename_component(folder "${header}" DIRECTORY)
    if(folder)
        layer_of_folder("${folder}" layer)
        if(layer)
            set(${out} ${layer} PARENT_SCOPE)
            return()
        endif()
    endif()
    if(quote STREQUAL "\"" AND EXISTS "${SOURCE_DIR}/${including_folder}/${header}")
        get_filename_component(target "${including_folder}/${header}" DIRECTORY)
        layer_of_folder("${target}" layer)
        set(${out} ${layer} PARENT_SCOPE)
        return()
    endif()
    # A header found under an include root of the including file's own folders.
    foreach(root ${include_roots})
        if(quote STREQUAL "\"" AND (including_folder STREQUAL root OR
                                    including_folder MATCHES "^${root}/")
           AND EXISTS "${SOURCE_DIR}/${root}/${header}")
            get_filename_component(target "${root}/${header}" DIRECTORY)
            layer_of_folder("${target}" layer)
            set(${out} ${layer} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    foreach(group ${group_names})
        foreach(regex ${group_patterns_${group}})
            if(header MATCHES "${regex}")
                set(${out} ${group} PARENT_SCOPE)
                return()
            endif()
        endforeach()
    endforeach()
    if(header IN_LIST standard_headers)
        set(${out} std PARENT_SCOPE)
        return()
    endif()
    set(${out} "" PARENT_SCOPE)
endfunction()

# The line number of the first line of `file` that is exactly `text`.
function(line_of file text out)
    file(READ "${file}" content)
    string(FIND "${content}" "${text}" at)
    set(number 0)
    if(at GREATER_EQUAL 0)
        string(SUBSTRING "${content}" 0 ${at} before)
        string(REGEX MATCHALL "\n" newlines "${before}")
        list(LENGTH newlines number)
        math(EXPR number "${number} + 1")
    endif()
    set(${out} ${number} PARENT_SCOPE)
endfunction()

set(files "")
foreach(name ${layer_names})
    if(IS_DIRECTORY "${SOURCE_DIR}/${layer_folder_${name}}")
        file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}"
            "${SOURCE_DIR}/${layer_folder_${name}}/*.h"
            "${SOURCE_DIR}/${layer_folder_${name}}/*.hpp"
            "${SOURCE_DIR}/${layer_folder_${name}}/*.cpp"
            "${SOURCE_DIR}/${layer_folder_${name}}/*.cc")
        list(APPEND files ${found})
    endif()
endforeach()
list(REMOVE_DUPLICATES files)
list(SORT files)

set(problems 0)
foreach(file ${files})
    get_filename_component(file_folder "${file}" DIRECTORY)
    layer_of_folder("${file_folder}" layer)
    set(allowed ${layer_allows_${layer}})
    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        set(why "")
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
            set(why "not an include of a header by name; write #include <...> or \"...\"")
        else()
            set(quote "${CMAKE_MATCH_1}")
            set(header "${CMAKE_MATCH_2}")
            classify("${header}" "${quote}" "${file_folder}" kind)
            if(kind STREQUAL "")
                set(why "header of no known library; add it to a group in cmake/layers.cmake")
            elseif(NOT kind STREQUAL "std" AND NOT "ALL" IN_LIST allowed
                   AND NOT kind IN_LIST allowed)
                list(JOIN allowed " " allowed_text)
                set(why "${layer} may not include ${kind} (it may include ${allowed_text})")
            endif()
        endif()
        if(why)
            line_of("${SOURCE_DIR}/${file}" "${line}" number)
            string(STRIP "${line}" shown)
            message("${file}:${number}: ${shown}: ${why}")
            math(EXPR problems "${problems} + 1")
        endif()
    endforeach()
endforeach()

# The table as Markdown: each layer with its folder and what it may include besides its own
# folder, then the header groups.
function(layer_table out)
    set(text "| layer | folder | may include the layers | and the outside headers of |\n")
    string(APPEND text "|---|---|---|---|\n")
    foreach(name ${layer_names})
        set(layers "")
        set(groups "")
        foreach(allowed ${layer_allows_${name}})
            if(allowed STREQUAL "ALL")
                list(APPEND layers "every layer")
                list(APPEND groups "every group")
            elseif(allowed IN_LIST group_names)
                list(APPEND groups "`${allowed}`")
            elseif(NOT allowed STREQUAL name)
                list(APPEND layers "`${allowed}`")
            endif()
        endforeach()
        foreach(list_name layers groups)
            list(JOIN ${list_name} ", " ${list_name})
            if(${list_name} STREQUAL "")
                set(${list_name} "none")
            endif()
        endforeach()
        string(APPEND text "| `${name}` | `${layer_folder_${name}}/` | ${layers} | ${groups} |\n")
    endforeach()
    string(APPEND text "\n| header group | headers |\n|---|---|\n")
    foreach(group ${group_names})
        set(globs "")
        foreach(glob ${group_globs_${group}})
            list(APPEND globs "`${glob}`")
        endforeach()
        list(JOIN globs ", " globs)
        string(APPEND text "| `${group}` | ${globs} |\n")
    endforeach()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(document_differs OFF)
set(document_begin "<!-- The layer table: made from cmake/layers.cmake by cmake/check_layers.cmake -->")
set(document_end "<!-- End of the layer table -->")
if(DOCUMENT)
    layer_table(table)
    set(written_by "cmake -DDOCUMENT=${DOCUMENT} -DWRITE_DOCUMENT=ON -P cmake/check_layers.cmake")
    file(READ "${DOCUMENT}" document)
    string(FIND "${document}" "${document_begin}\n" begin)
    string(FIND "${document}" "\n${document_end}" end)
    if(begin LESS 0 OR end LESS begin)
        message("${DOCUMENT}: no line \"${document_begin}\" followed by \"${document_end}\"")
        set(document_differs ON)
    else()
        string(LENGTH "${document_begin}\n" marker_length)
        math(EXPR first "${begin} + ${marker_length}")
        math(EXPR length "${end} + 1 - ${first}")
        string(SUBSTRING "${document}" ${first} ${length} shown)
        if(NOT shown STREQUAL table)
            if(WRITE_DOCUMENT)
                string(SUBSTRING "${document}" 0 ${first} before)
                math(EXPR after_start "${end} + 1")
                string(SUBSTRING "${document}" ${after_start} -1 after)
                file(WRITE "${DOCUMENT}" "${before}${table}${after}")
                message(STATUS "layers: the table in ${DOCUMENT} is written")
            else()
                message("${DOCUMENT}: its layer table is not the one of cmake/layers.cmake, which "
                        "is:\n${table}(${written_by} writes it there)")
                set(document_differs ON)
            endif()
        endif()
    endif()
endif()

# The document's files: a path in backquotes under one of the repository's folders has to be
# there, so that a file moved or renamed cannot leave the document naming its old place.
if(DOCUMENT)
    string(REGEX MATCHALL "`[A-Za-z0-9_./-]+/[A-Za-z0-9_.-]+\\.(h|cpp|cmake|md)`" named
           "${document}")
    list(REMOVE_DUPLICATES named)
    foreach(quoted ${named})
        string(REPLACE "`" "" path "${quoted}")
        string(REGEX REPLACE "/.*" "" top "${path}")
        if(IS_DIRECTORY "${SOURCE_DIR}/${top}" AND NOT EXISTS "${SOURCE_DIR}/${path}")
            message("${DOCUMENT}: names ${path}, which is not there")
            set(document_differs ON)
        endif()
    endforeach()
endif()

if(problems GREATER 0)
    message(FATAL_ERROR "${problems} include(s) break the layers of cmake/layers.cmake")
endif()
if(document_differs)
    message(FATAL_ERROR "${DOCUMENT} does not show the layer table of cmake/layers.cmake, "
                        "or names a file that is not there")
endif()
list(LENGTH files checked)
message(STATUS "layers: ${checked} files follow cmake/layers.cmake")
if(STAMP)
    file(TOUCH "${STAMP}")
endif()
