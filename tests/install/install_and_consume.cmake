# cmake -P script: installs the build in BUILD_DIR into PREFIX, checks the layout, then
# configures, builds and runs the consumer project against it, and imports the Python package
# from it.

include(${CMAKE_CURRENT_LIST_DIR}/run_command.cmake)

file(REMOVE_RECURSE "${PREFIX}" "${CONSUMER_BUILD}")
run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}")

foreach(file
    include/ledcontrol/bgraexled.h include/ledcontrol/bgraexbase.h include/ledcontrol/tcolor.h
    ${LIB_DIR}/libledcontrol.so ${LIB_DIR}/libledcontrolcore.so
    ${LIB_DIR}/cmake/LedControl/LedControlConfig.cmake
    ${LIB_DIR}/cmake/LedControl/LedControlConfigVersion.cmake ${BIN_DIR}/ledrender)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# The engine is compiled into the libraries: none of it is installed.
file(GLOB_RECURSE engine_files "${PREFIX}/*raster*" "${PREFIX}/include/ledcontrol/bgra*.h")
list(FILTER engine_files EXCLUDE REGEX "/bgraex[a-z]*\\.h$")
if(engine_files)
  message(FATAL_ERROR "the raster engine was installed: ${engine_files}")
endif()

# The widget library exports its API and nothing of the engine or of the core under it.
run(nm -D --defined-only --demangle "${PREFIX}/${LIB_DIR}/libledcontrol.so")
string(REPLACE "\n" ";" symbols "${run_output}")
set(foreign "")
foreach(symbol IN LISTS symbols)
  string(REGEX REPLACE "^[0-9a-f]+ [A-Za-z] " "" name "${symbol}")
  string(REGEX REPLACE "^(vtable for |typeinfo for |typeinfo name for |non-virtual thunk to |guard variable for )" ""
         name "${name}")
  # A template's name starts with its result type; the standard library's own templates (shared
  # pointers' bookkeeping) are the compiler's to share, not ours.
  string(REGEX REPLACE "^(void|bool|int) " "" name "${name}")
  if(name AND NOT name MATCHES "^(TbgraLedEx|TbgraBaseControlEx|LedControl::|std::|_init$|_fini$|_edata$|_end$|__bss_start$)")
    list(APPEND foreign "${name}")
  endif()
endforeach()
if(foreign)
  list(JOIN foreign "\n  " foreign)
  message(FATAL_ERROR "libledcontrol.so exports more than its API:\n  ${foreign}")
endif()

# Installed binaries find the installed library on their own.
run("${PREFIX}/${BIN_DIR}/ledrender" --help)
if(PLUGIN_DIR)  # empty when the Designer plugin is not built
  set(plugin "${PREFIX}/${PLUGIN_DIR}/libledcontrolplugin.so")
  if(NOT EXISTS "${plugin}")
    message(FATAL_ERROR "Designer plugin not installed: ${plugin}")
  endif()
  run(ldd "${plugin}")
  if(run_output MATCHES "ledcontrol[^\n]*not found")
    message(FATAL_ERROR "the installed plugin cannot find libledcontrol:\n${run_output}")
  endif()
endif()

run(${CMAKE_COMMAND} -S "${CONSUMER_SOURCE}" -B "${CONSUMER_BUILD}" -G "${GENERATOR}"
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_PREFIX_PATH=${PREFIX}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
run(${CMAKE_COMMAND} --build "${CONSUMER_BUILD}")
run("${CONSUMER_BUILD}/consumer")

if(QML_DIR)  # empty when the QML module is not built
  foreach(file qmldir ledcontrolquick.qmltypes libledcontrolquickplugin.so)
    if(NOT EXISTS "${PREFIX}/${QML_DIR}/LedControl/${file}")
      message(FATAL_ERROR "QML module file not installed: ${QML_DIR}/LedControl/${file}")
    endif()
  endforeach()
  # A QML program pays for Qt Gui and Qt Quick, not for Qt Widgets.
  run(ldd "${PREFIX}/${QML_DIR}/LedControl/libledcontrolquickplugin.so")
  if(run_output MATCHES "Qt6Widgets")
    message(FATAL_ERROR "the QML plugin loads Qt Widgets:\n${run_output}")
  endif()
  set(ENV{QT_QUICK_BACKEND} software)
  run("${CONSUMER_BUILD}/qml_consumer")
endif()

if(PYTHON_DIR)  # empty when the Python package is not built
  # Only the prefix's package folder on Python's path: no LD_LIBRARY_PATH, no build tree.
  set(ENV{PYTHONPATH} "${PREFIX}/${PYTHON_DIR}")
  set(ENV{PYTHONDONTWRITEBYTECODE} 1)
  run("${PYTHON}" "${PYTHON_CONSUMER}" "${PREFIX}" "${QML_DIR}")
endif()
