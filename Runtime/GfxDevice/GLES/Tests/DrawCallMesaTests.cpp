// Generated fixed-function programs compiled and linked on Mesa, and draws
// prepared by BeforeDrawCallGLES read back from a small target.
#include "Runtime/GfxDevice/GLES/DrawCallPreparationGLES.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionProgramGLES.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/StateCacheGLES20.h"
#include "Runtime/GfxDevice/GLES/Tests/MesaProgramTestSupport.h"

#include "Platform/GLES/Testing/FakeGL.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/PreparedTexture.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/GLES/Tests/FixedFunctionTestSupport.h"

#include <cstring>
#include <functional>
#include <string>

namespace
{
const uint32_t kModulate = Combiner(1, 1, 0, 0, 0);

// One state to generate a program for. setUp changes a new state cache that has no active texture
// units; fogMode is kept apart because BuildFixedFunctionStateGLES takes it as an argument and
// does not read it from that cache.
struct KeyCase
{
    const char* label;
    std::function<void(StateCacheGLES20&)> setUp;
    int fogMode = 0;
};

// Starts with 13 hand-written cases and adds 4 tex-gen, 3 fog, 8 alpha test and 10 combiner cases,
// 38 in all. Each case sets only what it is about and leaves the rest at the defaults of
// StateCacheGLES20.
std::vector<KeyCase> KeyCases()
{
    std::vector<KeyCase> cases = {
        {"plain", [](StateCacheGLES20&) {}},
        {"constant colour", [](StateCacheGLES20& s) { s.vertexColorBound = 0; }},
        {"lighting without lights", [](StateCacheGLES20& s) { s.lightingOn = 1; }},
        {"directional light", [](StateCacheGLES20& s) { s.lightingOn = 1; s.lightCount = 1; }},
        {"spot point and directional with specular", [](StateCacheGLES20& s) {
             // Three lights but only two types are set: the third keeps the default type, as does
             // the single light of the case before.
             s.lightingOn = 1; s.lightCount = 3; s.lightTypes[0] = 0; s.lightTypes[1] = 2;
             s.separateSpecular = 1;
         }},
        {"colour material emission", [](StateCacheGLES20& s) { s.lightingOn = 1; s.lightCount = 1; s.colorMaterial = 1; }},
        {"colour material ambient and diffuse", [](StateCacheGLES20& s) {
             s.lightingOn = 1; s.lightCount = 5; s.lightTypes[2] = 2; s.colorMaterial = 2;
         }},
        {"points", [](StateCacheGLES20& s) { s.topology = 5; }},
        {"cube reflection", [](StateCacheGLES20& s) { AddUnit(s, kModulate, kModulate, 4, 4); }},
        {"cube normal", [](StateCacheGLES20& s) { AddUnit(s, kModulate, kModulate, 5, 4); }},
        {"cube with identity", [](StateCacheGLES20& s) { AddUnit(s, kModulate, kModulate, 0, 4); }},
        {"eight units", [](StateCacheGLES20& s) {
             // Units 0, 2, 4 and 6 pass true as the last argument and the odd ones false, so both
             // variants occur within one program.
             for (int i = 0; i < 8; ++i)
                 AddUnit(s, kModulate, Combiner(0, 1, 1, 0, 0), 0, 2, i % 2 == 0);
         }},
        {"projected unit", [](StateCacheGLES20& s) {
             // AddUnit has to come first: it appends the unit whose projected flag is then set.
             // Index 0 is right because the count starts at zero.
             AddUnit(s, kModulate, kModulate, 0, 2, false);
             s.textureUnits[0].projected = 1;
         }},
    };
    // The loop variable is captured by value because the lambda runs long after the loop has
    // ended; a reference would dangle. The alpha function and the combiner word are captured by
    // value for the same reason.
    for (int texGen = 0; texGen <= 3; ++texGen)
        cases.push_back({"tex-gen", [texGen](StateCacheGLES20& s) { AddUnit(s, kModulate, kModulate, texGen); }});
    // The fog mode goes into the third member, so the lambda has nothing to capture.
    for (int fog = 1; fog <= 3; ++fog)
        cases.push_back({"fog", [](StateCacheGLES20& s) { AddUnit(s, kModulate, kModulate); }, fog});
    for (int function = 1; function <= 8; ++function)
        cases.push_back({"alpha test", [function](StateCacheGLES20& s) { s.alphaFunction = static_cast<uint8_t>(function); }});
    const uint32_t combiners[] = {
        Combiner(0, 1, 0, 0, 0), Combiner(1, 1, 2, 3, 1), Combiner(2, 2, 0, 1, 3), Combiner(3, 1, 0, 0, 0),
        Combiner(4, 3, 0, 1, 0), Combiner(6, 1, 0, 0, 0), Combiner(7, 1, 0, 2, 0), Combiner3(0, 1, 0, 2, 0),
        Combiner3(1, 1, 0, 3, 1), Combiner3(3, 1, 2, 1, 0),
    };
    // Each word is tried behind a plain first unit, once for both combiner arguments of a unit and
    // once for the first argument only, with kModulate as the second.
    for (uint32_t word : combiners)
        cases.push_back({"combiner", [word](StateCacheGLES20& s) {
                             AddUnit(s, kModulate, kModulate);
                             AddUnit(s, word, word);
                             AddUnit(s, word, kModulate);
                         }});
    return cases;
}

// Every key of the table compiles and links at the given GLSL version.
void ExpectAllKeysLink(int glslVersion, LogCapture& log)
{
    // The caches and current are shared by all the cases, as they would be over a run of draws.
    // current does not start at 0, which in OpenGL means that no program is bound.
    FixedFunctionCachesGLES caches;
    uint32_t current = 0xFFFFFFFF;
    for (const KeyCase& c : KeyCases())
    {
        StateCacheGLES20 state;
        // AddUnit appends at this count, so it must be zero for a case's first unit to land at
        // index 0.
        state.activeTextureUnitCount = 0;
        c.setUp(state);
        FixedFunctionState key;
        BuildFixedFunctionStateGLES(state, c.fogMode, key);
        // Emptied for each key so that the error count and the printed text belong to this key
        // alone.
        log.Clear();
        FixedFunctionProgramGLES& program = FindOrCreateFixedFunctionProgramGLES(caches, key, glslVersion, current);
        EXPECT_NE(0u, program.GetProgram()) << c.label << "\n" << log.Text();
        EXPECT_EQ(0u, log.CountContaining("GLSL error")) << c.label << "\n" << log.Text();
    }
    ClearFixedFunctionCachesGLES(caches);
    // OpenGL keeps a deleted program alive while it is in use; unbinding lets the last one go. The
    // error check after it covers every key of the run.
    gGL->UseProgram(0);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
}

// Identity view and projection (the built-in store starts all zero).
void SetIdentityCamera(GfxDevice& device)
{
    // A default Matrix4x4f is the identity. With the store's zeros each position would become (0,
    // 0, 0, 0) and nothing would be drawn.
    device.GetBuiltinParamValues().SetMatrixParam(kShaderMatView, Matrix4x4f());
    device.GetBuiltinParamValues().SetMatrixParam(kShaderMatProjection, Matrix4x4f());
}

using DrawCallMesa = MesaProgramTest;
using DrawCallMesaGLES3 = MesaProgramTestGLES3;
} // namespace

TEST_F(DrawCallMesa, FixedFunctionKeysLinkAtVersion200)
{
    ExpectAllKeysLink(200, log);
}

// GLSL 3.00 needs an OpenGL ES 3.0 context, hence the other fixture.
TEST_F(DrawCallMesaGLES3, FixedFunctionKeysLinkAtVersion300)
{
    ExpectAllKeysLink(300, log);
}

TEST_F(DrawCallMesa, FixedFunctionColourDrawnAndReadBack)
{
    MakeTarget(4);
    RecordingGfxDevice device;
    SetIdentityCamera(device);
    StateCacheGLES20 state;
    FixedFunctionCachesGLES caches;
    // With no texture unit and no vertex colour bound, state.color alone decides the pixel.
    state.activeTextureUnitCount = 0;
    state.vertexColorBound = 0;
    state.color = {1.0f, 0.0f, 0.0f, 1.0f};
    ASSERT_TRUE(BeforeDrawCallGLES(device, state, caches, 200)) << log.Text();
    DrawFullScreenQuad();
    EXPECT_EQ((std::array<int, 4>{255, 0, 0, 255}), ReadPixel(1, 1));
    // The preparation clears the two low dirty bits once it has taken the matrices over. Later
    // steps that write worldMatrix directly must therefore raise bit 1 again, or the old matrix
    // would stay in use.
    EXPECT_EQ(0u, state.matrixDirty & 3);

    // A world matrix moving the quad right by a whole target: nothing left.
    gGL->Clear(GL_COLOR_BUFFER_BIT);
    // The quad spans -1 to 1 in x. Shifted by 2 it spans 1 to 3, outside the target, so the pixel
    // keeps the cleared value. The colour changes to blue as well, so a quad drawn in the wrong
    // place would show.
    state.worldMatrix.Get(0, 3) = 2.0f;
    state.matrixDirty |= 1;
    state.color = {0.0f, 0.0f, 1.0f, 1.0f};
    ASSERT_TRUE(BeforeDrawCallGLES(device, state, caches, 200));
    DrawFullScreenQuad();
    EXPECT_EQ((std::array<int, 4>{0, 0, 0, 0}), ReadPixel(1, 1));

    // Linear fog entirely towards the fog colour.
    gGL->Clear(GL_COLOR_BUFFER_BIT);
    // Back to the identity so that the quad covers the target again; state.color is still blue.
    state.worldMatrix = Matrix4x4f();
    state.matrixDirty |= 1;
    GfxFogParams fog;
    fog.mode = 1;
    fog.color = {0.0f, 1.0f, 0.0f, 1.0f};
    // The linear fog factor is (end - z) / (end - start) = (-5 - 0) / (-5 + 10) = -1, which clamps
    // to 0. Nothing of the blue is left and the pixel is pure green.
    fog.start = -10.0f;
    fog.end = -5.0f; // z = 0 lies beyond the end
    device.EnableFog(fog);
    ASSERT_TRUE(BeforeDrawCallGLES(device, state, caches, 200)) << log.Text();
    DrawFullScreenQuad();
    EXPECT_EQ((std::array<int, 4>{0, 255, 0, 255}), ReadPixel(2, 2));
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
    // Done while the fixture's context is still current, because the cached programs belong to it.
    ClearFixedFunctionCachesGLES(caches);
}

TEST_F(DrawCallMesa, GlslProgramDrawnWithItsValuesAndReadBack)
{
    MakeTarget(4);
    // One text carries both stages; the VERTEX and FRAGMENT macros select the part that each
    // compilation sees.
    const char* text = "#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
                       "void main() {\n    gl_Position = glstate_matrix_mvp * _glesVertex;\n}\n#endif\n"
                       "#ifdef FRAGMENT\nuniform lowp vec4 _Color;\nvoid main() {\n    gl_FragColor = _Color;\n}\n#endif\n";
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES program(text, output);
    ASSERT_TRUE(program.IsSupported()) << log.Text();
    output.params->MakeReady();

    RecordingGfxDevice device;
    SetIdentityCamera(device);
    StateCacheGLES20 state;
    FixedFunctionCachesGLES caches; // stays empty: a GLSL program draws
    state.activeProgram = &program;
    state.activeProgramParams = output.params;
    const float color[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    // The 16 bytes hold the one vec4, _Color. The matrix needs no room here because it is a
    // built-in whose value comes from the device.
    state.activeProgramValues.resize(16);
    std::memcpy(state.activeProgramValues.data(), color, 16);
    ASSERT_TRUE(BeforeDrawCallGLES(device, state, caches, 200));
    DrawFullScreenQuad();
    EXPECT_EQ((std::array<int, 4>{0, 255, 0, 255}), ReadPixel(3, 0));
    EXPECT_EQ(program.GetGLProgram(0), state.currentGLProgram);

    // A property override of the colour for the next draw only.
    MaterialPropertyRecord record;
    // The record names the property and its width, while the four floats are passed separately.
    record.name = FastPropertyName("_Color").index;
    record.columns = 4;
    const float overrideColor[4] = {1.0f, 1.0f, 0.0f, 1.0f};
    device.SetMaterialProperties(&record, 1, overrideColor, 4);
    // activeProgramValues still holds green, so a yellow pixel shows that the override wins. The
    // preparation also uses the override up, which is why the device's list must be empty
    // afterwards.
    ASSERT_TRUE(BeforeDrawCallGLES(device, state, caches, 200));
    DrawFullScreenQuad();
    EXPECT_EQ((std::array<int, 4>{255, 255, 0, 255}), ReadPixel(3, 0));
    EXPECT_TRUE(device.GetMaterialProperties().empty());
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
}

namespace
{
// count must be the full size of the uniform, 9 for a mat3 and 16 for a mat4, because OpenGL
// writes that many floats whatever the vector holds. For a name with no location the call raises
// an error and the values stay zero.
std::vector<float> UniformValues(GLuint program, const char* name, int count)
{
    std::vector<float> values(count);
    gGL->GetUniformfv(program, gGL->GetUniformLocation(program, name), values.data());
    return values;
}
} // namespace

TEST_F(DrawCallMesa, BuiltinMatricesFollowNormalizationAndTexGen)
{
    // Every matrix feeds into v, which the fragment stage outputs. A uniform that did not affect
    // the result could be dropped by the linker and would then have no location to read back.
    const char* text =
        "#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
        "uniform mat3 _glesNormalMatrix;\nuniform highp mat4 glstate_matrix_texture0;\n"
        "uniform highp mat4 glstate_matrix_texture1;\nuniform highp mat4 _World2Object;\nvarying vec4 v;\n"
        "void main() {\n    v = glstate_matrix_texture0[0] + glstate_matrix_texture1[0] + _World2Object[0]"
        " + vec4(_glesNormalMatrix[0], 1.0);\n    gl_Position = glstate_matrix_mvp * _glesVertex;\n}\n#endif\n"
        "#ifdef FRAGMENT\nvarying lowp vec4 v;\nvoid main() {\n    gl_FragColor = v;\n}\n#endif\n";
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES program(text, output);
    ASSERT_TRUE(program.IsSupported()) << log.Text();
    output.params->MakeReady();
    const GLuint glProgram = program.GetGLProgram(0);

    RecordingGfxDevice device;
    SetIdentityCamera(device);
    Matrix4x4f view;
    view.Get(0, 3) = 3.0f; // a translation: the normal matrix drops it
    // Replaces the identity view that SetIdentityCamera stored, so it has to come after that call.
    device.GetBuiltinParamValues().SetMatrixParam(kShaderMatView, view);
    // The fourth component is the scale used below: it halves the normal matrix and enters the
    // world-to-object inverse.
    device.GetBuiltinParamValues().SetScaleParam({0, 0, 0, 0.5f});
    StateCacheGLES20 state;
    FixedFunctionCachesGLES caches; // stays empty: a GLSL program draws
    state.normalizationMode = 1;
    state.worldMatrix.Get(0, 0) = 2.0f;
    state.activeProgram = &program;
    state.activeProgramParams = output.params;
    state.activeTextureUnitCount = 1;
    state.textureUnits[0].SetTexGen(kTexGenEyeLinear);
    state.textureUnits[0].matrix.Get(1, 1) = 4.0f;
    ASSERT_TRUE(BeforeDrawCallGLES(device, state, caches, 200));

    // Normal matrix: half the rotation part of world-view.
    const std::vector<float> normal = UniformValues(glProgram, "_glesNormalMatrix", 9);
    // World-view scales by (2, 1, 1), and half of that is (1, 0.5, 0.5). The view's translation by
    // 3 appears nowhere.
    EXPECT_EQ((std::vector<float>{1.0f, 0, 0, 0, 0.5f, 0, 0, 0, 0.5f}), normal);
    // Eye-linear tex-gen: the unit's matrix x world-view.
    const std::vector<float> texture0 = UniformValues(glProgram, "glstate_matrix_texture0", 16);
    // Values are in column order: 0 is the x scale, 5 the y scale and 12 the x translation.
    // World-view gives 2, the unit's matrix gives 4, and the translation stays 3 because the world
    // matrix is applied before the view; the other order would give 2 * 3 = 6.
    EXPECT_EQ(2.0f, texture0[0]);
    EXPECT_EQ(4.0f, texture0[5]);
    EXPECT_EQ(3.0f, texture0[12]);
    // Beyond the active units: the identity.
    EXPECT_EQ(Matrix4x4f().GetPtr()[5], UniformValues(glProgram, "glstate_matrix_texture1", 16)[5]);
    EXPECT_EQ(0.0f, UniformValues(glProgram, "glstate_matrix_texture1", 16)[12]);
    // World-to-object: the inverse of the scaled world matrix (x: 2 * 0.5).
    EXPECT_FLOAT_EQ(1.0f, UniformValues(glProgram, "_World2Object", 16)[0]);
    // The y axis has no world scale of its own, so its inverse is 1 / (1 * 0.5) = 2.
    EXPECT_FLOAT_EQ(2.0f, UniformValues(glProgram, "_World2Object", 16)[5]);

    log.Clear();
    // An unknown mode is reported once and the unit's matrix is replaced by the identity: element
    // 5 reads 1, although the unit's own matrix still holds 4 there.
    state.textureUnits[0].SetTexGen(9);
    BeforeDrawCallGLES(device, state, caches, 200);
    EXPECT_EQ(1u, log.CountContaining("Unknown TexGen mode 9"));
    EXPECT_EQ(1.0f, UniformValues(glProgram, "glstate_matrix_texture0", 16)[5]);
}

TEST(TextureCombinersPreparedGLES, StoresStagesAndFallsBackToFixedFunction)
{
    FakeGL fake;
    RecordingGfxDevice device;
    StateCacheGLES20 state;
    int dummyProgram = 0;
    // Only a non-null marker that shows the reset to nullptr. No program lies behind it, so it
    // must not be followed.
    state.activeProgram = reinterpret_cast<GpuProgram*>(&dummyProgram);
    // Starting on unit 3 makes the return to unit 0 visible as exactly one glActiveTexture call.
    state.activeTextureUnit = 3;
    state.positionTexGenMask = 0xFF;
    TextureCombinerStageGLES stages[2];
    stages[0].colorCombiner = 11;
    stages[0].alphaCombiner = 12;
    stages[1].colorCombiner = 21;
    stages[1].alphaCombiner = 22;
    PreparedTexture textures[2];
    textures[0].textureID = 5;
    // flags packs several values into one word: a small number in the low bits, the
    // identity-matrix bit, and the tex-gen mode from kTexGenShift upwards.
    textures[0].flags = 2 | PreparedTexture::kIdentityMatrix;
    textures[1].textureID = 6;
    textures[1].flags = 4 | (3 << PreparedTexture::kTexGenShift);
    const Vector4f colors[2] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    // No capability set-up runs in this test, so it supplies the unit limit itself; 8 leaves room
    // for both stages.
    GetGraphicsCaps().maxTexUnits = 8;
    SetTextureCombinersPreparedGLES(device, state, 2, stages, textures, colors);

    EXPECT_EQ(2, state.activeTextureUnitCount);
    EXPECT_EQ(nullptr, state.activeProgram);
    EXPECT_EQ(21u, state.textureUnits[1].colorCombiner);
    EXPECT_EQ(22u, state.textureUnits[1].alphaCombiner);
    // The third component of the second colour, {5, 6, 7, 8}, which shows that colours are matched
    // to units by index.
    EXPECT_EQ(7.0f, state.textureUnits[1].environmentColor.b);
    // Of the eight bits set beforehand only those of units 0 and 1 remain; bits of units beyond
    // the two stages are cleared.
    EXPECT_EQ(3u, state.positionTexGenMask);
    // Textures and their transforms go through the device, one call each per stage, while the
    // combiners are written straight into the state.
    EXPECT_EQ(2u, device.log.Count("SetTexture"));
    EXPECT_EQ(2u, device.log.Count("SetTextureTransform"));
    EXPECT_EQ(1, fake.CountCalls("glActiveTexture"));
    EXPECT_EQ(0, state.activeTextureUnit);
    // Already on unit 0: no call.
    SetTextureCombinersPreparedGLES(device, state, 2, stages, textures, colors);
    // The fake's count is a running total, so it is still 1 when the second call adds none.
    EXPECT_EQ(1, fake.CountCalls("glActiveTexture"));
}
