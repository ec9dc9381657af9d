# cmake -P script: configures two consumers of this source tree as a subproject, checks what
# each is offered, builds and runs their programs:
#   subproject/      a widget program: the libraries under find_package's names, and nothing
#                    else, no Qt Quick part among them;
#   subproject_qml/  a QML program, which found Qt Quick first: the QML module, imported from
#                    the LEDCONTROL_QML_IMPORT_PATH the subproject sets.

include(${CMAKE_CURRENT_LIST_DIR}/run_command.cmake)

# Each run configures afresh (no cache of an earlier run) but keeps the compiled objects, so a
# rerun after a change builds what changed rather than the libraries twice from scratch.
foreach(build IN ITEMS "${CONSUMER_BUILD}" "${QML_CONSUMER_BUILD}")
  file(REMOVE "${build}/CMakeCache.txt" "${build}/DartConfiguration.tcl" "${build}/CTestTestfile.cmake")
endforeach()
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

# The build knows the libraries, and no demo, tool, plugin, test, benchmark or Qt Quick part
# (Ninja lists every target, those left out of `all` too).
run(${CMAKE_COMMAND} --build "${CONSUMER_BUILD}" -- -t targets all)
foreach(library ledcontrol ledcontrolcore consumer)
  if(NOT run_output MATCHES "(^|\n)${library}:")
    message(FATAL_ERROR "no target ${library}:\n${run_output}")
  endif()
endforeach()
foreach(extra demo qmldemo ledrender blinkpanel ledcontrol_designer_plugin led_bench led_tests
              raster_tests ledcontrolquick ledcontrolquickplugin)
  if(run_output MATCHES "(^|\n)${extra}:")
    message(FATAL_ERROR "the subproject builds ${extra}, which the consumer did not ask for")
  endif()
endforeach()
if(run_output MATCHES "qmlcache|qmltyperegistration|Quick")
  message(FATAL_ERROR "the widget-only consumer's targets include a Qt Quick part")
endif()
file(STRINGS "${CONSUMER_BUILD}/CMakeCache.txt" quick_dir REGEX "^Qt6Quick_DIR:")
if(quick_dir AND NOT quick_dir MATCHES "NOTFOUND")
  message(FATAL_ERROR "the widget-only consumer looked for Qt Quick: ${quick_dir}")
endif()

# The engine is the libraries' own: its headers (gamma.h, layers.h, pixels.h, ...) are not on
# the consumer's include path.
file(READ "${CONSUMER_BUILD}/build.ninja" ninja_rules)
string(REGEX MATCH "build CMakeFiles/consumer\\.dir/[^\n]*\n(  [^\n]*\n)*" consumer_rule "${ninja_rules}")
if(NOT consumer_rule)
  message(FATAL_ERROR "no compile rule for the consumer in build.ninja")
endif()
if(consumer_rule MATCHES "/raster([ \n]|$)")
  message(FATAL_ERROR "the raster engine's headers are on the consumer's include path:\n${consumer_rule}")
endif()

run(${CMAKE_COMMAND} --build "${CONSUMER_BUILD}")
run("${CONSUMER_BUILD}/consumer")

# A consumer that installs the libraries with its own program gets the Designer plugin installed
# too, so that its QUiLoader can make an LED of a .ui file (configured only: the targets and the
# install script say it all).
set(installing_build "${CONSUMER_BUILD}-installing")
file(REMOVE_RECURSE "${installing_build}")
run(${CMAKE_COMMAND} -S "${CONSUMER_SOURCE}" -B "${installing_build}" -G "${GENERATOR}"
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DLEDCONTROL_SOURCE_DIR=${LEDCONTROL_SOURCE_DIR}
    -DLEDCONTROL_INSTALL=ON)
run(${CMAKE_COMMAND} --build "${installing_build}" -- -t targets all)
if(NOT run_output MATCHES "(^|\n)ledcontrol_designer_plugin:")
  message(FATAL_ERROR "a subproject installed with LEDCONTROL_INSTALL=ON builds no Designer plugin")
endif()
file(READ "${installing_build}/ledcontrol/cmake_install.cmake" install_script)
if(NOT install_script MATCHES "Designer")
  message(FATAL_ERROR "a subproject installed with LEDCONTROL_INSTALL=ON does not install the Designer plugin")
endif()
file(REMOVE_RECURSE "${installing_build}")

run(${CMAKE_COMMAND} -S "${QML_CONSUMER_SOURCE}" -B "${QML_CONSUMER_BUILD}" -G "${GENERATOR}"
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DLEDCONTROL_SOURCE_DIR=${LEDCONTROL_SOURCE_DIR})
run(${CMAKE_COMMAND} --build "${QML_CONSUMER_BUILD}")
set(ENV{QT_QUICK_BACKEND} software)
run("${QML_CONSUMER_BUILD}/qml_consumer")
