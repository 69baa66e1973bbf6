// Metal programs: compiling translated text, the fog variants patched into
// it, the compile log, and how constant values are stored.
#include "Platform/Metal/MetalStates.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/MetalFogPatch.h"
#include "Runtime/GfxDevice/Metal/MetalShaderConstants.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalDeviceTestScope.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalTestPrograms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace
{
// Works on its own copy and changes the first match alone. A missing piece records a test failure
// but returns the text unchanged, so the calling test goes on and also shows its own comparison.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The colour vertex program with everything the vertex fog patch adds
// except the computation, which each mode adds before the return.
std::string VertexPatchedWithout()
{
    // The expected text is built by plain replacement, without calling the patcher, so the two can
    // disagree.
    std::string text = MetalTestPrograms::kColorVertex;
    text = Replace(text, "vertex xlatMtlShaderOutput",
                   "struct metalFogStruct { float4 fogParams; };\nvertex xlatMtlShaderOutput");
    // The fog argument goes in front of the program's own, at buffer 6, which leaves buffer 0 to
    // the uniforms.
    text = Replace(text, "constant xlatMtlShaderUniform&",
                   "constant metalFogStruct& _mtl_fog [[buffer(6)]], constant xlatMtlShaderUniform&");
    // The match runs on into the next structure's name to pin the closing brace, so fogVar becomes
    // the last member of the output structure.
    text = Replace(text, "  half4 xlv_COLOR;\n};\nstruct xlatMtlShaderUniform",
                   "  half4 xlv_COLOR;\n  half fogVar;\n};\nstruct xlatMtlShaderUniform");
    return text;
}
} // namespace

// Mode 0 still gets the structure, the argument and the member; it just computes nothing.
TEST(MetalFogPatch, VertexProgramsGetTheStructureArgumentMemberAndEachModesComputation)
{
    // Mode 1 is linear in depth, mode 2 exponential and mode 3 exponential squared. If the
    // parameter times the depth is 2, mode 2 gives 2 to the power -2, or 0.25, and mode 3 squares
    // the product first and gives 2 to the power -4, or 0.0625.
    const struct
    {
        int mode;
        const char* computation;
    } cases[] = {
        {0, ""},
        {1, "  _mtl_o.fogVar = saturate (_mtl_fog.fogParams.z * _mtl_o.gl_Position.z + _mtl_fog.fogParams.w);\n"},
        {2, "  float _patchFog = _mtl_fog.fogParams.y * _mtl_o.gl_Position.z;\n"
            "  _mtl_o.fogVar = saturate (exp2(-_patchFog));\n"},
        {3, "  float _patchFog = _mtl_fog.fogParams.x * _mtl_o.gl_Position.z;\n"
            "  _patchFog = _patchFog * _patchFog;\n"
            "  _mtl_o.fogVar = saturate (exp2(-_patchFog));\n"},
    };
    for (const auto& c : cases)
    {
        std::string text = MetalTestPrograms::kColorVertex;
        // The patch edits the string in place, so each case starts from fresh text.
        ASSERT_TRUE(PatchMetalVertexProgramFog(text, c.mode)) << c.mode;
        // Inserted right before the return statement, after its indent.
        EXPECT_EQ(text, Replace(VertexPatchedWithout(), "return _mtl_o;", std::string(c.computation) + "return _mtl_o;"))
            << "mode " << c.mode;
    }
}

// The factor weighs the shaded colour: 1 keeps it, 0 gives pure fog colour. Alpha is not touched.
// Unlike the vertex patch this one takes no mode, since the vertex stage has already turned the
// mode into a factor.
TEST(MetalFogPatch, FragmentShadersMixTheFogColourByTheInterpolatedFactor)
{
    std::string expected = MetalTestPrograms::kColorFragment;
    expected = Replace(expected, "fragment xlatMtlShaderOutput",
                       "struct metalFogStruct { half4 fogColor; };\nfragment xlatMtlShaderOutput");
    // Buffer 1 here, not 6 as in the vertex program; buffer 0 again stays with the uniforms.
    expected = Replace(expected, "constant xlatMtlShaderUniform&",
                       "constant metalFogStruct& _mtl_fog [[buffer(1)]], constant xlatMtlShaderUniform&");
    expected = Replace(expected, "  half4 xlv_COLOR;\n};", "  half4 xlv_COLOR;\n  half fogVar;\n};");
    // The insertion lands after the return's own two spaces and brings two more, so the mix line
    // is indented by four and the return that follows by none. The comparison is exact, so this
    // spacing counts.
    expected = Replace(expected, "return _mtl_o;",
                       "  _mtl_o._glesFragData_0.rgb = mix (_mtl_fog.fogColor.rgb, _mtl_o._glesFragData_0.rgb, "
                       "_mtl_i.fogVar);\nreturn _mtl_o;");
    std::string text = MetalTestPrograms::kColorFragment;
    ASSERT_TRUE(PatchMetalFragmentShaderFog(text));
    EXPECT_EQ(text, expected);
}

// Every row removes a single piece from otherwise intact text, so a patch that still succeeds
// points to a piece it does not look for. The return statement is listed twice because both
// patches insert before it.
TEST(MetalFogPatch, AMissingAnchorFailsThePatch)
{
    const struct
    {
        const char* anchor;
        bool vertex;
    } cases[] = {
        {"vertex xlatMtlShaderOutput", true},
        {"constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]]", true},
        {"struct xlatMtlShaderOutput {", true},
        {"float4 gl_Position [[position]]", true},
        {"return _mtl_o;", true},
        {"fragment xlatMtlShaderOutput", false},
        {"struct xlatMtlShaderInput {", false},
        {"half4 _glesFragData_0 [[color(0)]]", false},
        {"return _mtl_o;", false},
    };
    for (const auto& c : cases)
    {
        // Replace also reports an anchor that is absent from the source, so a row cannot pass just
        // because its text was mistyped.
        std::string text = Replace(c.vertex ? MetalTestPrograms::kColorVertex : MetalTestPrograms::kColorFragment,
                                   c.anchor, "/* gone */");
        EXPECT_FALSE(c.vertex ? PatchMetalVertexProgramFog(text, 1) : PatchMetalFragmentShaderFog(text)) << c.anchor;
    }
}

// One set of inputs covers a fraction, a negative, zero and a value too large for the 16-bit
// forms. Integers drop the fraction towards zero: 2.75 becomes 2 and -1.5 becomes -1. Type 7 gives
// the same bytes as type 1.
TEST(MetalShaderConstants, EachDataTypeStoresItsForm)
{
    const float values[4] = {2.75f, -1.5f, 0.0f, 70000.0f};
    struct Case
    {
        int type;
        std::vector<uint8_t> bytes;
    };
    // Takes the array by reference and reads four elements from it, so an array passed here must
    // have at least four.
    auto bytesOf = [](const auto& array) {
        const auto* p = reinterpret_cast<const uint8_t*>(array);
        return std::vector<uint8_t>(p, p + sizeof(*array) * 4);
    };
    const int32_t ints[4] = {2, -1, 0, 70000};
    // A short keeps the low 16 bits: 70000 - 65536 = 4464.
    const int16_t shorts[4] = {2, -1, 0, int16_t(70000 & 0xFFFF)};
    // 2.75 is 1.375 times 2, so the exponent field is 16 and the mantissa 0.375 * 1024 = 0x180,
    // together 0x4180. 70000 is beyond the largest finite half, 65504, and becomes infinity,
    // 0x7C00.
    const uint16_t halves[4] = {0x4180, 0xBE00, 0x0000, 0x7C00};
    // Any nonzero input is stored as 1, including the negative one, in one byte per value.
    const uint8_t bools[4] = {1, 1, 0, 1};
    const Case cases[] = {
        {0, bytesOf(values)}, {1, bytesOf(ints)},   {2, bytesOf(bools)}, {3, bytesOf(halves)},
        {4, bytesOf(shorts)}, {7, bytesOf(ints)},
    };
    for (const Case& c : cases)
    {
        // Eight spare bytes are filled with a marker, and the first of them is checked after the
        // write to catch an overrun by even one byte.
        std::vector<uint8_t> stored(c.bytes.size() + 8, 0xEE);
        StoreShaderConstant(stored.data(), c.type, values, 4);
        EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.begin() + c.bytes.size()), c.bytes) << "type " << c.type;
        EXPECT_EQ(stored[c.bytes.size()], 0xEE) << "type " << c.type << " wrote past its values";
    }
}

// Extra mantissa bits are cut off, not rounded. Near 1 the step between halves is 1/1024, so 1
// plus 0.99 of a step stays 0x3C00. Values too large become infinity with their sign kept, and
// 1e-9, far below the smallest subnormal, becomes zero. Subnormals count in units of 2 to the
// power -24: 3 * 2^-16 is 768 units, or 0x0300.
TEST(MetalShaderConstants, HalvesTruncateTheMantissa)
{
    const struct
    {
        float value;
        uint16_t half;
    } cases[] = {
        {1.0f, 0x3C00},
        {1.0f + 1.0f / 1024.0f * 0.99f, 0x3C00}, // would round up
        {-2.0f, 0xC000},
        {65504.0f, 0x7BFF},
        {1e6f, 0x7C00},
        {-1e6f, 0xFC00},
        {1e-9f, 0x0000},
        {std::ldexp(1.0f, -24), 0x0001}, // smallest subnormal
        {std::ldexp(3.0f, -16), 0x0300},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MetalFloatToHalf(c.value), c.half) << c.value;
    // The exact bits of a NaN are left open. What must hold is a full exponent and a nonzero
    // mantissa, because a zero mantissa would read as infinity.
    EXPECT_EQ(MetalFloatToHalf(std::numeric_limits<float>::quiet_NaN()) & 0x7C00, 0x7C00);
    EXPECT_NE(MetalFloatToHalf(std::numeric_limits<float>::quiet_NaN()) & 0x03FF, 0);
}

// Type 2 takes a 4-byte integer per component here, whereas StoreShaderConstant packs the same
// type into single bytes. The two writers are not interchangeable for bools.
TEST(MetalShaderConstants, VectorWritesStoreBoolsAsIntsAndMatricesAsHalvesOnRequest)
{
    const float values[4] = {1.0f, 0.0f, 3.0f, 4.0f};
    int32_t ints[4] = {};
    WriteMetalVectorValue(reinterpret_cast<uint8_t*>(ints), 2, values, 2);
    EXPECT_EQ(ints[0], 1);
    EXPECT_EQ(ints[1], 0);
    // The source value at this index is 3, so a write of too many components would show up as a
    // nonzero integer.
    EXPECT_EQ(ints[2], 0) << "only the component count is written";
    uint16_t halves[2] = {0xAAAA, 0xAAAA};
    WriteMetalVectorValue(reinterpret_cast<uint8_t*>(halves), 3, values, 1);
    EXPECT_EQ(halves[0], 0x3C00);
    EXPECT_EQ(halves[1], 0xAAAA) << "a one-component half writes 2 bytes";

    float matrix[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = float(i);
    // One element more than the matrix holds, as a marker that the write ends after 16 halves, or
    // 32 bytes.
    uint16_t halfMatrix[17];
    std::fill(std::begin(halfMatrix), std::end(halfMatrix), 0xAAAA);
    WriteMetalMatrixValue(reinterpret_cast<uint8_t*>(halfMatrix), true, matrix);
    EXPECT_EQ(halfMatrix[15], MetalFloatToHalf(15.0f));
    EXPECT_EQ(halfMatrix[16], 0xAAAA);
}

namespace
{
class GpuProgramMetalGLES3 : public ::testing::Test
{
protected:
    // Returns an owning pointer. The result is not null even when compilation fails, so callers
    // test IsSupported instead.
    static std::unique_ptr<GpuProgramMetal> Compile(const std::string& source)
    {
        CreateGpuProgramOutput output;
        return std::unique_ptr<GpuProgramMetal>(static_cast<GpuProgramMetal*>(CreateGpuProgramMetal(source, output)));
    }
    // A fixture member, so the device exists before a test body starts and outlives the programs
    // made inside it.
    MetalDeviceTestScope scope;
};
} // namespace

// The stage is read from the first line of the text. GetSource still returns the full text, header
// included, although the header is left out of what is compiled.
TEST_F(GpuProgramMetalGLES3, TheHeaderPicksTheStageAndTheTextAfterItCompiles)
{
    auto vertex = Compile(MetalTestPrograms::kColorVertex);
    EXPECT_EQ(vertex->GetStage(), kMetalVertexStage);
    EXPECT_EQ(vertex->GetProgramKind(), kMetalProgramKind);
    EXPECT_TRUE(vertex->IsSupported());
    ASSERT_NE(vertex->GetFunction(0), nullptr);
    EXPECT_EQ(vertex->GetFunction(0)->name(), "xlatMtlMain");
    EXPECT_EQ(vertex->GetSource(), MetalTestPrograms::kColorVertex);

    auto fragment = Compile(MetalTestPrograms::kColorFragment);
    EXPECT_EQ(fragment->GetStage(), kMetalFragmentStage);
    EXPECT_TRUE(fragment->IsSupported());

    // The mark limits the search below to later calls; without it the two compiles above would be
    // counted too.
    MarkMetalCallLog();
    // Skipping nine characters drops the original header and its newline, and a header of equal
    // length takes its place. The compiled length is therefore the same as for the normal fragment
    // program.
    auto other = Compile(std::string("metal_xx\n") + (MetalTestPrograms::kColorFragment + 9));
    EXPECT_EQ(other->GetStage(), kMetalFragmentStage) << "any other header is a fragment shader";
    const auto compiles = FindMetalCalls("newLibraryWithSource:options:error:");
    ASSERT_EQ(compiles.size(), 1u);
    EXPECT_EQ(compiles[0].arguments, std::to_string(std::strlen(MetalTestPrograms::kColorFragment) - 9))
        << "the header is not compiled";
}

// A failed compile still yields a program object, with a null function, so callers must check it
// before drawing.
TEST_F(GpuProgramMetalGLES3, ACompileErrorIsLoggedWithTheSourceAndLeavesTheProgramUnsupported)
{
    // The outcome applies to later compiles, so it is set before Compile is called.
    SetMetalLibraryOutcome(MetalLibraryOutcome::kFail, "Compilation failed", "line 3: unknown type");
    LogCapture log;
    auto program = Compile(MetalTestPrograms::kColorFragment);
    EXPECT_FALSE(program->IsSupported());
    EXPECT_EQ(program->GetFunction(0), nullptr);
    const std::vector<std::string> lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(log.CountContaining("Compilation failed\nline 3: unknown type\n\n"), 1u);
    EXPECT_EQ(log.CountContaining("struct xlatMtlShaderOutput {"), 1u) << "the source is printed line by line";
    EXPECT_EQ(log.CountContaining("using namespace metal;"), 1u);
}

// No texts are given for the warning, which also covers how the log prints a missing description
// and reason.
TEST_F(GpuProgramMetalGLES3, AWarningIsLoggedButTheProgramWorks)
{
    SetMetalLibraryOutcome(MetalLibraryOutcome::kWarn);
    LogCapture log;
    auto program = Compile(MetalTestPrograms::kColorVertex);
    EXPECT_TRUE(program->IsSupported());
    EXPECT_EQ(log.CountContaining("<unknown>\n\n\n"), 1u) << "absent texts are <unknown> and empty";
}

// In contrast to CreateGpuProgramMetal, which returns an unsupported program after an error, this
// function answers null when the entry point is not found. It takes text without a header, so the
// stage is passed separately.
TEST_F(GpuProgramMetalGLES3, AMissingEntryPointIsNamed)
{
    LogCapture log;
    EXPECT_EQ(CreateGpuProgramMetalFromText(kMetalFragmentStage, MetalTestPrograms::kColorFragment + 9,
                                            "ffpMtlFShaderMain"),
              nullptr);
    EXPECT_EQ(log.CountContaining("Metal: Failed to get shader entry point 'ffpMtlFShaderMain'\n"), 1u);
    std::unique_ptr<GpuProgramMetal> made(
        CreateGpuProgramMetalFromText(kMetalVertexStage, MetalTestPrograms::kColorVertex + 9, "xlatMtlMain"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetStage(), kMetalVertexStage);
}

// Mode 0 is the plain function. Other modes are built on first request and kept; a mode that fails
// sets its bit in a mask, and from then on the plain function is returned without another attempt.
TEST_F(GpuProgramMetalGLES3, FogVariantsAreMadeOnceAndAFailedModeIsNeverRetried)
{
    auto vertex = Compile(MetalTestPrograms::kColorVertex);
    MTLFunction* linear = vertex->GetFunctionForFog(1);
    ASSERT_NE(linear, nullptr);
    EXPECT_NE(linear, vertex->GetFunction(0));
    // Pointer equality shows that the second request got the stored function.
    EXPECT_EQ(vertex->GetFunctionForFog(1), linear);
    EXPECT_EQ(vertex->GetFunctionForFog(0), vertex->GetFunction(0));

    // Without its colour attribute the source lacks an anchor of the fragment patch, so the
    // failure comes from patching and not from the compiler.
    auto fragment = Compile(Replace(MetalTestPrograms::kColorFragment, " [[color(0)]]", ""));
    MarkMetalCallLog();
    EXPECT_EQ(fragment->GetFunctionForFog(2), fragment->GetFunction(0));
    // Bit number equals mode number: mode 2 gives 4.
    EXPECT_EQ(fragment->GetFailedFogVariants(), 1u << 2);
    EXPECT_EQ(fragment->GetFunctionForFog(2), fragment->GetFunction(0));
    EXPECT_TRUE(FindMetalCalls("newLibraryWithSource:options:error:").empty()) << "a failed patch compiles nothing";

    // Changed after the vertex program was compiled, so this failure affects just the fog variant
    // requested next.
    SetMetalLibraryOutcome(MetalLibraryOutcome::kFail, "Compilation failed", "");
    EXPECT_EQ(vertex->GetFunctionForFog(3), vertex->GetFunction(0));
    // Compiling works again from here, so a retry of mode 3 would succeed and return a different
    // function.
    SetMetalLibraryOutcome(MetalLibraryOutcome::kCompile);
    MarkMetalCallLog();
    EXPECT_EQ(vertex->GetFunctionForFog(3), vertex->GetFunction(0));
    EXPECT_TRUE(FindMetalCalls("newLibraryWithSource:options:error:").empty()) << "a failed compile is not retried";
    EXPECT_EQ(vertex->GetFailedFogVariants(), 1u << 3);
}

// The stream is 116 bytes: 16 for the colour, 4 for the matrix count, 64 for the matrix and 16 for
// each of the two other vectors. Offsets in the block are independent of stream order: the colour
// is read first but lands at 64, behind the matrix at 0.
TEST_F(GpuProgramMetalGLES3, ValuesFromTheStreamLandAtTheirOffsetsAndMatricesConsumeTheirCount)
{
    GpuProgramParameters params;
    params.GetConstantBuffers().resize(1);
    params.GetConstantBuffers()[0].size = 112;
    params.AddVectorParam(64, 0, 4, "_Color", 0, nullptr);
    params.AddMatrixParam(0, 0, "_Transform", 4, 4, 0, nullptr);
    params.AddVectorParam(80, 2, 4, "_Flags", 0, nullptr);
    params.AddVectorParam(96, 3, 2, "_Tint", 0, nullptr);

    // The stream follows the parameters' order in the buffer.
    std::vector<uint8_t> stream;
    auto put = [&](const void* data, size_t bytes) {
        const auto* p = static_cast<const uint8_t*>(data);
        stream.insert(stream.end(), p, p + bytes);
    };
    const float color[4] = {0.5f, 0.25f, 1.0f, 1.0f};
    put(color, 16);
    // A matrix is preceded by its number of floats, and the reader advances by that number.
    const int32_t count = 16;
    float matrix[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = float(i + 1);
    put(&count, 4);
    put(matrix, sizeof(matrix));
    const float flags[4] = {1.0f, 0.0f, 2.0f, 0.0f};
    put(flags, 16);
    // A vector takes four floats from the stream whatever its dimension, so the two sevens are
    // consumed but not stored.
    const float tint[4] = {1.0f, -2.0f, 7.0f, 7.0f};
    put(tint, 16);

    uint8_t block[128];
    // The marker makes bytes that were not written recognisable, which the last two comparisons
    // rely on.
    std::memset(block, 0xEE, sizeof(block));
    auto program = Compile(MetalTestPrograms::kColorFragment);
    const uint8_t* end = program->ApplyValues(params, scope.device().GetBuiltinParamValues(), stream.data(), block);
    // The returned pointer is where the next reader would continue, so it has to match the
    // stream's end exactly.
    EXPECT_EQ(end, stream.data() + stream.size());
    EXPECT_EQ(std::memcmp(block + 64, color, 16), 0);
    EXPECT_EQ(std::memcmp(block + 0, matrix, 64), 0);
    // The third flag is 2.0 and is stored as 1. The fifth byte must still hold the marker.
    const uint8_t flagBytes[5] = {1, 0, 1, 0, 0xEE};
    EXPECT_EQ(std::memcmp(block + 80, flagBytes, 5), 0) << "a bool of dimension 4 writes 4 bytes";
    // 1.0 and -2.0 as halves, followed by two marker bytes.
    const uint16_t tintHalves[3] = {0x3C00, 0xC000, 0xEEEE};
    EXPECT_EQ(std::memcmp(block + 96, tintHalves, 6), 0) << "a half of 2 components writes 4 bytes";
}

// The parameter exists but GetConstantBuffers is left empty, so there is no block to fill. Getting
// the same stream pointer back shows that nothing was consumed either.
TEST_F(GpuProgramMetalGLES3, WithoutAConstantBufferNothingIsWrittenAndTheStreamStays)
{
    GpuProgramParameters params;
    params.AddVectorParam(0, 0, 4, "_Color", -1, nullptr);
    uint8_t block[16] = {};
    const uint8_t stream[16] = {1, 2, 3};
    auto program = Compile(MetalTestPrograms::kColorFragment);
    EXPECT_EQ(program->ApplyValues(params, scope.device().GetBuiltinParamValues(), stream, block), stream);
    EXPECT_EQ(block[0], 0);
}
