/*
 * Checks how shader parser data is collected: channel bindings that are validated, recorded and
 * merged, subprogram keyword masks and parameter lists, and the platform filter for subprograms. A
 * checked Bind reports a refused pair through ShaderErrors and leaves the bindings alone, while
 * Merge carries known sources from one set of bindings to another. The keyword test works on a
 * process-wide table, so it empties that table before and after its work.
 */
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/ZudadoDor/ParserChannelBindings.h"
#include "Runtime/ZudadoDor/ParserProgram.h"
#include "Runtime/ZudadoDor/ParseShaderSource.h"

#include <gtest/gtest.h>

#include <string>

using namespace ZudadoDor;

namespace
{
struct BindingCase
{
    int source;
    int target;
    bool valid;
};

TEST(ParserChannelBindings, ValidityRule)
{
    // Source -1 is not refused by itself: it may go to targets 0 and 28 but not to 1. Validity
    // belongs to the pair, as source 5 may feed 4, 7 and 12 but not 3.
    const BindingCase cases[] = {
        {0, 1, true},  {1, 3, true},  {2, 2, true},  {3, 5, true},  {4, 12, true}, {5, 7, true},
        {5, 4, true},  {2, 0, true},  {-1, 0, true}, {1, 13, true}, {-1, 28, true},
        {2, 3, false}, {0, 2, false}, {3, 3, false}, {5, 12, true}, {5, 3, false}, {-1, 1, false},
        {1, 1, false}, {4, 2, false},
    };
    for (const BindingCase& c : cases)
    {
        ShaderErrors errors;
        EXPECT_EQ(IsValidChannelBinding(c.source, c.target, errors), c.valid) << c.source << " to " << c.target;
        // This must be fatal, because the block below dereferences the first error. The list is
        // new for each case, so the count is 0 or 1.
        ASSERT_EQ(errors.size(), c.valid ? 0u : 1u);
        if (!c.valid)
        {
            const ShaderError& e = *errors.GetErrors().begin();
            EXPECT_EQ(e.message, "Invalid channel binding (" + std::to_string(c.source) + " to " +
                                     std::to_string(c.target) + ")");
            EXPECT_EQ(e.line, 0);
            EXPECT_FALSE(e.warning);
        }
    }
}

TEST(ParserChannelBindings, BindAndMerge)
{
    ShaderErrors errors;
    ParserChannelBindings b;
    // Target 0 records that the source is needed, here as bit 2 of sourceMask, but is not stored
    // as a target.
    b.Bind(2, 0, true, errors);
    EXPECT_EQ(b.targetMask, 0u);
    EXPECT_EQ(b.sourceMask, 1u << 2);
    EXPECT_EQ(b.sources[0], -1);

    b.Bind(2, 3, true, errors);
    EXPECT_EQ(b.sources[3], -1) << "a checked invalid binding changes nothing";
    b.Bind(-1, 5, false, errors);
    EXPECT_EQ(b.sources[5], -1);
    EXPECT_EQ(b.targetMask, 1u << 5) << "unchecked, an unknown source still marks its target";
    EXPECT_EQ(b.sourceMask, 1u << 2) << "no source bit for -1";

    ParserChannelBindings pass;
    pass.Bind(0, 1, true, errors);
    ParserChannelBindings before = pass;
    pass.Merge(ParserChannelBindings());
    EXPECT_EQ(pass.targetMask, before.targetMask);
    EXPECT_EQ(pass.sources[1], 0);
    // b has target 5 marked with source -1, so a merge that trusted targetMask alone would wrongly
    // set bit 5 here.
    pass.Merge(b);
    EXPECT_EQ(pass.sources[1], 0) << "targets unbound in the other keep theirs";
    EXPECT_EQ(pass.sources[5], -1);
    EXPECT_EQ(pass.targetMask, 1u << 1) << "an unknown source is not merged";
}

TEST(ParserSubProgram, KeywordsReplaceTheMaskAndIgnoreAFullTable)
{
    ShaderKeywords::Cleanup();
    ParserSubProgram sub;
    // A repeated name sets the same bit twice, so three names give a mask of two bits.
    sub.SetKeywords({"K_ONE", "K_ONE", "K_TWO"});
    int one = ShaderKeywords::Create("K_ONE");
    int two = ShaderKeywords::Create("K_TWO");
    EXPECT_EQ(sub.keywordMask, (uint64_t(1) << one) | (uint64_t(1) << two));
    sub.SetKeywords({});
    EXPECT_EQ(sub.keywordMask, 0u);

    // The loop ends on the table's count, not on i, because K_ONE and K_TWO already hold two
    // places.
    for (int i = 0; ShaderKeywords::GetRegisteredCount() < kMaxShaderKeywords; ++i)
        ShaderKeywords::Create("FILL_" + std::to_string(i));
    // A name that finds no free place adds no bit, and the names after it are still handled.
    sub.SetKeywords({"ONE_TOO_MANY", "K_TWO"});
    EXPECT_EQ(sub.keywordMask, uint64_t(1) << two);
    ShaderKeywords::Cleanup();
}

TEST(ParserSubProgram, ParametersFollowTheLastConstantBuffer)
{
    ParserSubProgram sub;
    EXPECT_GE(sub.vectorParams.capacity(), 8u);
    EXPECT_GE(sub.textureParams.capacity(), 4u);
    // With no constant buffer added yet, the parameter lands in the subprogram's own list. After A
    // and B are added, value and matrix parameters go to B.
    sub.AddValueParam(0, 1, 4, "_Own");
    sub.AddConstantBuffer("A", 16);
    sub.AddConstantBuffer("B", 32);
    sub.AddValueParam(1, 2, 2, "_InB");
    sub.AddMatrixParam(0, 3, "_M", 3);
    sub.AddTextureParam(0, "_T", 2, 0);
    ASSERT_EQ(sub.vectorParams.size(), 1u);
    EXPECT_TRUE(sub.matrixParams.empty());
    EXPECT_TRUE(sub.constantBuffers[0].vectorParams.empty());
    ASSERT_EQ(sub.constantBuffers[1].vectorParams.size(), 1u);
    EXPECT_EQ(sub.constantBuffers[1].vectorParams[0].count, 2);
    EXPECT_EQ(sub.constantBuffers[1].matrixParams[0].count, 3);
    EXPECT_EQ(sub.textureParams.size(), 1u) << "textures never join a constant buffer";
}

// For code 8 the list must hold "gles" followed by a space: "gles " keeps the subprogram, while a
// bare "gles" at the end or the longer "glesdesktop " skips it. A null list skips nothing.
TEST(ShouldSkipSubProgram, PlatformTable)
{
    EXPECT_FALSE(ShouldSkipSubProgram(8, nullptr));
    EXPECT_FALSE(ShouldSkipSubProgram(8, "gles "));
    EXPECT_TRUE(ShouldSkipSubProgram(8, "gles"));
    EXPECT_TRUE(ShouldSkipSubProgram(8, "glesdesktop "));
    EXPECT_FALSE(ShouldSkipSubProgram(8, "d3d9 gles opengl"));
    EXPECT_FALSE(ShouldSkipSubProgram(10, "glesdesktop "));
    EXPECT_TRUE(ShouldSkipSubProgram(0, "GLES OPENGL"));
    for (int code : {4, 5, 7, 11, 15, 16, -1})
        EXPECT_FALSE(ShouldSkipSubProgram(code, "nothing")) << code;
}
} // namespace
