// The text work of GLSL programs: stage blocks, fragment precision and the
// program-binary file name. No GL involved.
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/ProgramBinaryFileGLES.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// One split to check: text is searched for the stage called name, and block and remainder are the
// two expected results.
struct BlockCase
{
    // Becomes part of the test name, so labels must still differ once everything but letters and
    // digits has turned into '_'.
    const char* label;
    std::string text;
    const char* name;
    std::string block;
    std::string remainder;
};

// The "#ifdef NAME" and its matching "#endif" belong to neither result. In "simple" the line break
// after VERTEX opens the block, while the one after "#endif" is dropped, so "common\n" and "tail"
// meet directly. In "unterminated" the only "#endif" closes "#if X"; the stage is left open, so
// the block is empty and the text stays whole.
const BlockCase kBlockCases[] = {
    {"simple", "common\n#ifdef VERTEX\nv\n#endif\ntail", "VERTEX", "\nv\n", "common\ntail"},
    {"absent", "common only\n", "VERTEX", "", "common only\n"},
    {"nested ifs stay in the block",
     "c\n#ifdef FRAGMENT\n#if A\nx\n#endif\n#ifdef B\ny\n#endif\n#ifndef C\nz\n#endif\n#endif\nt",
     "FRAGMENT", "\n#if A\nx\n#endif\n#ifdef B\ny\n#endif\n#ifndef C\nz\n#endif\n", "c\nt"},
    {"unterminated", "c\n#ifdef VERTEX\nv\n#if X\n#endif\n", "VERTEX", "", "c\n#ifdef VERTEX\nv\n#if X\n#endif\n"},
    // "#endif" at the very end: the remainder keeps only the head.
    {"endif ends the text", "c\n#ifdef VERTEX\nv\n#endif", "VERTEX", "\nv\n", "c\n"},
};

class ExtractDefineBlock : public ::testing::TestWithParam<BlockCase>
{
};
} // namespace

TEST_P(ExtractDefineBlock, SplitsBlockAndRemainder)
{
    const BlockCase& c = GetParam();
    // Two cases expect an empty block, so old content shows whether the call clears its output
    // when it finds nothing.
    std::string block = "stale";
    // Preset to the whole text, which is also the expected remainder of the cases that find no
    // complete block.
    std::string remainder = c.text;
    ExtractDefineBlockGLES(block, c.name, c.text, &remainder);
    EXPECT_EQ(c.block, block);
    EXPECT_EQ(c.remainder, remainder);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtractDefineBlock, ::testing::ValuesIn(kBlockCases),
                         [](const auto& info) {
                             std::string name = info.param.label;
                             // gtest accepts only letters, digits and underscores in parameter
                             // names. The cast matters because isalnum is undefined for negative
                             // char values.
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(FragmentPrecisionGLES, GoesAfterLeadingPreprocessorLines)
{
    // GLSL wants #version ahead of everything but comments and white space, so the precision line
    // goes in after the directives and before the first code. The flag picks highp when true and
    // mediump when false.
    EXPECT_EQ("#version 300 es\n#extension GL_EXT_shadow_samplers : enable\nprecision mediump float;\nvoid main(){}",
              AddFragmentPrecisionGLES("#version 300 es\n#extension GL_EXT_shadow_samplers : enable\nvoid main(){}",
                                       false));
    EXPECT_EQ("precision highp float;\nvoid main(){}", AddFragmentPrecisionGLES("void main(){}", true));
    EXPECT_EQ("precision mediump float;\n", AddFragmentPrecisionGLES("", false));
    // A directive that ends the text without a line break.
    EXPECT_EQ("#define A 1precision mediump float;\n", AddFragmentPrecisionGLES("#define A 1", false));
}

TEST(ProgramBinaryFileNameGLES, NamesBothTextsIn32HexCharacters)
{
    const std::string name = ProgramBinaryFileNameGLES("vertex", "fragment");
    ASSERT_EQ(32u, name.size());
    EXPECT_EQ(std::string::npos, name.find_first_not_of("0123456789abcdef"));
    // The name has to be repeatable, or a binary stored under it could not be found again.
    EXPECT_EQ(name, ProgramBinaryFileNameGLES("vertex", "fragment"));
    EXPECT_NE(name, ProgramBinaryFileNameGLES("vertex", "fragment2"));
    EXPECT_NE(name, ProgramBinaryFileNameGLES("vertex2", "fragment"));
    // Moving text from one stage to the other names another program.
    EXPECT_NE(ProgramBinaryFileNameGLES("ab", "c"), ProgramBinaryFileNameGLES("a", "bc"));
}

TEST(FogParamsGLES, LinearAndExponential)
{
    float params[4];
    // With start 10 and end 30 the last two values are -0.05 and 1.5: distance * -0.05 + 1.5 gives
    // 1 at the start and 0 at the end. The first two values scale with the density, here 0.5.
    ComputeFogParamsGLES(1, 10.0f, 30.0f, 0.5f, params);
    EXPECT_FLOAT_EQ(0.5f * 1.2011224f, params[0]);
    EXPECT_FLOAT_EQ(0.5f * 1.442695f, params[1]);
    EXPECT_FLOAT_EQ(-1.0f / 20.0f, params[2]);
    EXPECT_FLOAT_EQ(30.0f / 20.0f, params[3]);
    // Start equal to end: no division.
    ComputeFogParamsGLES(1, 5.0f, 5.0f, 0.0f, params);
    EXPECT_EQ(0.0f, params[2]);
    EXPECT_EQ(0.0f, params[3]);
    // Mode 2 leaves the linear pair at zero even though start and end differ.
    ComputeFogParamsGLES(2, 10.0f, 30.0f, 1.0f, params);
    EXPECT_EQ(0.0f, params[2]);
    EXPECT_EQ(0.0f, params[3]);
}
