#pragma once

// Where the build put the Designer plugin, and the form the tests load (a form saved by
// Qt Designer with one LED: unlit, square, aqua (16776960), no glow, ParentColor off, at
// 20, 20 and 48 x 48). The values come from CMake.

inline constexpr const char *kPluginFile = LED_DESIGNER_PLUGIN_FILE;
inline constexpr const char *kPluginDir = LED_DESIGNER_PLUGIN_DIR;
inline constexpr const char *kFormFile = LED_TEST_FORM;
// The forms and documents whose .ui examples the tests load.
inline constexpr const char *kDocumentedForm = LED_DOCUMENTED_FORM;
inline constexpr const char *kReadme = LED_README;
inline constexpr const char *kDesignerDoc = LED_DESIGNER_DOC;
