// GLSL programs compiled, linked and reflected on Mesa. Suites without
// "GLES3" in their name run on OpenGL ES 2.0.
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/Tests/MesaProgramTestSupport.h"
#include "Runtime/GfxDevice/GLES/UniformReflectionGLES.h"

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/PreparedTexture.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <algorithm>
#include <string>

namespace
{
// The first two uniforms stand outside both stage blocks, so each stage receives them. GLSL ES
// wants a uniform shared by two stages to have the same precision in both, hence the explicit
// qualifiers. _Mat2 is read in main, so the linker keeps it active and its absence from the
// reflected values tests the reflection itself. Reading _Array[11] keeps all 12 elements active,
// since a linker may trim an array after its highest used index.
const char* const kLitProgram =
    "uniform highp vec4 _Color;\n"
    "uniform mediump vec4 _Array[12];\n"
    "#ifdef VERTEX\n"
    "attribute vec4 _glesVertex;\n"
    "attribute vec3 _glesNormal;\n"
    "uniform highp mat4 glstate_matrix_mvp;\n"
    "uniform mat2 _Mat2;\n"
    "uniform vec4 _glesLightModel_unused;\n"
    "void main() {\n"
    "    gl_Position = glstate_matrix_mvp * _glesVertex + vec4(_glesNormal, 0.0) * _Mat2[0][0];\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform sampler2D _MainTex;\n"
    "uniform samplerCube _Cube;\n"
    "void main() {\n"
    "    gl_FragColor = _Color + _Array[11] + texture2D(_MainTex, vec2(0.5)) + textureCube(_Cube, vec3(1.0));\n"
    "}\n"
    "#endif\n";

// Supplies the shader name that the expected log messages quote, as in "Creation of shader
// 'Test/Program' failed."
const char* ShaderName()
{
    return "Test/Program";
}

// Installs the name hook around each test. The hook is global state, so it goes in after the base
// set-up and is cleared before the base tear-down, which keeps the name from leaking into tests on
// other fixtures.
class GlslProgramMesa : public MesaProgramTest
{
protected:
    void SetUp() override
    {
        MesaProgramTest::SetUp();
        GetEngineHooks().currentShaderName = &ShaderName;
    }
    void TearDown() override
    {
        GetEngineHooks().currentShaderName = nullptr;
        MesaProgramTest::TearDown();
    }
};

// Linear search by exact name. Null means the name was not reflected, which the tests use to prove
// absence as well as presence.
const GpuProgramParameters::ValueParameter* FindValue(const GpuProgramParameters& params, const char* name)
{
    for (const auto& param : params.GetValueParams())
        if (std::string(param.name.GetName()) == name)
            return &param;
    return nullptr;
}
} // namespace

TEST_F(GlslProgramMesa, CreatesReflectsAndRecordsChannels)
{
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES program(kLitProgram, output);
    ASSERT_TRUE(program.IsSupported()) << log.Text();
    EXPECT_EQ(6, program.GetProgramKind());
    // Slot 0 holds the program built by the constructor. The other slots belong to fog variants
    // and stay 0 until GetFogVariantGLES builds one.
    EXPECT_NE(0u, program.GetGLProgram(0));
    EXPECT_EQ(0u, program.GetGLProgram(1));
    EXPECT_EQ(1u, output.flags);
    // The split texts: common part + block; the fragment text is the source.
    EXPECT_EQ(0u, program.GetVertexText().find("uniform highp vec4 _Color;\n"));
    EXPECT_NE(std::string::npos, program.GetVertexText().find("gl_Position"));
    // The stage directives are consumed by the split and must not reach the vertex text.
    EXPECT_EQ(std::string::npos, program.GetVertexText().find("#ifdef"));
    EXPECT_NE(std::string::npos, program.GetSource().find("gl_FragColor"));
    EXPECT_EQ(std::string::npos, program.GetSource().find("gl_Position"));

    ASSERT_TRUE(output.channelAssigns);
    EXPECT_EQ(0, output.channelAssigns->GetSourceForTarget(1)); // Vertex
    EXPECT_EQ(1, output.channelAssigns->GetSourceForTarget(3)); // Normal
    // The attribute locations must agree with the recorded channels, because one side feeds the
    // vertex data and the other reads it. Locations need not be contiguous: the position sits at 0
    // and the normal at 2.
    EXPECT_EQ(0, gGL->GetAttribLocation(program.GetGLProgram(0), "_glesVertex"));
    EXPECT_EQ(2, gGL->GetAttribLocation(program.GetGLProgram(0), "_glesNormal"));

    ASSERT_TRUE(output.params);
    const GpuProgramParameters& params = *output.params;
    const auto* color = FindValue(params, "_Color");
    ASSERT_TRUE(color);
    EXPECT_EQ(4, color->colCount);
    EXPECT_EQ(gGL->GetUniformLocation(program.GetGLProgram(0), "_Color"), color->index);
    // First, middle and last element. Each element becomes a value of its own, named without
    // brackets: element 5 is reflected as _Array5 and must carry the location GL gives for
    // _Array[5].
    for (int element : {0, 5, 11})
    {
        const std::string name = "_Array" + std::to_string(element);
        const auto* param = FindValue(params, name.c_str());
        ASSERT_TRUE(param) << name;
        const std::string glslName = "_Array[" + std::to_string(element) + "]";
        EXPECT_EQ(gGL->GetUniformLocation(program.GetGLProgram(0), glslName.c_str()), param->index);
    }
    // Indices end at 11 for a 12-element array, so a hit here would mean the expansion ran one
    // past the end.
    EXPECT_FALSE(FindValue(params, "_Array12"));
    EXPECT_FALSE(FindValue(params, "_Mat2"));
    EXPECT_NE(-1, params.GetBuiltinParams().matrices[0].index); // the MVP goes to the built-in slot
    EXPECT_FALSE(FindValue(params, "glstate_matrix_mvp"));

    ASSERT_EQ(2u, params.GetTextureParams().size());
    std::vector<std::pair<std::string, int>> textures;
    for (const auto& texture : params.GetTextureParams())
        textures.push_back({texture.name.GetName(), texture.dimension});
    // GL reports active uniforms in no fixed order, so the pairs are sorted by name before they
    // are compared by position; _Cube then comes before _MainTex.
    std::sort(textures.begin(), textures.end());
    EXPECT_EQ((std::pair<std::string, int>("_Cube", 4)), textures[0]);
    EXPECT_EQ((std::pair<std::string, int>("_MainTex", 2)), textures[1]);
    // Units 0 and 1, set on the program.
    for (const auto& texture : params.GetTextureParams())
    {
        // GetUniformiv leaves the output untouched on error. Starting from -1 keeps a failed query
        // from passing as unit 0.
        GLint unit = -1;
        gGL->GetUniformiv(program.GetGLProgram(0),
                          gGL->GetUniformLocation(program.GetGLProgram(0), texture.name.GetName()), &unit);
        EXPECT_EQ(texture.index, unit);
    }
    // A GL error flag stays set until it is read, so this also catches an error that the
    // constructor raised and left unread.
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
}

TEST_F(GlslProgramMesa, ReflectionCutsArraysSkipsBuiltinsAndAliases)
{
    // Reading _Big[149] keeps all 150 elements active. That is more than the 128 vertex uniform
    // vectors OpenGL ES 2.0 guarantees, so the test relies on the larger limit of the Mesa driver.
    // The gl_DepthRange reads make built-in uniforms active, giving the reflection something to
    // skip.
    const char* vertex = "attribute vec4 _glesVertex;\n"
                         "uniform vec4 _Big[150];\n"
                         "struct LightModel { vec4 ambient; };\n"
                         "uniform LightModel _glesLightModel;\n"
                         "void main() { gl_Position = _Big[149] + _Big[0] + _glesLightModel.ambient"
                         " + vec4(gl_DepthRange.near); }\n";
    const char* fragment = "precision mediump float;\nvoid main() { gl_FragColor = vec4(gl_DepthRange.far); }\n";
    GLuint program = gGL->CreateProgram();
    // Compiles and links by hand, without GlslGpuProgramGLES, so that FillUniformsGLES is tested
    // on its own.
    for (auto [kind, text] : {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, fragment}})
    {
        GLuint shader = gGL->CreateShader(kind);
        ASSERT_TRUE(CompileShaderGLES(shader, kind == GL_VERTEX_SHADER ? 0 : 1, text)) << log.Text();
        gGL->AttachShader(program, shader);
        // Once attached, the shader is only flagged for deletion and lives until the program goes.
        // Deleting it before the attach would free it at once.
        gGL->DeleteShader(shader);
    }
    gGL->LinkProgram(program);
    GpuProgramParameters params;
    gGL->UseProgram(program);
    FillUniformsGLES(program, params, nullptr, true);
    EXPECT_EQ(1u, log.CountContaining("GLSL: array sizes larger than 99 not supported"));
    // The cut keeps 99 elements, indices 0 to 98. The 51 from _Big99 to _Big149 are dropped with a
    // single message.
    EXPECT_TRUE(FindValue(params, "_Big98"));
    EXPECT_FALSE(FindValue(params, "_Big99"));
    // The struct member _glesLightModel.ambient is reflected under this flat alias.
    EXPECT_TRUE(FindValue(params, "glstate_lightmodel_ambient"));
    // Only a name that begins with "gl_" counts as a GL built-in. The alias
    // glstate_lightmodel_ambient passes, since its third character is not an underscore.
    for (const auto& param : params.GetValueParams())
        EXPECT_NE(0u, std::string(param.name.GetName()).find("gl_")) << param.name.GetName();
    // Deleting a program that is in use only flags it, so it is unbound first and the delete takes
    // effect at once.
    gGL->UseProgram(0);
    gGL->DeleteProgram(program);
}

namespace
{
// One failing text. The label doubles as the test name suffix, and the message is matched as a
// substring of the log.
struct BrokenCase
{
    const char* label;
    const char* text;
    const char* message; // what the log must hold
};

// Each text fails at one chosen step. GLSL ES has no implicit int to vec4 conversion, which breaks
// the second. The third compiles as a vertex shader but not as a fragment shader, where
// gl_Position is not declared. In the last, f is declared but not defined and v_missing is not
// written by the vertex stage, which only the link can notice.
const BrokenCase kBrokenCases[] = {
    {"vertex does not compile", "#ifdef VERTEX\nvoid main() { gl_Position = nonsense; }\n#endif\n"
                                "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n",
     "-------- failed compiling vertex program:"},
    {"fragment does not compile", "#ifdef VERTEX\nvoid main() { gl_Position = vec4(1.0); }\n#endif\n"
                                  "#ifdef FRAGMENT\nvoid main() { gl_FragColor = 1; }\n#endif\n",
     "-------- failed compiling fragment shader:"},
    // Without stage blocks both stages get the whole text.
    {"no stage blocks", "void main() { gl_Position = vec4(1.0); }\n", "-------- failed compiling fragment shader:"},
    {"does not link", "#ifdef VERTEX\nvoid main() { gl_Position = vec4(1.0); }\n#endif\n"
                      "#ifdef FRAGMENT\nvarying vec4 v_missing;\nvoid f();\nvoid main() { f(); gl_FragColor = v_missing; }\n#endif\n",
     "-------- GLSL error:"},
};

class GlslProgramMesaBroken : public GlslProgramMesa, public ::testing::WithParamInterface<BrokenCase>
{
};
} // namespace

TEST_P(GlslProgramMesaBroken, ReportedAndUnsupported)
{
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES program(GetParam().text, output);
    EXPECT_FALSE(program.IsSupported());
    // A link failure is reported by the link and again for the program.
    EXPECT_GE(log.CountContaining(GetParam().message), 1u) << log.Text();
    EXPECT_EQ(1u, log.CountContaining("Warning: Creation of shader 'Test/Program' failed."));
    // Reflection needs a linked program, so a failure leaves the parameters unset.
    EXPECT_EQ(nullptr, output.params);
    // Only the compile failures log the shader name line. The link case has no "compiling" in its
    // message and skips this block.
    if (std::string(GetParam().message).find("compiling") != std::string::npos)
    {
        EXPECT_EQ(1u, log.CountContaining("-------- Test/Program"));
        EXPECT_GE(log.CountContaining("GLSL error"), 1u);
    }
    // Fog variants of a failed program are not attempted.
    GpuProgramParameters fogParams;
    ChannelAssigns channels;
    // The result is the slot to draw with: the requested mode on success, or 0 when there is no
    // variant.
    EXPECT_EQ(0, GetFogVariantGLES(program, 1, fogParams, channels));
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique.
// "no stage blocks" becomes "no_stage_blocks"; a label with other punctuation would be rejected.
INSTANTIATE_TEST_SUITE_P(Texts, GlslProgramMesaBroken, ::testing::ValuesIn(kBrokenCases), [](const auto& info) {
    std::string name = info.param.label;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

TEST_F(GlslProgramMesa, EmptyTextMakesNothing)
{
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES program("", output);
    // An empty text is not a failure: the object counts as supported, yet it owns no GL program
    // and logs nothing.
    EXPECT_TRUE(program.IsSupported());
    EXPECT_EQ(0u, program.GetGLProgram(0));
    EXPECT_EQ(nullptr, output.channelAssigns);
    EXPECT_TRUE(log.Empty());
}

TEST_F(GlslProgramMesa, FogVariantsBuiltOnceAndFailuresNotRetried)
{
    const char* text = "#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
                       "void main() {\n    gl_Position = glstate_matrix_mvp * _glesVertex;\n}\n#endif\n"
                       "#ifdef FRAGMENT\nuniform lowp vec4 _Color;\nvoid main() {\n    gl_FragColor = _Color;\n}\n#endif\n";
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES program(text, output);
    ASSERT_TRUE(program.IsSupported()) << log.Text();
    GpuProgramParameters fogParams;
    ChannelAssigns channels;
    EXPECT_EQ(2, GetFogVariantGLES(program, 2, fogParams, channels)) << log.Text();
    const GLuint variant = program.GetGLProgram(2);
    ASSERT_NE(0u, variant);
    // The source text does not declare this uniform, so finding it active proves that the fog code
    // was patched in and is used.
    EXPECT_NE(-1, gGL->GetUniformLocation(variant, "_ruvov_FogParams"));
    // The variant is a separately linked program whose uniform locations may differ from the base
    // program's, so it fills its own parameter set.
    EXPECT_TRUE(FindValue(fogParams, "_Color"));
    EXPECT_EQ(GpuProgramParameters::kStatusReady, fogParams.GetStatus());
    // The second request must hand back the same GL name, which shows that the stored variant is
    // reused. Mode 0 means no fog and yields slot 0 without a build.
    EXPECT_EQ(2, GetFogVariantGLES(program, 2, fogParams, channels));
    EXPECT_EQ(variant, program.GetGLProgram(2));
    EXPECT_EQ(0, GetFogVariantGLES(program, 0, fogParams, channels));

    // A vertex text the patch cannot handle (no gl_Position written).
    const char* unpatchable = "#ifdef VERTEX\nvoid main() {\n}\n#endif\n"
                              "#ifdef FRAGMENT\nvoid main() {\n    gl_FragColor = vec4(1.0);\n}\n#endif\n";
    CreateGpuProgramOutput otherOutput;
    GlslGpuProgramGLES other(unpatchable, otherOutput);
    // Leaving gl_Position unwritten is legal in GLSL ES, so the base program still compiles and
    // links; only the fog patch fails.
    ASSERT_TRUE(other.IsSupported()) << log.Text();
    log.Clear();
    EXPECT_EQ(0, GetFogVariantGLES(other, 3, fogParams, channels));
    // The repeated call is the point: the failure is remembered per mode, so the message count
    // below stays at 1.
    EXPECT_EQ(0, GetFogVariantGLES(other, 3, fogParams, channels));
    EXPECT_EQ(1u, log.CountContaining("failed to patch fog code into shader"));
    EXPECT_TRUE(other.IsFogVariantFailed(3));
    EXPECT_EQ(0u, other.GetGLProgram(3));
}

TEST_F(GlslProgramMesa, TangentTakesTheFirstFreeTexCoordInput)
{
    const char* text = "#ifdef VERTEX\nattribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord0;\n"
                       "attribute vec4 _glesTANGENT;\nvarying vec4 v;\n"
                       "void main() { v = _glesTANGENT + _glesMultiTexCoord0; gl_Position = _glesVertex; }\n#endif\n"
                       "#ifdef FRAGMENT\nvarying lowp vec4 v;\nvoid main() { gl_FragColor = v; }\n#endif\n";
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES program(text, output);
    ASSERT_TRUE(program.IsSupported()) << log.Text();
    // Channel table and bound locations are checked as a pair. The tangent is source 5, target 7,
    // location 5; _glesMultiTexCoord0 is source 3, target 5, location 3. A change to one side
    // alone would feed an input with the wrong data.
    EXPECT_EQ(5, output.channelAssigns->GetSourceForTarget(7));
    EXPECT_EQ(3, output.channelAssigns->GetSourceForTarget(5));
    EXPECT_EQ(5, gGL->GetAttribLocation(program.GetGLProgram(0), "_glesTANGENT"));
    EXPECT_EQ(3, gGL->GetAttribLocation(program.GetGLProgram(0), "_glesMultiTexCoord0"));
}

TEST_F(GlslProgramMesa, CapabilityRefusals)
{
    // A reference to the global caps, so each change below affects the next program constructed.
    GraphicsCaps& caps = GetGraphicsCaps();
    // Too many attributes: logged, compiled on without the binding.
    caps.gles.maxVertexAttributes = 8;
    const char* manyAttributes =
        "#ifdef VERTEX\nattribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord7;\nvarying vec4 v;\n"
        "void main() { v = _glesMultiTexCoord7; gl_Position = _glesVertex; }\n#endif\n"
        "#ifdef FRAGMENT\nvarying lowp vec4 v;\nvoid main() { gl_FragColor = v; }\n#endif\n";
    {
        CreateGpuProgramOutput output;
        GlslGpuProgramGLES program(manyAttributes, output);
        EXPECT_TRUE(program.IsSupported()) << log.Text();
        EXPECT_EQ(1u, log.CountContaining("Shader uses too many vertex attributes for this platform"));
    }
    // Puts the limits back so that the lowered attribute count does not influence the cases that
    // follow.
    caps = savedCaps;
    InitDeviceCapsGLES20(caps);

    // Vertex textures without vertex texture units.
    caps.gles.maxVertexTextureUnits = 0;
    log.Clear();
    const char* vertexTexture =
        "#ifdef VERTEX\nuniform sampler2D _Height;\nattribute vec4 _glesVertex;\n"
        "void main() { gl_Position = _glesVertex + texture2D(_Height, vec2(0.5)); }\n#endif\n"
        "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n";
    {
        CreateGpuProgramOutput output;
        GlslGpuProgramGLES program(vertexTexture, output);
        EXPECT_FALSE(program.IsSupported());
        EXPECT_EQ(1u, log.CountContaining("GLES20: Test/Program:"));
        EXPECT_EQ(1u, log.CountContaining("GLES20: vprog textures are used, but not supported."));
    }

    // More samplers than texture image units.
    caps.gles.maxVertexTextureUnits = 16;
    caps.maxTexImageUnits = 1;
    log.Clear();
    const char* twoSamplers =
        "#ifdef VERTEX\nattribute vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex; }\n#endif\n"
        "#ifdef FRAGMENT\nuniform sampler2D _A;\nuniform sampler2D _B;\n"
        "void main() { gl_FragColor = texture2D(_A, vec2(0.5)) + texture2D(_B, vec2(0.5)); }\n#endif\n";
    {
        CreateGpuProgramOutput output;
        GlslGpuProgramGLES program(twoSamplers, output);
        EXPECT_FALSE(program.IsSupported());
        // The program did link and keeps its GL name; only the support flag refuses it, unlike a
        // compile or link failure.
        EXPECT_NE(0u, program.GetGLProgram(0));
        EXPECT_EQ(1u, log.CountContaining(
                          "Warning: Shader 'Test/Program' exceeds the number of texture image units, marking as unsupported."));
    }
}

// Runs on a different fixture, which does not install the shader name hook, so no message with the
// name is expected here.
TEST_F(MesaProgramTestGLES3, GlslProgramGLES3WithVersionLineAndPrecision)
{
    // GLSL ES requires the version directive ahead of everything else, so the split has to keep it
    // first in both stage texts. The fragment block declares _Color without a precision, and that
    // stage has no default for floats, so one must be supplied before the compile.
    const char* text = "#version 300 es\n"
                       "#ifdef VERTEX\nin vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
                       "void main() {\n    gl_Position = glstate_matrix_mvp * _glesVertex;\n}\n#endif\n"
                       "#ifdef FRAGMENT\nuniform vec4 _Color;\nout vec4 _glesFragColor;\n"
                       "void main() {\n    _glesFragColor = _Color;\n}\n#endif\n";
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES program(text, output);
    ASSERT_TRUE(program.IsSupported()) << log.Text();
    ASSERT_TRUE(output.params);
    EXPECT_TRUE(FindValue(*output.params, "_Color"));
    GpuProgramParameters fogParams;
    ChannelAssigns channels;
    // The fragment result goes to a declared output instead of gl_FragColor, so this checks that
    // the fog patch handles that form too.
    EXPECT_EQ(1, GetFogVariantGLES(program, 1, fogParams, channels)) << log.Text();
}
