# What `cmake --install` puts where, and the CMake package that lets other projects write
#     find_package(LedControl REQUIRED)
#     target_link_libraries(app PRIVATE LedControl::ledcontrol)
#
# Installed: the shared libraries ledcontrol (the widgets) and ledcontrolcore (the widget-free
# core under them and the QML module), both in the export set, their public headers in
# include/ledcontrol (the raster engine is compiled into them and not installed), ledrender in bin, and the Qt
# Designer plugin in Qt's designer plugin folder under the prefix (LEDCONTROL_DESIGNER_PLUGIN_DIR),
# and the QML module LedControl in Qt's QML folder under the prefix (LEDCONTROL_QML_DIR) with its
# library ledcontrolquick (also in the export set, for C++ users of the Led item), and the Python
# package ledcontrol where the prefix's Python looks (LEDCONTROL_PYTHON_INSTALL_DIR).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# LEDCONTROL_INSTALL is an option of the top-level CMakeLists.txt, where the Designer plugin's
# default follows it.
if(NOT LEDCONTROL_INSTALL)
  return()
endif()

set(ledcontrol_include_dir include/ledcontrol)  # matches the targets' INSTALL_INTERFACE
set(ledcontrol_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/LedControl)

# Installed programs and plugins find libledcontrol.so relative to themselves, so the prefix
# can be chosen (or moved) at install time.
function(ledcontrol_rpath_to_libdir target from_dir)
  if(IS_ABSOLUTE "${from_dir}" OR IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "${CMAKE_INSTALL_FULL_LIBDIR}")
  else()
    file(RELATIVE_PATH to_lib "/prefix/${from_dir}" "/prefix/${CMAKE_INSTALL_LIBDIR}")
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${to_lib}")
  endif()
endfunction()

# The widget library finds the core beside it wherever the prefix is.
ledcontrol_rpath_to_libdir(ledcontrol ${CMAKE_INSTALL_LIBDIR})
install(TARGETS ledcontrolcore ledcontrol EXPORT LedControlTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
          NAMELINK_COMPONENT Development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime
  # Each target's HEADERS file set: the widgets, the colour type and the blink clock, which
  # items other than the widget can follow.
  FILE_SET HEADERS DESTINATION ${ledcontrol_include_dir} COMPONENT Development)

if(TARGET ledrender)
  ledcontrol_rpath_to_libdir(ledrender ${CMAKE_INSTALL_BINDIR})
  install(TARGETS ledrender RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
endif()

if(TARGET ledcontrol_designer_plugin)
  set(LEDCONTROL_DESIGNER_PLUGIN_DIR "${QT6_INSTALL_PLUGINS}/designer" CACHE STRING
      "Where the Qt Designer plugin is installed; a relative path is taken under the prefix")
  ledcontrol_rpath_to_libdir(ledcontrol_designer_plugin ${LEDCONTROL_DESIGNER_PLUGIN_DIR})
  install(TARGETS ledcontrol_designer_plugin
    LIBRARY DESTINATION ${LEDCONTROL_DESIGNER_PLUGIN_DIR} COMPONENT Designer)
endif()

set(LEDCONTROL_WITH_QUICK OFF)  # for LedControlConfig.cmake: whether to find Qt Quick
if(TARGET ledcontrolquick)
  set(LEDCONTROL_WITH_QUICK ON)
  set(LEDCONTROL_QML_DIR "${QT6_INSTALL_QML}" CACHE STRING
      "Where the QML module folder LedControl is installed; a relative path is taken under the prefix")
  set(qml_module_dir ${LEDCONTROL_QML_DIR}/LedControl)
  ledcontrol_rpath_to_libdir(ledcontrolquick ${CMAKE_INSTALL_LIBDIR})
  install(TARGETS ledcontrolquick EXPORT LedControlTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development
    FILE_SET HEADERS DESTINATION ${ledcontrol_include_dir} COMPONENT Development)
  ledcontrol_rpath_to_libdir(ledcontrolquickplugin ${qml_module_dir})
  install(TARGETS ledcontrolquickplugin LIBRARY DESTINATION ${qml_module_dir} COMPONENT Runtime)
  install(FILES ${PROJECT_BINARY_DIR}/qml/LedControl/qmldir
                ${PROJECT_BINARY_DIR}/qml/LedControl/ledcontrolquick.qmltypes
    DESTINATION ${qml_module_dir} COMPONENT Runtime)
endif()

# The Python package: ledcontrol/ and the bgraexled module in the prefix's folder for Python
# packages (LEDCONTROL_PYTHON_INSTALL_DIR); the extension finds libledcontrol.so through its
# RPATH and the QML module through ledcontrol/_location.py, both relative when the folders are.
if(TARGET ledcontrol_python)
  set(python_package_dir ${LEDCONTROL_PYTHON_INSTALL_DIR}/ledcontrol)
  ledcontrol_rpath_to_libdir(ledcontrol_python ${python_package_dir})
  set(qml_location "None")
  if(TARGET ledcontrolquick)
    if(IS_ABSOLUTE "${LEDCONTROL_QML_DIR}" OR IS_ABSOLUTE "${python_package_dir}")
      cmake_path(ABSOLUTE_PATH LEDCONTROL_QML_DIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
                 OUTPUT_VARIABLE qml_location)
    else()
      file(RELATIVE_PATH qml_location "/prefix/${python_package_dir}" "/prefix/${LEDCONTROL_QML_DIR}")
    endif()
    set(qml_location "'${qml_location}'")
  endif()
  file(WRITE ${PROJECT_BINARY_DIR}/python/install/_location.py
    "# Written by CMake: the folder holding the QML module LedControl, relative to this one.\n"
    "QML_IMPORT_PATH = ${qml_location}\n")
  install(TARGETS ledcontrol_python LIBRARY DESTINATION ${python_package_dir} COMPONENT Python)
  install(FILES ${LEDCONTROL_PYTHON_PACKAGE_FILES}
                ${PROJECT_BINARY_DIR}/python/install/_location.py
          DESTINATION ${python_package_dir} COMPONENT Python)
  install(FILES ${PROJECT_BINARY_DIR}/python/bgraexled.py
          DESTINATION ${LEDCONTROL_PYTHON_INSTALL_DIR} COMPONENT Python)
endif()

install(EXPORT LedControlTargets NAMESPACE LedControl::
        DESTINATION ${ledcontrol_package_dir} COMPONENT Development)
set(config_path_vars "")
if(LEDCONTROL_WITH_QUICK)
  set(config_path_vars PATH_VARS LEDCONTROL_QML_DIR)
endif()
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/LedControlConfig.cmake.in
  ${PROJECT_BINARY_DIR}/LedControlConfig.cmake
  INSTALL_DESTINATION ${ledcontrol_package_dir} ${config_path_vars})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/LedControlConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/LedControlConfig.cmake
              ${PROJECT_BINARY_DIR}/LedControlConfigVersion.cmake
        DESTINATION ${ledcontrol_package_dir} COMPONENT Development)
