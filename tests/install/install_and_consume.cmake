# cmake -P script: builds the project as a package is built (its own build tree: Release, the
# libraries, the QML module, the Designer plugin, the Python package and the tools; no tests,
# benchmarks, demos or autotest exports), installs it into PREFIX, checks the layout and what
# each library exports, then builds and runs, against the prefix alone, the consumer project,
# the level bar example with its check, and the Python consumer and example tests.

include(${CMAKE_CURRENT_LIST_DIR}/run_command.cmake)

# --- the package's own build ----------------------------------------------------------------
set(with_python OFF)
if(PYTHON_DIR)
  set(with_python ON)
endif()
set(with_plugin OFF)
if(PLUGIN_DIR)
  set(with_plugin ON)
endif()
set(with_quick OFF)
if(QML_DIR)
  set(with_quick ON)
endif()
# The Python bindings this build folder's sip-build wrote, when they are newer than every .sip
# file: the same sources and PyQt6 give the same bindings (a stale copy is generated afresh).
set(sip_from "")
if(SIP_GENERATED AND EXISTS "${SIP_GENERATED}/_ledcontrol/sip_ledcontrolpart0.cpp")
  set(sip_from "${SIP_GENERATED}")
  file(GLOB sip_sources "${SOURCE_DIR}/python/sip/*.sip" "${SOURCE_DIR}/python/pyproject.toml.in")
  foreach(source IN LISTS sip_sources)
    if(NOT "${SIP_GENERATED}/_ledcontrol/sip_ledcontrolpart0.cpp" IS_NEWER_THAN "${source}")
      set(sip_from "")
    endif()
  endforeach()
endif()
# The build tree is kept between runs (a rerun builds what changed); the prefix is not.
run(${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${PACKAGE_BUILD}" -G "${GENERATOR}"
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=${PREFIX}
    -DLEDCONTROL_AUTOTEST_EXPORTS=OFF -DLEDCONTROL_BUILD_TESTS=OFF -DLEDCONTROL_BUILD_BENCH=OFF
    -DLEDCONTROL_BUILD_DEMOS=OFF -DLEDCONTROL_BUILD_DOCS=OFF -DLEDCONTROL_BUILD_TOOLS=ON
    -DLEDCONTROL_BUILD_QUICK=${with_quick} -DLEDCONTROL_BUILD_DESIGNER_PLUGIN=${with_plugin}
    -DLEDCONTROL_BUILD_PYTHON=${with_python} -DLEDCONTROL_PYTHON=${PYTHON}
    -DLEDCONTROL_DESIGNER_PLUGIN_DIR=${PLUGIN_DIR} -DLEDCONTROL_QML_DIR=${QML_DIR}
    -DLEDCONTROL_PYTHON_INSTALL_DIR=${PYTHON_DIR} -DLEDCONTROL_SIP_GENERATED_FROM=${sip_from})
file(STRINGS "${PACKAGE_BUILD}/CMakeCache.txt" exports REGEX "^LEDCONTROL_AUTOTEST_EXPORTS:")
if(NOT exports MATCHES "=OFF$")
  message(FATAL_ERROR "the package's build exports the internals: ${exports}")
endif()
run(${CMAKE_COMMAND} --build "${PACKAGE_BUILD}")
file(REMOVE_RECURSE "${PREFIX}" "${CONSUMER_BUILD}" "${EXAMPLE_BUILD}")
run(${CMAKE_COMMAND} --install "${PACKAGE_BUILD}" --prefix "${PREFIX}")

set(libraries ${LIB_DIR}/libledcontrolcore.so ${LIB_DIR}/libledcontrol.so)
if(QML_DIR)
  list(APPEND libraries ${LIB_DIR}/libledcontrolquick.so)
endif()
foreach(file
    include/ledcontrol/bgraexled.h include/ledcontrol/bgraexbase.h include/ledcontrol/tcolor.h
    include/ledcontrol/controlbuffer.h ${libraries}
    ${LIB_DIR}/cmake/LedControl/LedControlConfig.cmake
    ${LIB_DIR}/cmake/LedControl/LedControlConfigVersion.cmake ${BIN_DIR}/ledrender)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# The engine is compiled into the core: none of it is installed.
file(GLOB_RECURSE engine_files "${PREFIX}/*raster*" "${PREFIX}/include/ledcontrol/bgra*.h"
     "${PREFIX}/include/ledcontrol/*_p.h")
list(FILTER engine_files EXCLUDE REGEX "/bgraex[a-z]*\\.h$")
if(engine_files)
  message(FATAL_ERROR "the raster engine or a private header was installed: ${engine_files}")
endif()

# The faces' own seam (the LED model and its rules) is no API: no installed header names it.
file(GLOB installed_headers "${PREFIX}/include/ledcontrol/*.h")
foreach(header IN LISTS installed_headers)
  file(READ "${header}" text)
  if(text MATCHES "LedModel|LedRules|ledmodel|ledrules")
    message(FATAL_ERROR "${header} names the faces' internal model")
  endif()
endforeach()

# --- what each library exports: the documented API only -------------------------------------
# The names declared in the private headers and the engine's: none may be exported, not even
# inside a template's arguments.
file(GLOB private_headers "${SOURCE_DIR}/core/*_p.h" "${SOURCE_DIR}/ledcontrol/*_p.h"
     "${SOURCE_DIR}/quick/*_p.h" "${SOURCE_DIR}/raster/*.h")
set(internal LedLookCache TLedLook RenderLedLook HeldLooks TBGRABitmap TBGRAPixel LedModelPrivate
    ControlBufferPrivate TbgraLedExPrivate TbgraBaseControlExPrivate LedTextureCache
    LedItemAccessible DrawDebugMarks UpdatePremultiplied Darken)
foreach(header IN LISTS private_headers)
  file(READ "${header}" text)
  string(REGEX MATCHALL "(class|struct) +([A-Z_]+_EXPORT +)?[A-Za-z_][A-Za-z0-9_]*[^;A-Za-z0-9_]" declared "${text}")
  string(REGEX MATCHALL "AUTOTEST_EXPORT [^(;{]* ([A-Za-z_][A-Za-z0-9_]*)\\(" functions "${text}")
  foreach(match IN LISTS declared functions)
    string(REGEX REPLACE "^(class|struct) +([A-Z_]+_EXPORT +)?" "" name "${match}")
    string(REGEX REPLACE "^AUTOTEST_EXPORT [^(;{]* " "" name "${name}")
    string(REGEX REPLACE "[^A-Za-z0-9_].*$" "" name "${name}")
    # Qt's own classes, declared ahead in a private header, are Qt's; operators are the types'.
    if(name AND NOT name MATCHES "^(Q[A-Z]|operator|std$)")
      list(APPEND internal ${name})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES internal)
# Exported for the faces in the sibling libraries, declared in no installed header (see below).
list(REMOVE_ITEM internal LedModel Face LedRules Announcer AnnouncementText)
list(JOIN internal "|" internal_regex)

# The documented API's names, after the compiler's prefixes for vtables and thunks.
set(api_regex "^(TColor|cl[A-Z][A-Za-z]*|TbgraBaseControlEx|TbgraLedEx|LedItem|LedControl::(LedModel|LedRules|Announcer|AnnouncementText|staticMetaObject|qt_getEnumMetaObject|qt_getEnumName|ControlBuffer|LedBlinkClock|LedStateMap|LedLookImage|LedLook|LedDelegate|LedAccessibleModel|LedAccessibleTableModel|LedIcon|RGBToColor|ColorToRGB|QColorToColor|ColorToQColor|QRgbToColor|StringToColor|ColorToString|ColorToIdent|IdentToColor|SetTranslationsEnabled|TranslationsEnabled))([^A-Za-z0-9_]|$)")
set(counts "")
foreach(library IN LISTS libraries)
  get_filename_component(library_name "${library}" NAME)
  run(nm -D --defined-only --demangle "${PREFIX}/${library}")
  string(REPLACE "\n" ";" symbols "${run_output}")
  set(foreign "")
  set(count 0)
  foreach(symbol IN LISTS symbols)
    string(REGEX REPLACE "^[0-9a-f]+ [A-Za-z] " "" name "${symbol}")
    if(NOT name OR name MATCHES "^(_init|_fini|_edata|_end|__bss_start)$")
      continue()
    endif()
    math(EXPR count "${count} + 1")
    # An internal name on its own or in the namespace, not a member of an API class
    # (ControlBuffer::DrawDebugMarks() is API; LedControl::DrawDebugMarks() is not).
    if(name MATCHES "(^|[^A-Za-z0-9_:]|LedControl::)(${internal_regex})([^A-Za-z0-9_]|$)")
      list(APPEND foreign "${name}")
      continue()
    endif()
    string(REGEX REPLACE "^(vtable for |typeinfo for |typeinfo name for |non-virtual thunk to |virtual thunk to |guard variable for )" ""
           name "${name}")
    # A template's name starts with its result type; the standard library's templates the
    # compiler emits are the compiler's to share.
    string(REGEX REPLACE "^(void|bool|int|unsigned int|QString|QColor) " "" name "${name}")
    # Qt's registration of the QML module, which the module's plugin calls, and Qt's templates
    # instantiated for an API type (QMetaType's converter for TColor, QMetaSequence's for the
    # QList<int> of normalStates).
    if(NOT name MATCHES "${api_regex}" AND NOT name MATCHES "^std::"
       AND NOT name MATCHES "^(qml_register_types_LedControl|QQmlPrivate::|QtPrivate::|QMetaType::|QMetaSequence::)")
      list(APPEND foreign "${name}")
    endif()
  endforeach()
  if(foreign)
    list(JOIN foreign "\n  " foreign)
    message(FATAL_ERROR "${library_name} exports more than its API:\n  ${foreign}")
  endif()
  string(APPEND counts "  ${library_name}: ${count} exported symbols, all API\n")
endforeach()
message(STATUS "exported symbols (nm -D --defined-only):\n${counts}")

# --- the engine lives in the core alone ------------------------------------------------------
# The full symbol table (local symbols too): the engine's code is in libledcontrolcore.so and in
# nothing else installed.
file(GLOB_RECURSE binaries "${PREFIX}/*.so" "${PREFIX}/*.so.*" "${PREFIX}/${BIN_DIR}/*")
set(engine_report "")
foreach(binary IN LISTS binaries)
  if(IS_SYMLINK "${binary}")
    continue()
  endif()
  run(nm -C "${binary}")
  string(REGEX MATCHALL "\n[0-9a-f]+ [TtWw] [^\n]*TBGRABitmap::[^\n]*" engine "\n${run_output}")
  list(LENGTH engine engine_count)
  file(RELATIVE_PATH shown "${PREFIX}" "${binary}")
  if(binary MATCHES "libledcontrolcore\\.so")
    if(engine_count EQUAL 0)
      message(FATAL_ERROR "${shown} holds no engine code: is the engine somewhere else?")
    endif()
  elseif(engine_count GREATER 0)
    message(FATAL_ERROR "${shown} holds engine code of its own (${engine_count} TBGRABitmap functions)")
  endif()
  string(APPEND engine_report "  ${shown}: ${engine_count} engine functions\n")
  # Every installed binary finds what it links, the core through the widget library too.
  run(ldd "${binary}")
  if(run_output MATCHES "not found")
    message(FATAL_ERROR "${shown} cannot find a library:\n${run_output}")
  endif()
  if(binary MATCHES "libledcontrol\\.so" AND NOT run_output MATCHES "libledcontrolcore\\.so")
    message(FATAL_ERROR "${shown} does not load the core:\n${run_output}")
  endif()
  if(binary MATCHES "(libledcontrolquick|ledcontrolquickplugin)" AND run_output MATCHES "Qt6Widgets")
    # A QML program pays for Qt Gui and Qt Quick, not for Qt Widgets.
    message(FATAL_ERROR "${shown} loads Qt Widgets:\n${run_output}")
  endif()
endforeach()
message(STATUS "engine code (nm -C), ldd resolved for each:\n${engine_report}")

# --- consumers of the installed package ------------------------------------------------------
# Installed binaries find the installed library on their own.
run("${PREFIX}/${BIN_DIR}/ledrender" --help)
if(PLUGIN_DIR)
  set(plugin "${PREFIX}/${PLUGIN_DIR}/libledcontrolplugin.so")
  if(NOT EXISTS "${plugin}")
    message(FATAL_ERROR "Designer plugin not installed: ${plugin}")
  endif()
endif()

run(${CMAKE_COMMAND} -S "${CONSUMER_SOURCE}" -B "${CONSUMER_BUILD}" -G "${GENERATOR}"
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_PREFIX_PATH=${PREFIX}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
run(${CMAKE_COMMAND} --build "${CONSUMER_BUILD}")
run("${CONSUMER_BUILD}/consumer")

if(PLUGIN_DIR)
  # QUiLoader finds the LED through the plugin where docs/designer.md says to point Qt.
  set(ENV{QT_PLUGIN_PATH} "${PREFIX}/${PLUGIN_DIR}/..")
  run("${CONSUMER_BUILD}/uiloader_consumer" "${CONSUMER_SOURCE}/panel.ui")
  unset(ENV{QT_PLUGIN_PATH})
endif()

# The level bar example as a user builds it, and its check.
run(${CMAKE_COMMAND} -S "${EXAMPLE_CHECK_SOURCE}" -B "${EXAMPLE_BUILD}" -G "${GENERATOR}"
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_PREFIX_PATH=${PREFIX}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DLEVELBAR_EXAMPLE=${SOURCE_DIR}/examples/levelbar)
run(${CMAKE_COMMAND} --build "${EXAMPLE_BUILD}")
run("${EXAMPLE_BUILD}/levelbar_check")

if(QML_DIR)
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
  set(ENV{LEDCONTROL_PREFIX} "${PREFIX}")
  set(ENV{LEVELBAR_EXAMPLE} "${SOURCE_DIR}/examples/levelbar_python")
  set(ENV{PYTEST_QT_API} pyqt6)
  run("${PYTHON}" -m pytest -p no:cacheprovider -ra "${PYTHON_EXAMPLE_TEST}")
endif()
