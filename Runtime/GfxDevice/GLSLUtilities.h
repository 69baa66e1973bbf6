#pragma once
// Small text helpers over GLSL sources, used by the fog patch and by the
// uniform reflection of GLSL programs.
#include <cstddef>
#include <string>

// The number of a leading "#version" directive (white space allowed before
// and after the "#"), or 0 when the first non-blank text is anything else.
int GetGLSLVersion(const std::string& source, size_t start);
// The first position that is neither white space nor inside a line that
// begins with "#"; the end of the text when there is none.
size_t SkipGLSLPreprocessorLines(const std::string& source, size_t start);
// Moves past the next ";" and the line breaks after it; true when text remains.
bool SkipToNextGLSLStatement(const std::string& source, size_t& position);
// Replaces every occurrence at or after start; never rescans a replacement.
void ReplaceAllFrom(std::string& text, const std::string& search, const std::string& replacement, size_t start);
// An array uniform: an array size above 1, or a name ending in "[0]".
bool IsGLSLArrayUniform(const char* name, size_t nameLength, int arraySize, bool& endsWithIndex);
