# cmake -P script: configures the subproject consumer (subproject/) against this source tree,
# checks that it offers the libraries and nothing else, builds its program and runs it.

include(${CMAKE_CURRENT_LIST_DIR}/run_command.cmake)

file(REMOVE_RECURSE "${CONSUMER_BUILD}")
# No build type given: the consumer's stays empty, whatever the subproject would choose alone.
run(${CMAKE_COMMAND} -S "${CONSUMER_SOURCE}" -B "${CONSUMER_BUILD}" -G "${GENERATOR}"
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DLEDCONTROL_SOURCE_DIR=${LEDCONTROL_SOURCE_DIR})

file(STRINGS "${CONSUMER_BUILD}/CMakeCache.txt" build_type REGEX "^CMAKE_BUILD_TYPE:")
if(NOT build_type MATCHES "^CMAKE_BUILD_TYPE:[A-Z]+=$")
  message(FATAL_ERROR "the subproject set the consumer's build type: ${build_type}")
endif()
if(EXISTS "${CONSUMER_BUILD}/DartConfiguration.tcl" OR EXISTS "${CONSUMER_BUILD}/CTestTestfile.cmake")
  message(FATAL_ERROR "the subproject brought CTest into the consumer")
endif()

# The build knows the libraries, and no demo, tool, plugin, test or benchmark (Ninja lists them).
run(${CMAKE_COMMAND} --build "${CONSUMER_BUILD}" -- -t targets all)
foreach(library ledcontrol ledcontrolcore consumer)
  if(NOT run_output MATCHES "(^|\n)${library}:")
    message(FATAL_ERROR "no target ${library}:\n${run_output}")
  endif()
endforeach()
foreach(extra demo qmldemo ledrender blinkpanel ledcontrol_designer_plugin led_bench led_tests
              raster_tests)
  if(run_output MATCHES "(^|\n)${extra}:")
    message(FATAL_ERROR "the subproject builds ${extra}, which the consumer did not ask for")
  endif()
endforeach()

run(${CMAKE_COMMAND} --build "${CONSUMER_BUILD}" --target consumer)
run("${CONSUMER_BUILD}/consumer")
