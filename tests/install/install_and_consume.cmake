# cmake -P script: installs the build in BUILD_DIR into PREFIX, checks the layout, then
# configures, builds and runs the consumer project against it, and imports the Python package
# from it.

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command}\nfailed (${result}):\n${out}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${PREFIX}" "${CONSUMER_BUILD}")
run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}")

foreach(file
    include/ledcontrol/bgraexled.h include/ledcontrol/bgraexbase.h include/ledcontrol/tcolor.h
    include/ledcontrol/bgrabitmap.h include/ledcontrol/bgrapixel.h
    ${LIB_DIR}/libledcontrol.so ${LIB_DIR}/cmake/LedControl/LedControlConfig.cmake
    ${LIB_DIR}/cmake/LedControl/LedControlConfigVersion.cmake ${BIN_DIR}/ledrender)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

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
  set(ENV{QT_QUICK_BACKEND} software)
  run("${CONSUMER_BUILD}/qml_consumer")
endif()

if(PYTHON_DIR)  # empty when the Python package is not built
  # Only the prefix's package folder on Python's path: no LD_LIBRARY_PATH, no build tree.
  set(ENV{PYTHONPATH} "${PREFIX}/${PYTHON_DIR}")
  set(ENV{PYTHONDONTWRITEBYTECODE} 1)
  run("${PYTHON}" "${PYTHON_CONSUMER}" "${PREFIX}" "${QML_DIR}")
endif()
