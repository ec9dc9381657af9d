# The libraries' translations (translations/ledcontrol_<language>.ts), compiled by lrelease at
# build time into the core library as the Qt resources :/ledcontrol/translations/*.qm, which the
# core installs for the user's language when the application starts (core/ledtranslations.cpp).
# Compiled in rather than installed as files: the same library finds them in the build tree, in
# any prefix and in the Debian packages, with no path to work out and nothing to set.
#
# Included from core/CMakeLists.txt, where the target is. The words come from every library and
# the Designer plugin; `cmake --build build --target ledcontrolcore_lupdate` updates the .ts files
# from the sources (run it after changing a user-visible string, then translate what it marks
# unfinished).
set(ledcontrol_languages de fr)

find_package(Qt6 QUIET COMPONENTS LinguistTools)
if(NOT Qt6LinguistTools_FOUND OR NOT TARGET Qt6::lrelease)
  message(STATUS "Qt6 LinguistTools (qt6-tools-dev, qt6-l10n-tools) not found: "
                 "the libraries are built without their translations and speak English only")
  return()
endif()

set(ledcontrol_ts_files "")
foreach(language IN LISTS ledcontrol_languages)
  list(APPEND ledcontrol_ts_files ${PROJECT_SOURCE_DIR}/translations/ledcontrol_${language}.ts)
endforeach()
file(GLOB ledcontrol_translated_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/core/*.cpp ${PROJECT_SOURCE_DIR}/core/*.h
  ${PROJECT_SOURCE_DIR}/ledcontrol/*.cpp ${PROJECT_SOURCE_DIR}/ledcontrol/*.h
  ${PROJECT_SOURCE_DIR}/quick/*.cpp ${PROJECT_SOURCE_DIR}/quick/*.h
  ${PROJECT_SOURCE_DIR}/designer/*.cpp ${PROJECT_SOURCE_DIR}/designer/*.h)
# No global update_translations/release_translations targets: a project that adds this one as a
# subproject may have its own.
qt6_add_lupdate(ledcontrolcore NO_GLOBAL_TARGET
  TS_FILES ${ledcontrol_ts_files}
  SOURCES ${ledcontrol_translated_sources}
  OPTIONS -no-obsolete -locations none)
qt6_add_lrelease(ledcontrolcore NO_GLOBAL_TARGET
  TS_FILES ${ledcontrol_ts_files}
  QM_FILES_OUTPUT_VARIABLE ledcontrol_qm_files
  OPTIONS -silent)
qt6_add_resources(ledcontrolcore ledcontrol_translations
  PREFIX /ledcontrol/translations
  BASE ${CMAKE_CURRENT_BINARY_DIR}
  FILES ${ledcontrol_qm_files})
# What the translation tests look for: the lrelease target's name is Qt's to choose and differs
# between Qt versions.
set_property(GLOBAL PROPERTY LEDCONTROL_TRANSLATIONS_BUILT TRUE)
