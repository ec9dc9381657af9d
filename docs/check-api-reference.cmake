# The test api_reference: runs Doxygen over the installed headers and fails on any warning (an
# undocumented public member, a broken doc comment), printing them all.
#
#     cmake -DDOXYGEN=... -DCONFIG=Doxyfile.check -DHTML_DIR=... -DHEADERS=a.h;b.h -P check-api-reference.cmake
#
# Doxygen says nothing about a header without a \file comment: it leaves out the header's free
# functions, constants and macros, and so never warns that they are undocumented. So each header
# must also have its own page in the output.
foreach(var DOXYGEN CONFIG HTML_DIR HEADERS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check-api-reference: ${var} not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${HTML_DIR}")  # no page left over from an earlier run counts
execute_process(COMMAND "${DOXYGEN}" "${CONFIG}" RESULT_VARIABLE result
                OUTPUT_VARIABLE output ERROR_VARIABLE output)

set(problems "")
# With WARN_AS_ERROR set, Doxygen 1.9 labels its warnings "error:". A member of a base class is
# reported again for each derived class, so each warning is kept once. Semicolons are swapped
# out meanwhile, so that each line stays one list entry.
string(ASCII 31 semicolon)
string(REPLACE ";" "${semicolon}" escaped "${output}")
string(REGEX MATCHALL "[^\n]*(warning|error):[^\n]*" warnings "${escaped}")
list(REMOVE_DUPLICATES warnings)
list(LENGTH warnings warning_count)
if(warning_count GREATER 0)
  list(APPEND problems "${warning_count} Doxygen warnings")
elseif(NOT result EQUAL 0)
  list(APPEND problems "Doxygen failed (${result})")
endif()

set(undocumented_files "")
foreach(header IN LISTS HEADERS)
  get_filename_component(name "${header}" NAME)
  # Doxygen's page name for a file: '_' doubled, '.' written as "_8".
  string(REPLACE "_" "__" page "${name}")
  string(REPLACE "." "_8" page "${page}")
  if(NOT EXISTS "${HTML_DIR}/${page}.html")
    list(APPEND undocumented_files "${header}: no \\file comment, so its free functions, constants and macros are neither in the reference nor checked")
  endif()
endforeach()
list(LENGTH undocumented_files file_count)
if(file_count GREATER 0)
  list(APPEND problems "${file_count} headers without a \\file comment")
endif()

if(warnings)
  foreach(line IN LISTS warnings)
    string(REPLACE "${semicolon}" ";" line "${line}")
    message("${line}")
  endforeach()
elseif(output)
  message("${output}")
endif()
foreach(line IN LISTS undocumented_files)
  message("${line}")
endforeach()
if(problems)
  list(JOIN problems ", " summary)
  message(FATAL_ERROR "api_reference: ${summary}")
endif()
message("api_reference: every installed header and public member is documented")
