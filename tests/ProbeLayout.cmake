# Passes when the layout check fails on one include it must forbid. Copies the project's folders
# that hold sources to COPY_DIR, writes `#include "HEADER"` at the end of FILE there and runs the
# check CHECK on the copy with FOLDER, EXCLUDED and FORBIDDEN; the check must fail and name FILE
# and HEADER. Run as
#   cmake -DSOURCE_DIR=<root> -DCOPY_DIR=<dir> -DFOLDER=... -DEXCLUDED=... -DFORBIDDEN=...
#         -DFILE=<file> -DHEADER=<header> -DCHECK=<CheckLayout.cmake> -P ProbeLayout.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${COPY_DIR}")
foreach(folder app game screen)
  file(COPY "${SOURCE_DIR}/${folder}" DESTINATION "${COPY_DIR}")
endforeach()
if(NOT EXISTS "${COPY_DIR}/${FILE}")
  message(FATAL_ERROR "${FILE} is not among the sources")
endif()
file(APPEND "${COPY_DIR}/${FILE}" "\n#include \"${HEADER}\"\n")

execute_process(
  COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${COPY_DIR} -DFOLDER=${FOLDER} -DEXCLUDED=${EXCLUDED}
          -DFORBIDDEN=${FORBIDDEN} -P "${CHECK}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE_RECURSE "${COPY_DIR}")
if(result EQUAL 0)
  message(FATAL_ERROR "The check passes with ${HEADER} included in ${FILE}")
endif()
string(FIND "${output}" "${FILE}: ${HEADER}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "The check fails, but not on ${HEADER} in ${FILE}:\n${output}")
endif()
