# cmake/check_layers.cmake with a document: a copy of ARCHITECTURE.md whose layer table has
# drifted from cmake/layers.cmake fails the check, and so do one without the table's markers,
# one that names a file of the repository that is not there, and one whose link table names a
# link its file does not declare or an implementer that does not derive from it; writing the
# table puts back the table of cmake/layers.cmake, which then passes.
#
#   cmake -DSOURCE_DIR=<repository> -DSCRATCH=<folder> -P tests/cmake/check_layers_document_test.cmake

set(check "${SOURCE_DIR}/cmake/check_layers.cmake")
file(READ "${SOURCE_DIR}/ARCHITECTURE.md" original)
file(MAKE_DIRECTORY "${SCRATCH}")
set(failures 0)

# Runs the check on `text` written to a scratch document; `rc` and `out` are its exit code and
# output. With `write`, the check writes the table into the document.
function(check_document name text write rc out)
    set(document "${SCRATCH}/${name}.md")
    file(WRITE "${document}" "${text}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DDOCUMENT=${document}
                            -DWRITE_DOCUMENT=${write} -P ${check}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(${rc} ${result} PARENT_SCOPE)
    set(${out} "${output}" PARENT_SCOPE)
endfunction()

# Counts a failure, saying `what`, unless the condition (the arguments after it) holds.
function(expect what)
    if(NOT (${ARGN}))
        message("FAILED: ${what}")
        math(EXPR failures "${failures} + 1")
        set(failures ${failures} PARENT_SCOPE)
    endif()
endfunction()

# A row that lost a layer (the screens may include the shell).
string(REGEX MATCH "\\| `screens` \\|[^\n]*" row "${original}")
expect("ARCHITECTURE.md has the row of the screens, with the shell" row MATCHES "`shell`")
string(REPLACE ", `shell`" "" drifted_row "${row}")
string(REPLACE "${row}" "${drifted_row}" drifted "${original}")
# A row missing altogether.
string(REGEX REPLACE "\\| `finishing` [^\n]*\n" "" missing_row "${original}")
# No markers.
string(REPLACE "<!-- End of the layer table -->" "" unmarked "${original}")
# A file named at a place where it is not (as after a move the text missed).
set(moved "${original}\nThe frame order is in `host/frame_order.h`.\n")
# A link of the link table renamed in the code, and one whose implementer moved to another file.
string(REPLACE "| `TutorialLink` |" "| `TutorLink` |" renamed_link "${original}")
string(REPLACE "`PaintTutorial` (`paint_screen/tutorial.h`)"
               "`PaintTutorial` (`paint_screen/paint_screen.h`)" moved_implementer "${original}")
# No markers around the link table.
string(REPLACE "<!-- End of the link table -->" "" links_unmarked "${original}")

# case | document | whether the check passes
foreach(case "as_it_is;original;0" "drifted;drifted;1" "missing_row;missing_row;1"
             "unmarked;unmarked;1" "moved;moved;1" "renamed_link;renamed_link;1"
             "moved_implementer;moved_implementer;1" "links_unmarked;links_unmarked;1")
    list(GET case 0 name)
    list(GET case 1 variable)
    list(GET case 2 fails)
    check_document(${name} "${${variable}}" OFF rc out)
    if(fails)
        expect("${name}: the check passed" NOT rc EQUAL 0)
        string(FIND "${out}" "${name}.md" named)
        expect("${name}: the document is not named in: ${out}" named GREATER_EQUAL 0)
    else()
        expect("${name}: the check failed: ${out}" rc EQUAL 0)
    endif()
endforeach()

# A drifted table is written back as cmake/layers.cmake has it, and the rest is kept.
foreach(name drifted missing_row)
    check_document(${name}_written "${${name}}" ON rc out)
    expect("${name}: writing failed: ${out}" rc EQUAL 0)
    file(READ "${SCRATCH}/${name}_written.md" written)
    expect("${name}: the written document differs from ARCHITECTURE.md" written STREQUAL original)
endforeach()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} case(s) failed")
endif()
message(STATUS "every case passed")
