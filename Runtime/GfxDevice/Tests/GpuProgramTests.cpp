/*
 * Checks how program text becomes a GPU program and how the parameters of such a program are
 * stored and found. The prefix of the text decides whether the given renderer gets a program,
 * nothing, a log message or an entry in the error list. Parameters are then added by name: known
 * built-in names go to fixed entries, the others to lists that must be made ready, meaning sorted
 * and indexed, after they change. Log messages and the error list are separate channels, and the
 * tests tell them apart.
 */
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/ShaderErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A program that remembers the text its factory was given.
class TextProgram : public GpuProgram
{
public:
    explicit TextProgram(std::string text) : text(std::move(text)) {}
    // Does nothing, since the tests here look at the text and the support flag alone.
    void ApplyGpuProgram(const GpuProgramParameters&, const uint8_t*) override {}
    std::string text;
};

// Keeps the text exactly as received, so a test can see whether the prefix was cut off before the
// factory ran.
GpuProgram* MakeTextProgram(const std::string& text, CreateGpuProgramOutput&) { return new TextProgram(text); }

class GpuProgramCreationTest : public testing::Test
{
protected:
    // The text the made program received, or "-" for no program.
    std::string Create(const std::string& source, int renderer, CreateGpuProgramOutput& output)
    {
        // The cast below holds because MakeTextProgram is the factory passed here and makes
        // nothing else. The text is copied out before the program is deleted.
        GpuProgram* program = CreateGpuProgramFromSource(source, output, renderer, &MakeTextProgram);
        std::string text = program ? static_cast<TextProgram*>(program)->text : "-";
        delete program;
        return text;
    }
};

TEST_F(GpuProgramCreationTest, PrefixGroupsInOrder)
{
    struct Case
    {
        const char* source;
        int renderer;
        const char* made;
    };
    // GLES prefixes are cut off before the factory sees the text, while metal texts arrive whole.
    // "!!GLES3" has to be tried before "!!GLES": otherwise the second case would match the shorter
    // prefix and make "3#version 300 es" on renderer 8. A bare "!!GLES" still makes a program,
    // with empty text, which differs from the "-" of no program.
    const Case cases[] = {
        {"!!GLES3#version 300 es", 11, "#version 300 es"},
        {"!!GLES3#version 300 es", 8, "-"},
        {"!!GLESbody", 8, "body"},
        {"!!GLESbody", 10, "body"},
        {"!!GLESbody", 11, "-"},
        {"!!GLES4x", 8, "4x"}, // not "!!GLES3": the shorter prefix holds
        {"!!GLES", 8, ""},
        {"!!GLSLfoo", 8, "-"},
        {"3.0-!!ARBfp1.0 x", 4, "-"},
        {"vs_4_0_level_9 x", 8, "-"},
        {"sce_gs", 8, "-"},
        {"metal_vs kernel", 16, "metal_vs kernel"},
        {"metal_fs kernel", 11, "-"},
    };
    for (const Case& c : cases)
    {
        CreateGpuProgramOutput output;
        EXPECT_EQ(Create(c.source, c.renderer, output), c.made) << c.source << " on " << c.renderer;
        // A known prefix meant for another renderer is not an error, so the list is not even
        // created.
        EXPECT_EQ(output.errors, nullptr) << c.source;
    }
}

TEST_F(GpuProgramCreationTest, UnknownAndEmptyTextsAreReported)
{
    struct Case
    {
        std::string source;
        const char* message;
    };
    // The message quotes at most the first ten characters, so the sixteen of the third case stop
    // at 9. "!!error" is recognised only without anything after it: with a trailing space it
    // counts as unknown, and the message then shows two spaces before the dots.
    const Case cases[] = {
        {"", "Empty program string"},
        {"abcd", "Unrecognized program string: abcd ..."},
        {"0123456789ABCDEF", "Unrecognized program string: 0123456789 ..."},
        {"!!GLE", "Unrecognized program string: !!GLE ..."}, // shorter than the prefix
        {"metal_v", "Unrecognized program string: metal_v ..."},
        {"!!error ", "Unrecognized program string: !!error  ..."},
    };
    for (const Case& c : cases)
    {
        CreateGpuProgramOutput output;
        EXPECT_EQ(Create(c.source, 8, output), "-");
        ASSERT_NE(output.errors, nullptr) << c.source;
        ASSERT_EQ(output.errors->size(), 1u);
        const ShaderError& error = *output.errors->GetErrors().begin();
        EXPECT_EQ(error.message, c.message);
        // The fault lies in the text as a whole, so no line is given.
        EXPECT_EQ(error.line, -1);
        EXPECT_FALSE(error.warning);
    }
}

TEST_F(GpuProgramCreationTest, MessagesWithoutAnError)
{
    LogCapture capture;
    CreateGpuProgramOutput output;
    EXPECT_EQ(Create("!!ATIfs1.0 x", 8, output), "-");
    EXPECT_EQ(Create("!!error", 8, output), "-");
    // Both texts are recognised, so they are written to the log and the error list stays null.
    EXPECT_EQ(output.errors, nullptr);
    EXPECT_EQ(capture.CountContaining("@TODO: found ATIfs1.0 shader; those are not supported anymore\n"), 1u);
    EXPECT_EQ(capture.CountContaining("Shader had programs with errors, disabling subshader\n"), 1u);
}

TEST_F(GpuProgramCreationTest, ErrorsAccumulateInOneList)
{
    CreateGpuProgramOutput output;
    Create("", 8, output);
    Create("", 8, output);
    Create("xyz", 8, output);
    ASSERT_NE(output.errors, nullptr);
    // Three calls leave two entries: the second empty text gives the same message as the first and
    // is not added again.
    EXPECT_EQ(output.errors->size(), 2u);
}

TEST(GpuProgramUsableTest, ByRenderer)
{
    struct Case
    {
        const char* source;
        int renderer;
        bool usable;
    };
    // A known prefix must fit the renderer, but text without one, such as "anything" or the empty
    // string, counts as usable. This differs from creation, which reports such texts as errors.
    const Case cases[] = {
        {"!!ARBvp1.0", 4, true},   {"!!ARBvp1.0", 8, false},  {"ps_3_0", 11, false},   {"!!GLES3x", 11, true},
        {"!!GLES3x", 8, false},    {"!!GLESx", 8, true},      {"!!GLESx", 10, true},   {"!!GLESx", 11, false},
        {"metal_vs", 16, true},    {"metal_fs", 8, false},    {"anything", 8, true},   {"", 11, true},
        {"!!GLSL", 16, false},     {"!!GLES3", 16, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsGpuProgramUsable(c.source, c.renderer), c.usable) << c.source << " on " << c.renderer;

    // Capturing starts after the table, so the count covers just the call below.
    LogCapture capture;
    EXPECT_FALSE(IsGpuProgramUsable("!!ATIfs1.0", 8));
    EXPECT_EQ(capture.CountContaining("ATIfs1.0"), 1u);
    // A null text is accepted like an empty one.
    EXPECT_TRUE(IsGpuProgramUsable(nullptr, 8));
    EXPECT_TRUE(IsGpuProgramUsable("!!GLSL", 4)) << "the null device takes everything";
}

TEST(GpuProgramTest, BaseState)
{
    TextProgram program("");
    EXPECT_EQ(program.GetProgramKind(), -1);
    EXPECT_TRUE(program.IsSupported());
    // The argument is the negative: true makes the program unsupported.
    program.SetNotSupported(true);
    EXPECT_FALSE(program.IsSupported());
}

TEST(CreateGpuProgramOutputTest, MakesItsPartsOnDemand)
{
    CreateGpuProgramOutput output;
    EXPECT_EQ(output.params, nullptr);
    EXPECT_EQ(output.channelAssigns, nullptr);
    GpuProgramParameters& params = output.CreateParams();
    EXPECT_EQ(output.params, &params);
    EXPECT_EQ(params.GetStatus(), GpuProgramParameters::kStatusNew);
    ChannelAssigns& channels = output.CreateChannelAssigns();
    EXPECT_TRUE(channels.IsDirectlyWired());
    // The second call must return the list the first one made, or errors reported earlier would be
    // lost.
    EXPECT_EQ(&output.GetOrCreateErrors(), &output.GetOrCreateErrors());
}

// Parameters.

TEST(GpuProgramParametersTest, BuiltinsGoToTheirEntries)
{
    GpuProgramParameters params;
    // The name alone decides the entry: the first goes to matrix 0, the second to matrix 14 and
    // the vector to scale. None of them adds to the value size or changes the status.
    params.AddMatrixParam(3, 0, "glstate_matrix_mvp", 4, 4, -1, nullptr);
    params.AddMatrixParam(4, 0, "_glesNormalMatrix", 3, 3, -1, nullptr);
    params.AddVectorParam(9, 0, 4, "ruvov_Scale", -1, nullptr);
    EXPECT_EQ(params.GetValuesSize(), 0);
    EXPECT_EQ(params.GetStatus(), GpuProgramParameters::kStatusNew);
    EXPECT_TRUE(params.GetValueParams().empty());
    const BuiltinShaderParamIndices& builtins = params.GetBuiltinParams();
    EXPECT_EQ(builtins.matrices[0].index, 3);
    EXPECT_EQ(builtins.matrices[0].rows, 4);
    EXPECT_EQ(builtins.matrices[14].index, 4);
    EXPECT_EQ(builtins.matrices[14].columns, 3);
    // Entries that no parameter was added for keep the index -1.
    EXPECT_EQ(builtins.matrices[1].index, -1);
    EXPECT_EQ(builtins.scale.index, 9);
    EXPECT_EQ(builtins.scale.dimension, 4);
}

TEST(GpuProgramParametersTest, SizesAndUsage)
{
    GpuProgramParameters params;
    PropertyNamesSet usage;
    params.AddVectorParam(0, 0, 4, "_Color", -1, &usage);
    params.AddVectorParam(1, 0, 1, "_Color", -1, &usage); // counted once in the usage
    params.AddVectorParam(2, 0, 4, "_LightColor0", -1, &usage); // built in: not a property the pass reads
    params.AddMatrixParam(3, 0, "_MyMatrix", 4, 4, -1, &usage);
    EXPECT_EQ(params.GetStatus(), GpuProgramParameters::kStatusChanged);
    params.AddTextureParam(0, 0, "_MainTex", 2, &usage);
    params.AddTextureParam(1, 1, "lightmap", 2, &usage);
    params.AddBufferParam(0, "_Buffer", &usage);
    // A vector takes 16 bytes even with one component, a 4x4 matrix 68, a texture 80 and a buffer
    // 4, so the sum is 48 + 68 + 160 + 4 = 280.
    EXPECT_EQ(params.GetValuesSize(), 16 * 3 + 68 + 80 * 2 + 4);
    // The four names are _Color, _MyMatrix, _MainTex and _Buffer. "lightmap" is left out like the
    // built-in light colour, so the usage counts one texture: 16 + 68 + 80 + 4 = 168.
    EXPECT_EQ(usage.names.size(), 4u);
    EXPECT_EQ(usage.valueSize, 16u + 68 + 80 + 4);
    EXPECT_EQ(params.GetValueParams()[1].colCount, 1);
    EXPECT_EQ(params.GetValueParams()[3].rowCount, 4);
    EXPECT_EQ(params.GetValueParams()[3].arraySize, 1);
}

TEST(GpuProgramParametersTest, MakeReadySortsAndIndexesByName)
{
    GpuProgramParameters params;
    // The buffer has to exist before a parameter is added to it, since an unknown buffer number is
    // refused.
    params.GetConstantBuffers().resize(1);
    // The order of these declarations matters: "zz_late_name" is interned first and gets the lower
    // index, against its alphabetical place and the order of the additions below.
    const FastPropertyName late("zz_late_name"), early("zz_early_name"), inBuffer("zz_in_buffer");
    ASSERT_LT(late.index, early.index);
    params.AddVectorParam(10, 0, 4, "zz_early_name", -1, nullptr);
    params.AddVectorParam(20, 0, 4, "zz_late_name", -1, nullptr);
    params.AddVectorParam(30, 0, 4, "zz_in_buffer", 0, nullptr);
    params.MakeReady();
    EXPECT_EQ(params.GetStatus(), GpuProgramParameters::kStatusReady);

    // Sorted by the interned value: the name interned first comes first.
    EXPECT_EQ(params.GetValueParams()[0].index, 20);
    EXPECT_EQ(params.GetValueParams()[1].index, 10);
    // The name index covers the two loose parameters and the one inside the constant buffer in a
    // single sorted list.
    ASSERT_EQ(params.GetNameIndex().size(), 3u);
    for (size_t i = 1; i < params.GetNameIndex().size(); ++i)
        EXPECT_LT(params.GetNameIndex()[i - 1].name.index, params.GetNameIndex()[i].name.index);

    // Starts at a value that no lookup here returns, so the -1 below must have been written by
    // FindParam.
    int constantBuffer = 7;
    const GpuProgramParameters::ValueParameter* found = params.FindParam(early, &constantBuffer);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->index, 10);
    // -1 says that the parameter lies outside any constant buffer; the one found next reports
    // buffer 0.
    EXPECT_EQ(constantBuffer, -1);
    found = params.FindParam(inBuffer, &constantBuffer);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->index, 30);
    EXPECT_EQ(constantBuffer, 0);
    EXPECT_EQ(params.FindParam(FastPropertyName("zz_absent"), &constantBuffer), nullptr);
}

TEST(GpuProgramParametersTest, PositionsInTheNameIndex)
{
    GpuProgramParameters params;
    // Interned in the opposite order to the additions below, so the parameters have to change
    // places when they are sorted.
    FastPropertyName first("zz_pos_first"), second("zz_pos_second");
    params.AddVectorParam(0, 0, 4, "zz_pos_second", -1, nullptr);
    params.AddVectorParam(1, 0, 4, "zz_pos_first", -1, nullptr);
    params.MakeReady();
    ASSERT_EQ(params.GetNameIndex().size(), 2u);
    EXPECT_EQ(params.GetNameIndex()[0].name, first);
    EXPECT_EQ(params.GetNameIndex()[0].location, 0xFFFFu);
    // The low 16 bits hold the constant buffer, with 0xFFFF for none, and the high 16 bits the
    // position in its sorted list. This is the second loose parameter, so the position is 1.
    EXPECT_EQ(params.GetNameIndex()[1].location, 0xFFFFu | 1u << 16);

    // Ready again after more additions; EnsureReady only acts when changed.
    params.AddVectorParam(2, 0, 4, "zz_pos_third", -1, nullptr);
    EXPECT_EQ(params.GetStatus(), GpuProgramParameters::kStatusChanged);
    // The index is built anew from all parameters, giving three entries and no repeats of the
    // earlier two.
    params.EnsureReady();
    EXPECT_EQ(params.GetNameIndex().size(), 3u);
}

TEST(GpuProgramParametersTest, TextureLookupNeedsNameAndDimension)
{
    GpuProgramParameters params;
    params.AddTextureParam(0, 0, "_Tex", 2, nullptr);
    params.AddTextureParam(1, 1, "_Tex", 4, nullptr);
    EXPECT_EQ(params.GetStatus(), GpuProgramParameters::kStatusNew) << "textures do not mark the set changed";
    const FastPropertyName name("_Tex");
    // Both textures share one name, so a lookup by name alone could return the one with dimension
    // 2. A dimension that neither has, such as 3, gives null.
    ASSERT_NE(params.FindTextureParam(name, 4), nullptr);
    EXPECT_EQ(params.FindTextureParam(name, 4)->index, 1);
    EXPECT_EQ(params.FindTextureParam(name, 2)->index, 0);
    EXPECT_EQ(params.FindTextureParam(name, 3), nullptr);
}

TEST(GpuProgramParametersTest, UnknownConstantBufferIsRefused)
{
    GpuProgramParameters params;
    LogCapture capture;
    // No constant buffer has been set up, so 2 and 0 are both out of range. The parameter is
    // dropped with a message and adds nothing to the size; -1 is the value for a parameter outside
    // the buffers.
    params.AddVectorParam(0, 0, 4, "_Color", 2, nullptr);
    params.AddMatrixParam(0, 0, "_M", 4, 4, 0, nullptr);
    EXPECT_EQ(params.GetValuesSize(), 0);
    EXPECT_EQ(capture.CountContaining("unknown constant buffer"), 2u);
}
} // namespace
