/*
 * Runs the GLSL text helpers over small tables of sources: reading the version, skipping
 * preprocessor lines, stepping to the next statement, replacing text and recognising array
 * uniforms. Positions are character offsets into the source, and the tables concentrate on empty,
 * truncated and out-of-range input.
 */
#include "Runtime/GfxDevice/GLSLUtilities.h"

#include <gtest/gtest.h>

#include <string>

TEST(GLSLUtilitiesTest, VersionOfALeadingDirective)
{
    struct Case
    {
        const char* source;
        int version;
    };
    // Blanks may surround the # and the number, but a comment or another directive ahead of the
    // version line gives 0, as does a word cut short.
    const Case cases[] = {
        {"#version 300 es\nvoid main(){}", 300},
        {"  \n# version 150\n", 150},
        {"#\tversion\t 120\n", 120},
        {"#version 100\n", 100},
        {"// comment\n#version 300 es\n", 0},
        {"#define X 1\n#version 300\n", 0},
        {"#versio", 0},
        {"", 0},
        {"   ", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetGLSLVersion(c.source, 0), c.version) << c.source;
}

TEST(GLSLUtilitiesTest, PreprocessorLinesAreSkipped)
{
    struct Case
    {
        std::string source;
        size_t expected;
    };
    // 64 is 13 characters for the version line, 48 for the extension line, one empty line and two
    // blanks. A # after other text on its line starts no directive.
    const Case cases[] = {
        {"#version 100\n#extension GL_OES_standard_derivatives : enable\n\n  void main", 64},
        {"void main", 0},
        {" \t\r\n", 4},
        {"#version 100", 12},
        {"a # b\n", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkipGLSLPreprocessorLines(c.source, 0), c.expected) << c.source;
}

TEST(GLSLUtilitiesTest, NextStatementSkipsTheSemicolonAndLineBreaks)
{
    std::string source = "a = 1;\r\n\nb = 2;\n";
    size_t position = 0;
    EXPECT_TRUE(SkipToNextGLSLStatement(source, position));
    // The semicolon is at 5 and the line breaks fill 6 to 8, so b is at 9.
    EXPECT_EQ(position, 9u);
    EXPECT_FALSE(SkipToNextGLSLStatement(source, position)); // nothing after "b = 2;\n"
    // The position moves to the end even though the result is false.
    EXPECT_EQ(position, source.size());

    position = 0;
    EXPECT_FALSE(SkipToNextGLSLStatement("no statement", position));
}

TEST(GLSLUtilitiesTest, ReplaceAllFromNeverRescansTheReplacement)
{
    struct Case
    {
        std::string text, search, replacement;
        size_t start;
        std::string expected;
    };
    // An empty search string and a start past the end must both leave the text alone.
    const Case cases[] = {
        {"aXbXc", "X", "XX", 0, "aXXbXXc"},
        {"XaX", "X", "Y", 1, "XaY"},
        {"abc", "", "Z", 0, "abc"},
        {"abc", "b", "", 0, "ac"},
        {"abc", "b", "Z", 10, "abc"},
    };
    for (Case c : cases)
    {
        ReplaceAllFrom(c.text, c.search, c.replacement, c.start);
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST(GLSLUtilitiesTest, ArrayUniforms)
{
    struct Case
    {
        const char* name;
        size_t length;
        int arraySize;
        bool isArray;
        bool endsWithIndex;
    };
    const Case cases[] = {
        {"a[0]", 4, 1, true, true},
        {"[0]", 3, 1, false, false},
        {"lights", 6, 4, true, false},
        {"color", 5, 1, false, false},
        {"x[0]", 3, 1, false, false}, // only the given length counts
    };
    for (const Case& c : cases)
    {
        // Starts as the opposite of the expected value, so a call that never writes the flag
        // fails.
        bool endsWithIndex = !c.endsWithIndex;
        EXPECT_EQ(IsGLSLArrayUniform(c.name, c.length, c.arraySize, endsWithIndex), c.isArray) << c.name;
        EXPECT_EQ(endsWithIndex, c.endsWithIndex) << c.name;
    }
}
