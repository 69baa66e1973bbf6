// The generated fixed-function programs: whole texts against checked-in
// files, the choices inside them, the parameter blocks, and that the
// stand-in translates every generated text.
#include "Platform/Metal/MetalShaderTranslator.h"
#include "Platform/Metal/Testing/MetalStandInScope.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Metal/MetalFixedFunctionShaderGenerator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// Packed combiner words: op in bits 8-15, source/modifier of operand 0 in
// bits 16-17/18-23, of operand 1 in bits 0-1/2-7, scale in bits 24-31.
constexpr uint32_t Combiner(int op, int source0, int modifier0, int source1 = 0, int modifier1 = 0, int scale = 1)
{
    // Nothing is masked, so an argument too large for its field would spill into the next one.
    // Combiner(1, 1, 1, 3, 1) packs to 0x01050107: scale 1, then modifier 1 and source 1 as 0x05,
    // op 1, and modifier 1 with source 3 as 0x07.
    return uint32_t(scale) << 24 | uint32_t(modifier0) << 18 | uint32_t(source0) << 16 | uint32_t(op) << 8 |
           uint32_t(modifier1) << 2 | uint32_t(source1);
}
// As the operand test below spells them, source 0 is the previous result, 1 the texture, 2 the
// unit's constant and 3 the vertex colour, while modifier 1 takes the alpha. Op 1 multiplies the
// two operands.
constexpr uint32_t kTextureTimesPrevious = Combiner(1, 1, 0, 0, 0);
constexpr uint32_t kTextureTimesPrimaryAlpha = Combiner(1, 1, 1, 3, 1);
// Op 0 passes operand 0 on by itself. With source 0 that operand isn't the texture, so the unit
// has nothing to sample.
constexpr uint32_t kPreviousOnly = Combiner(0, 0, 0);

FixedFunctionState EmptyState()
{
    FixedFunctionState state;
    // Clears the padding along with the members. States below set just what differs from zero, so
    // a new member starts out as off in each of them.
    std::memset(&state, 0, sizeof(state));
    return state;
}

// Unlit, untextured, no fog, vertex colours.
FixedFunctionState VertexColorState() { return EmptyState(); }

// Lit by a directional and a point light with specular, the vertex colour
// driving ambient and diffuse, one modulating texture, exponential fog.
FixedFunctionState LitState()
{
    FixedFunctionState s = EmptyState();
    // 0x01 turns lighting on and 0x100 says the mesh has normals. The lighting test below keeps
    // these two and drops 0x02 and 0x20, which carry the specular term and the vertex colour's
    // part in the material.
    s.flags = 0x01 | 0x02 | 0x20 | 0x100;
    s.lightCount = 2;
    // Four bits for each light: type 1, directional, in the lowest four and type 2, a point light,
    // in the next, which makes 0x21.
    s.lightTypes = 1u | 2u << 4;
    s.unitCount = 1;
    s.colorCombiners[0] = s.alphaCombiners[0] = kTextureTimesPrevious;
    s.fogMode = 2;
    return s;
}

// Three units: a sphere map, a cube reflection, a projected matrix; split
// colour and alpha combiners, a scale, linear fog and alpha test "less".
FixedFunctionState TexGenState()
{
    FixedFunctionState s = EmptyState();
    // 0x10 marks a mesh without colours, so the vertex program reads the constant colour instead
    // of an attribute.
    s.flags = 0x10;
    s.unitCount = 3;
    s.texGen[0] = 1;
    s.texGen[1] = 4;
    s.cubeMask = 0x02;
    // Two bits for each unit: the lower one asks for a matrix, the upper one for projection. 0x1
    // and 0x4 give units 0 and 1 a matrix, and 0x30 gives unit 2 a matrix and projection.
    s.unitMatrixBits = 0x1 | 0x4 | 0x30;
    s.colorCombiners[0] = kTextureTimesPrevious;
    // Colour and alpha differ on this unit alone, so the generated text has to write the two apart
    // here and may join them on the others.
    s.alphaCombiners[0] = kTextureTimesPrimaryAlpha;
    s.colorCombiners[1] = s.alphaCombiners[1] = Combiner(2, 1, 0, 0, 0, 2);
    s.colorCombiners[2] = s.alphaCombiners[2] = kTextureTimesPrevious;
    s.fogMode = 1;
    s.alphaTestFunction = 2;
    return s;
}

// Object linear on a 2D unit (projected in the fragment), cube normal on a
// cube unit, eye linear through an unprojected matrix, and a plain unit.
FixedFunctionState ProjectiveTexGenState()
{
    FixedFunctionState s = EmptyState();
    s.flags = 0x10;
    s.unitCount = 4;
    s.texGen[0] = 2;
    s.texGen[1] = 5;
    s.texGen[2] = 3;
    s.cubeMask = 0x02;
    // The lower bit for units 0 to 2 and no projection bit. Unit 3 has neither a matrix nor
    // tex-gen and takes its coordinates as they come.
    s.unitMatrixBits = 0x1 | 0x4 | 0x10;
    for (int u = 0; u < 4; ++u)
        s.colorCombiners[u] = s.alphaCombiners[u] = kTextureTimesPrevious;
    return s;
}

// The directory is a macro set by the build, so the fixtures are found whatever the working
// directory is.
std::filesystem::path FixtureDirectory() { return std::filesystem::path(RUVOV_FF_PROGRAMS_DIR); }

std::string ReadFixture(const std::string& name)
{
    // Binary mode keeps line ends as they are, since the texts are compared byte for byte. A file
    // that can't be opened reads as an empty string and shows up as a mismatch.
    std::ifstream in(FixtureDirectory() / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// With RUVOV_WRITE_FF_FIXTURES set the texts are written instead, for review.
void ExpectFixture(const std::string& name, const std::string& text)
{
    // Any value switches to writing, even an empty one, because the pointer alone is tested. The
    // test then compares nothing, so a run with the variable set says nothing about the programs.
    if (std::getenv("RUVOV_WRITE_FF_FIXTURES"))
    {
        std::ofstream(FixtureDirectory() / name, std::ios::binary) << text;
        return;
    }
    EXPECT_EQ(text, ReadFixture(name)) << name;
}

// This helper and the two after it hand the generator a fresh string, so each text holds one
// program and nothing from a previous call.
std::string Combined(const FixedFunctionState& state)
{
    std::string text;
    GenerateFixedFunctionMetalSource(text, state);
    return text;
}
std::string FragmentText(const FixedFunctionState& state)
{
    std::string text;
    GenerateFixedFunctionMetalFragmentSource(text, state);
    return text;
}
std::string VertexText(const FixedFunctionState& state)
{
    std::string text;
    GenerateFixedFunctionMetalVertexSource(text, state);
    return text;
}
} // namespace

// A deliberate change to the generator's output, down to white space, needs these files written
// again through ExpectFixture. The tex-gen state is checked in both forms, joined and separate.
TEST(MetalFixedFunctionShaderGenerator, WholeTextsMatchTheCheckedInPrograms)
{
    ExpectFixture("vertex-color.metal", Combined(VertexColorState()));
    ExpectFixture("lit.metal", Combined(LitState()));
    ExpectFixture("texgen.metal", Combined(TexGenState()));
    ExpectFixture("texgen-vertex.metal", VertexText(TexGenState()));
    ExpectFixture("texgen-fragment.metal", FragmentText(TexGenState()));
    ExpectFixture("texgen-projective-vertex.metal", VertexText(ProjectiveTexGenState()));
    ExpectFixture("texgen-projective-fragment.metal", FragmentText(ProjectiveTexGenState()));
}

// The combined text is header, vertex marker, vertex half, fragment marker, fragment half. Each
// separate form has to be the header followed directly by its half, without the marker.
TEST(MetalFixedFunctionShaderGenerator, TheSeparateFormsAreTheCombinedHalvesUnderTheirOwnHeader)
{
    const std::string header = "#include <metal_stdlib>\nusing namespace metal;\n";
    const std::string combined = Combined(LitState());
    const size_t split = combined.find("\n\n/* Fragment Shader */\n\n");
    ASSERT_NE(split, std::string::npos);
    // Takes for granted that the combined text opens with this header and marker. If it doesn't,
    // the cut is off and the comparison below fails.
    const size_t vertexStart = header.size() + std::strlen("\n\n/* Vertex Program */\n\n");
    EXPECT_EQ(VertexText(LitState()), header + combined.substr(vertexStart, split - vertexStart));
    EXPECT_EQ(FragmentText(LitState()),
              header + combined.substr(split + std::strlen("\n\n/* Fragment Shader */\n\n")));
}

// Without 0x02 and 0x20 the material comes from constants alone, so no colour attribute may be
// declared. The normal then moves up to attribute 1, right after the position.
TEST(MetalFixedFunctionShaderGenerator, LightingWithoutColorMaterialReadsNoVertexColor)
{
    FixedFunctionState s = LitState();
    s.flags = 0x01 | 0x100;
    const std::string text = VertexText(s);
    EXPECT_EQ(text.find("color [[attribute("), std::string::npos);
    EXPECT_EQ(text.find("vertexColor"), std::string::npos);
    EXPECT_NE(text.find("\tfloat3 normal [[attribute(1)]];\n"), std::string::npos);
    // Without normals only the ambient and emission term remains.
    s.flags = 0x01;
    const std::string unlit = VertexText(s);
    // Looks for the call and not just the function's name, since a definition that stays in the
    // text is harmless while a call would need the missing normal.
    EXPECT_EQ(unlit.find("computeDirLight(light0"), std::string::npos);
    EXPECT_NE(unlit.find("\tfloat3 color = mtl_u.mat_emission.rgb + mtl_u.mat_ambient.rgb * "
                         "mtl_u.lightmodel_ambient.rgb;\n"),
              std::string::npos);
}

// The unit asks for no texture coordinate and makes no sample call, yet its texture and sampler
// stay in the argument list and its combiner still writes the colour.
TEST(MetalFixedFunctionShaderGenerator, AUnitThatDoesNotSampleStillRunsItsCombiner)
{
    FixedFunctionState s = EmptyState();
    s.unitCount = 1;
    s.colorCombiners[0] = s.alphaCombiners[0] = kPreviousOnly;
    EXPECT_FALSE(FixedFunctionUnitNeedsTexCoord(s, 0));
    const std::string text = Combined(s);
    EXPECT_EQ(text.find("texcoord0"), std::string::npos);
    EXPECT_EQ(text.find(".sample("), std::string::npos);
    EXPECT_NE(text.find("\ttexture2d<float> tex0 [[texture(0)]], sampler smp0 [[sampler(0)]],\n"), std::string::npos);
    EXPECT_NE(text.find("        /* Combiner 0 */\n"), std::string::npos);
    EXPECT_NE(text.find("        color = (prev).rgba;\n"), std::string::npos);
}

// The text holds the opposite of the function's comparison, because it says when to discard.
// Function 2, less, discards on >=, so an alpha equal to the reference is dropped. Function 7
// discards on < and keeps it. 0 and 8 let all fragments through and write nothing, while 1
// discards with no condition. Its expected text includes the line before, which proves that no
// "if" stands between.
TEST(MetalFixedFunctionShaderGenerator, AlphaTestFunctionsWriteTheirComparison)
{
    const struct
    {
        int function;
        const char* text; // null: nothing written
    } cases[] = {
        {0, nullptr},
        {8, nullptr},
        {1, "    float4 color = mtl_i.v_color;\n        discard_fragment();\n"},
        {2, "    if(color.a >= mtl_u.alphaTestReference.a)\n        discard_fragment();\n"},
        {5, "    if(color.a <= mtl_u.alphaTestReference.a)\n        discard_fragment();\n"},
        {7, "    if(color.a < mtl_u.alphaTestReference.a)\n        discard_fragment();\n"},
    };
    for (const auto& c : cases)
    {
        FixedFunctionState s = EmptyState();
        s.alphaTestFunction = uint8_t(c.function);
        const std::string text = FragmentText(s);
        if (c.text)
            EXPECT_NE(text.find(c.text), std::string::npos) << c.function << "\n" << text;
        else
            EXPECT_EQ(text.find("discard_fragment"), std::string::npos) << c.function;
    }
}

TEST(MetalFixedFunctionShaderGenerator, UnknownOperationsAndSourcesGiveOneAndLog)
{
    // Has to be created before the first generator call, as both messages are looked for in its
    // text.
    LogCapture log;
    FixedFunctionState s = EmptyState();
    s.unitCount = 1;
    s.colorCombiners[0] = s.alphaCombiners[0] = Combiner(12, 0, 0);
    EXPECT_NE(FragmentText(s).find("        color = float4(1.0);\n"), std::string::npos);
    EXPECT_NE(log.Text().find("Error: Unknown combiner operation 12"), std::string::npos) << log.Text();
    std::string operand;
    // The unknown source is replaced by one before the modifier applies. Modifier 2 takes one
    // minus the operand, so the expression evaluates to zero, not one.
    WriteMetalCombinerOperand(operand, 0, kMetalCombinerRGB, 2, 4);
    EXPECT_EQ(operand, "(float4(1.0) - float4(1.0)).rgb");
    EXPECT_NE(log.Text().find("Error: Unsupported combiner source 4"), std::string::npos) << log.Text();
}

TEST(MetalFixedFunctionShaderGenerator, OperandsTakeTheirModifierSwizzles)
{
    const struct
    {
        int mode, modifier, source;
        const char* text;
    } cases[] = {
        {kMetalCombinerRGBA, 0, 0, "(prev).rgba"},
        {kMetalCombinerRGB, 1, 1, "(texture).aaa"},
        {kMetalCombinerAlpha, 3, 3, "(float4(1.0) - mtl_i.v_color).a"},
        {kMetalCombinerRGBA, 2, 2, "(float4(1.0) - mtl_u.textureEnvColor5).rgba"},
        {kMetalCombinerRGB, 7, 1, "(texture)"},
    };
    for (const auto& c : cases)
    {
        std::string text;
        WriteMetalCombinerOperand(text, 5, c.mode, c.modifier, c.source);
        EXPECT_EQ(text, c.text);
    }
}

TEST(MetalFixedFunctionShaderGenerator, ParameterBlocksBindEveryMemberAtItsOffset)
{
    GpuProgramParameters vertex, fragment;
    SetupFixedFunctionMetalParameters(vertex, fragment);
    ASSERT_EQ(vertex.GetConstantBuffers().size(), 1u);
    ASSERT_EQ(fragment.GetConstantBuffers().size(), 1u);
    const auto& v = vertex.GetConstantBuffers()[0];
    const auto& f = fragment.GetConstantBuffers()[0];
    EXPECT_EQ(v.size, 1424);
    EXPECT_EQ(f.size, 80);
    EXPECT_EQ(v.bindIndex, 0);
    EXPECT_EQ(v.name, FastPropertyName("ffpMtlVProgUniform"));
    EXPECT_EQ(f.name, FastPropertyName("ffpMtlFShaderUniform"));
    // The matrices are built-ins; the vectors follow them at their offsets.
    EXPECT_EQ(v.valueParams.size(), 9u + 32u);
    // Five vectors of 16 bytes make the 80-byte block: the constant of unit 3 sits at 3 * 16 = 48
    // and the alpha reference at 64.
    EXPECT_EQ(f.valueParams.size(), 5u);
    const struct
    {
        const GpuProgramParameters* params;
        const char* name;
        int offset;
    } members[] = {
        {&vertex, "_glesFogColor", 768},        {&vertex, "_glesFrontMaterial.emission", 896},
        {&vertex, "ruvov_LightColor0", 912},    {&vertex, "ruvov_LightAtten7", 1408},
        {&fragment, "_glesTextureEnvColor3", 48}, {&fragment, "_glesAlphaTestReference", 64},
    };
    for (const auto& member : members)
    {
        // Starts at a value that the check below rejects, so a lookup that never sets the buffer
        // fails.
        int buffer = -1;
        const GpuProgramParameters::ValueParameter* found = member.params->FindParam(FastPropertyName(member.name), &buffer);
        ASSERT_NE(found, nullptr) << member.name;
        EXPECT_EQ(found->index, member.offset) << member.name;
        EXPECT_EQ(buffer, 0) << member.name;
    }
}

// Works on the text alone and needs no device. On failure the message names what the translator
// missed and prints the source.
TEST(MetalFixedFunctionShaderGenerator, TheStandInTranslatesEveryGeneratedProgram)
{
    const FixedFunctionState states[] = {VertexColorState(), LitState(), TexGenState()};
    for (const FixedFunctionState& state : states)
    {
        const std::string source = Combined(state);
        for (const char* entry : {"ffpMtlVProgMain", "ffpMtlFShaderMain"})
        {
            const MetalTranslatedFunction translated = TranslateMetalFunction(source, entry);
            EXPECT_TRUE(translated.translated) << entry << ": " << translated.missing << "\n" << source;
        }
    }
}

// Two functions can each translate and still not fit together, for example when the fragment input
// doesn't match the vertex output. This test builds the pipeline to find that out.
TEST(MetalFixedFunctionShaderGeneratorGLES3, TheStandInLinksEveryGeneratedProgram)
{
    MetalStandInScope standIn;
    ASSERT_NE(standIn.device(), nullptr);
    const FixedFunctionState states[] = {VertexColorState(), LitState(), TexGenState()};
    for (const FixedFunctionState& state : states)
    {
        const std::string source = Combined(state);
        MTLLibrary* library = standIn.device()->newLibraryWithSource(source, nullptr, nullptr);
        ASSERT_NE(library, nullptr);
        MTLFunction* vertex = library->newFunctionWithName("ffpMtlVProgMain");
        MTLFunction* fragment = library->newFunctionWithName("ffpMtlFShaderMain");
        auto* descriptor = new MTLRenderPipelineDescriptor();
        descriptor->setVertexFunction(vertex);
        descriptor->setFragmentFunction(fragment);
        MTLRenderPipelineState* pipeline = standIn.device()->newRenderPipelineStateWithDescriptor(descriptor, nullptr);
        ASSERT_NE(pipeline, nullptr);
        // Having a pipeline object isn't enough: program 0 means that nothing was linked. The
        // message then gives the reason and both translated texts.
        EXPECT_NE(pipeline->GLProgram(), 0u) << pipeline->Unsupported() << "\n"
                                             << vertex->Translation().glsl << "\n"
                                             << fragment->Translation().glsl;
        // The test owns all five objects and releases the pipeline before the parts it was made
        // from.
        for (MTLObject* object : std::initializer_list<MTLObject*>{pipeline, descriptor, fragment, vertex, library})
            object->release();
    }
}

// The colour's whole path with no lights, units or fog: constant, vertex colour, v_color, fragment
// output. The structs are matched from brace to brace, so an extra attribute or output fails the
// test.
TEST(MetalFixedFunctionShaderGenerator, AnEmptyKeyPassesTheConstantColourThrough)
{
    FixedFunctionState s = EmptyState();
    s.flags = 0x10; // the mesh has no colours
    const std::string text = Combined(s);
    EXPECT_NE(text.find("struct ffpMtlVProgInput\n{\n\tfloat4\tpos [[attribute(0)]];\n};\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("struct ffpMtlVProgOutput\n{\n\tfloat4\tscreen_pos [[position]];\n\tfloat4\tv_color;\n"
                        "\tfloat\tpoint_sz [[point_size]];\n};\n"),
              std::string::npos);
    EXPECT_NE(text.find("    float4 color = mtl_i.v_color;\n\tmtl_o.fragData0 = color;\n"), std::string::npos);
    EXPECT_NE(text.find("\tfloat4 vertexColor = mtl_u.ff_color;\n    mtl_o.v_color = vertexColor;\n"),
              std::string::npos);
}
