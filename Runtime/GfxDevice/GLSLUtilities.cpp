/*
 * Scans and edits shader text by character position, keeping no state between calls. The scanners
 * step over white space, directives or a statement and report the end of the text when they run
 * out, so a caller can use the position for an insertion.
 */
#include "Runtime/GfxDevice/GLSLUtilities.h"

#include <cstdlib>
#include <cstring>

namespace
{
bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

size_t SkipWhiteSpace(const std::string& source, size_t position)
{
    while (position < source.size() && IsWhiteSpace(source[position]))
        ++position;
    return position;
}
} // namespace

int GetGLSLVersion(const std::string& source, size_t start)
{
    size_t position = SkipWhiteSpace(source, start);
    if (position >= source.size() || source[position] != '#')
        return 0;
    position = SkipWhiteSpace(source, position + 1);
    // A text that ends early simply compares unequal, so a lone "#" also gives 0.
    if (source.compare(position, 7, "version") != 0)
        return 0;
    // atoi stops at the first non-digit: " 300 es" gives 300.
    return std::atoi(source.c_str() + position + 7);
}

size_t SkipGLSLPreprocessorLines(const std::string& source, size_t start)
{
    size_t position = start;
    for (;;)
    {
        position = SkipWhiteSpace(source, position);
        if (position >= source.size() || source[position] != '#')
            return position;
        position = source.find('\n', position);
        if (position == std::string::npos)
            return source.size();
    }
}

bool SkipToNextGLSLStatement(const std::string& source, size_t& position)
{
    size_t semicolon = source.find(';', position);
    if (semicolon == std::string::npos)
    {
        position = source.size();
        return false;
    }
    position = semicolon + 1;
    // Only line breaks are skipped, so the next statement keeps its indentation.
    while (position < source.size() && (source[position] == '\n' || source[position] == '\r'))
        ++position;
    return position < source.size();
}

void ReplaceAllFrom(std::string& text, const std::string& search, const std::string& replacement, size_t start)
{
    // An empty search string matches at every position, and the loop below would not end.
    if (search.empty())
        return;
    for (size_t found = text.find(search, start); found != std::string::npos;
         found = text.find(search, found + replacement.size()))
        text.replace(found, search.size(), replacement);
}

bool IsGLSLArrayUniform(const char* name, size_t nameLength, int arraySize, bool& endsWithIndex)
{
    // The length test keeps nameLength - 3 from wrapping below zero and demands a character before
    // the index: "a[0]" qualifies, "[0]" alone does not.
    endsWithIndex = nameLength >= 4 && std::strncmp(name + nameLength - 3, "[0]", 3) == 0;
    return arraySize > 1 || endsWithIndex;
}
