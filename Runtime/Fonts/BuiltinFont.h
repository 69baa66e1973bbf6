#pragma once
// The built-in "Arial.ttf" font: a dynamic font carrying the bytes of a
// metric-compatible sans face (Liberation Sans Regular), which the bundle
// builder writes into the built-in resources.
#include <string>

class Font;

inline constexpr const char* kBuiltinFontName = "Arial.ttf";
inline constexpr const char* kBuiltinFontFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// A new, not yet woken font named "Arial.ttf" holding the file's bytes;
// null with an error when the file cannot be read or is empty.
Font* CreateBuiltinFont(const std::string& fontFile = kBuiltinFontFile);
