// Legacy particles drawn by the OpenGL ES device on Mesa and read back, once
// per OpenGL ES version, against reviewed reference frames: one emitter per
// render mode and one with a texture sheet. A test shader shows each
// fragment's texture coordinate as red and green, times the particle colour,
// so the corners' coordinates are visible as well as the quads.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESStartup.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/Legacy/Tests/LegacyParticleTestSupport.h"
#include "Runtime/Renderers/Sprites/Testing/ReferenceImage.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <string>
#include <vector>

namespace
{
// Draws hand-placed particles with a real OpenGL ES device into a 32 by 32 frame and compares the
// pixels with stored images. LegacyParticleMesaBase brings up the device, shader, material,
// emitter and renderer; each Expect method places particles, sets a render mode and ends in
// DrawAndCompare. Two small fixtures choose the OpenGL ES version, and both run the same scenes
// against the same reference names. Setup order matters: the device comes before what is built on
// it and goes away after it.
constexpr int kLegacyMesaSize = 32;

// Depth testing and depth writes are off, so overlaps show the drawing order. The constant 0.25 in
// blue keeps a quad visible against the black background even where both coordinates are 0. The
// bodies for the two versions are alike, which lets them share reference images. A single GLSL
// text holds both stages under "vp", so the "fp" programs carry a header alone.
const char* const kUVColorShader = R"(Shader "Test/LegacyParticleUV" {
SubShader {
 Pass {
  Cull Off ZWrite Off ZTest Always
Program "vp" {
SubProgram "gles " {
Bind "vertex" Vertex
Bind "color" Color
Bind "texcoord" TexCoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying lowp vec4 tint;
varying mediump vec2 uv;
void main() {
  tint = _glesColor;
  uv = _glesMultiTexCoord0.xy;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
varying lowp vec4 tint;
varying mediump vec2 uv;
void main() {
  gl_FragColor = vec4(uv.x, uv.y, 0.25, 1.0) * tint;
}
#endif"
}
SubProgram "gles3 " {
Bind "vertex" Vertex
Bind "color" Color
Bind "texcoord" TexCoord0
"!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying lowp vec4 tint;
varying mediump vec2 uv;
void main() {
  tint = _glesColor;
  uv = _glesMultiTexCoord0.xy;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
varying lowp vec4 tint;
varying mediump vec2 uv;
void main() {
  gl_FragColor = vec4(uv.x, uv.y, 0.25, 1.0) * tint;
}
#endif"
}
}
Program "fp" {
SubProgram "gles " {
"!!GLES"
}
SubProgram "gles3 " {
"!!GLES3"
}
}
 }
}
Fallback Off
})";

// Holds the whole scene for both versions; the constructor flag alone decides which device SetUp
// creates.
class LegacyParticleMesaBase : public LegacyParticleTest
{
protected:
    explicit LegacyParticleMesaBase(bool es3) : m_ES3(es3) {}
    void SetUp() override
    {
        LegacyParticleTest::SetUp();
        // Saved before a device exists, since creating one changes the global caps. TearDown puts
        // them back, so later tests see the earlier values.
        savedCaps = GetGraphicsCaps();
        InstallGfxDeviceGLES();
        // The API and the display size have to be chosen before the device is created below.
        SetSelectedRenderingAPI(m_ES3 ? kRenderingAPIGLES3 : kRenderingAPIGLES2);
        SetMainDisplayRenderingSize(kLegacyMesaSize, kLegacyMesaSize);
        device = static_cast<GfxDeviceGLES20*>(m_ES3 ? CreateGfxDeviceGLES30() : CreateGfxDeviceGLES20());
        ASSERT_TRUE(device) << log.Text();
        SetGfxDevice(device);
        ZudadoDor::StartUp();
        shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        ASSERT_TRUE(shader->SetScriptText(EngineString(kUVColorShader), false)) << log.Text();
        material = Ruvov::Material::CreateWithShader(shader, 0);

        emitter = MakeEmitter<EllipsoidParticleEmitter>({0, 0, 0}, "Sparks");
        // Emission is off, so the frame holds nothing but the particles from Place.
        emitter->GetSettings().emit = false;
        renderer = Add<ParticleRenderer>(*emitter->GetGameObjectPtr());
        renderer->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    void TearDown() override
    {
        // The camera is unset before its object is destroyed, so the render manager does not keep
        // a pointer to it. The material goes before the shader it was created with, and both go
        // before the device.
        GetRenderManager().SetCurrentCamera(nullptr);
        DestroyObjectHighLevel(emitter->GetGameObjectPtr());
        // Null unless the test reached DrawAndCompare, which creates the camera.
        if (cameraObject != nullptr)
            DestroyObjectHighLevel(cameraObject);
        if (material != nullptr)
            DestroySingleObject(material);
        if (shader != nullptr)
            DestroySingleObject(shader);
        ZudadoDor::ShutDown();
        // The global device is cleared before the deletion, so it does not point at freed memory.
        SetGfxDevice(nullptr);
        if (device != nullptr)
        {
            DeleteWithLabel(device, kMemGfxDevice);
        }
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
        GetGraphicsCaps() = savedCaps;
        LegacyParticleTest::TearDown();
    }

    // Energy and start energy are both 1, so the particle is at the start of its life. Use the
    // reference at once; a later Place may move the array.
    Particle& Place(Vector3f position, float size, ColorRGBA32 color = {255, 255, 255, 255})
    {
        Particle p;
        p.position = position;
        p.size = size;
        p.energy = p.startEnergy = 1;
        p.color = color;
        emitter->GetParticles().push_back(p);
        return emitter->GetParticles().back();
    }

    // Draws the emitter's particles through a camera at the origin looking
    // along +z (turned by `cameraRotation`) and compares the frame.
    void DrawAndCompare(const std::string& name, Quaternionf cameraRotation = Quaternionf::identity())
    {
        GetRenderManager().SetWindowRect(Rectf{0, 0, float(kLegacyMesaSize), float(kLegacyMesaSize)});
        // One call per test: cameraObject keeps a single camera, and TearDown destroys just that
        // one.
        cameraObject = CreateGameObject("Camera", {"Transform", "Camera"});
        cameraObject->GetTransform()->SetRotation(cameraRotation);
        Camera* camera = cameraObject->QueryComponent<Camera>();
        GetRenderManager().SetCurrentCamera(camera);

        device->BeginFrame();
        device->SetViewport(0, 0, kLegacyMesaSize, kLegacyMesaSize);
        device->Clear(kGfxClearColor | kGfxClearDepth, {0, 0, 0, 1}, 1, 0);
        device->SetProjectionMatrix(camera->GetProjectionMatrix());
        device->SetViewMatrix(camera->GetWorldToCameraMatrix());
        // Render may change the device's view matrix while drawing. The copy allows an exact check
        // afterwards that all 16 values are back, so whatever is drawn next gets the right view.
        const Matrix4x4f view = device->GetViewMatrix();
        // SetPass makes the shader current and returns the vertex channels it reads, which Render
        // needs for its vertices.
        const ChannelAssigns* channels = material->SetPass(0);
        ASSERT_NE(channels, nullptr) << log.Text();
        renderer->Render(0, *channels);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(device->GetViewMatrix().m_Data[i], view.m_Data[i]) << "the view matrix is restored";
        std::vector<uint8_t> pixels(kLegacyMesaSize * kLegacyMesaSize * 4);
        // The pixels are read before EndFrame, while the frame is still the current one.
        ASSERT_TRUE(device->CaptureScreenshot(0, 0, kLegacyMesaSize, kLegacyMesaSize, pixels.data()));
        device->EndFrame();
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
        // Both versions compare with the same reference folder but write their output to folders
        // of their own, so one run does not overwrite the other's images.
        EXPECT_TRUE(MatchesReferenceImage(LEGACY_PARTICLE_REFERENCE_DIR,
                                          std::string(LEGACY_PARTICLE_OUTPUT_DIR) + (m_ES3 ? "/gles3" : "/gles2"),
                                          name, pixels, kLegacyMesaSize, kLegacyMesaSize));
    }
    void SetMode(std::int32_t mode) { renderer->GetSettings().stretchParticles = mode; }

    // Three particles 5 units ahead, the middle one turned an eighth (from
    // it on the rotated form draws).
    void ExpectBillboards()
    {
        Place({-1.5f, 0, 5}, 1, {255, 255, 255, 255});
        Place({0, 0, 5}, 1.5f, {255, 128, 255, 255}).rotation = 0.7853982f;
        Place({1.5f, 0.5f, 5}, 0.75f, {128, 255, 255, 255});
        DrawAndCompare("Legacy_billboards");
    }
    // Overlapping particles, the nearest first in the array: drawn without
    // a depth test, the nearest ends on top only once sorted.
    void ExpectSorted()
    {
        // The sizes grow with the distance, 1.2 at 4, 2 at 6 and 3 at 8, so the three quads look
        // about equally large and the overlap depends on order rather than size.
        Place({0, 0, 4}, 1.2f, {255, 0, 0, 255});
        Place({0.8f, 0.4f, 6}, 2, {0, 255, 0, 255});
        Place({-1.2f, -0.6f, 8}, 3, {0, 0, 255, 255});
        SetMode(kLegacySortedBillboard);
        DrawAndCompare("Legacy_sorted");
        // Sorting works on the emitter's own array. The particle placed last, at z = 8, has moved
        // to index 0.
        EXPECT_EQ(emitter->GetParticles()[0].position.z, 8.0f) << "the emitter keeps the sorted order";
    }
    // Moving right, right and up, and at rest.
    void ExpectStretched(std::int32_t mode, const std::string& name)
    {
        Place({-1.5f, -1, 5}, 0.5f).velocity = {1, 0, 0};
        Place({0, 0, 5}, 0.5f).velocity = {2, 1, 0};
        // A particle at rest has no direction to stretch along, so this one covers a velocity of
        // length zero.
        Place({1, 1, 6}, 0.5f).velocity = {0, 0, 0};
        renderer->GetSettings().lengthScale = 2;
        renderer->GetSettings().velocityScale = 0.25f;
        SetMode(mode);
        DrawAndCompare(name);
    }
    // Flat quads ahead of a camera that looks down an eighth of a turn, the
    // second one turned.
    void ExpectPlanes(std::int32_t mode, const std::string& name)
    {
        // The camera looks along (0, -0.707, 0.707), and a point 3 below and 3 ahead lies on that
        // line. Both quads therefore sit at mid-height in the frame, one on each side.
        Place({-1, -3, 3}, 1.5f).rotation = 0;
        Place({1, -3, 3}, 1.5f).rotation = 0.5f;
        SetMode(mode);
        DrawAndCompare(name, AxisAngleToQuaternion({1, 0, 0}, 0.7853982f));
    }
    // A 2 x 2 sheet run once over a life: four particles at four stages.
    void ExpectSheet()
    {
        renderer->GetSettings().uvAnimation = UVAnimation{2, 2, 1};
        // The tile rectangles are built from the settings, so they have to be rebuilt after
        // uvAnimation changes.
        renderer->BuildUVRects();
        // With four tiles in one cycle, a tile lasts a quarter of a life. The remaining energies
        // 1, 0.7, 0.45 and 0.2 fall into four different quarters, so each particle shows another
        // tile.
        const float energies[] = {1, 0.7f, 0.45f, 0.2f};
        for (int i = 0; i < 4; ++i)
            Place({-1.8f + 1.2f * float(i), 0, 5}, 1).energy = energies[i];
        DrawAndCompare("Legacy_sheet");
    }

    // Collects the engine's messages, which the assertions print when a device, shader or pass
    // fails.
    LogCapture log;
    GraphicsCaps savedCaps;
    GfxDeviceGLES20* device = nullptr;
    Shader* shader = nullptr;
    Ruvov::Material* material = nullptr;
    EllipsoidParticleEmitter* emitter = nullptr;
    ParticleRenderer* renderer = nullptr;
    Ruvov::GameObject* cameraObject = nullptr;

private:
    bool m_ES3;
};

// The test framework creates fixtures without arguments, so each version needs a class of its own
// to pass the flag.
class LegacyParticleRendererMesa : public LegacyParticleMesaBase
{
protected:
    LegacyParticleRendererMesa() : LegacyParticleMesaBase(false) {}
};

class LegacyParticleRendererMesaGLES3 : public LegacyParticleMesaBase
{
protected:
    LegacyParticleRendererMesaGLES3() : LegacyParticleMesaBase(true) {}
};

} // namespace

TEST_F(LegacyParticleRendererMesa, Billboards) { ExpectBillboards(); }
TEST_F(LegacyParticleRendererMesa, SortedBillboardsDrawTheFarthestFirst) { ExpectSorted(); }
TEST_F(LegacyParticleRendererMesa, StretchedForward) { ExpectStretched(kLegacyStretchedForward, "Legacy_stretched_forward"); }
TEST_F(LegacyParticleRendererMesa, Stretched) { ExpectStretched(kLegacyStretched, "Legacy_stretched"); }
TEST_F(LegacyParticleRendererMesa, HorizontalBillboards) { ExpectPlanes(kLegacyHorizontalBillboard, "Legacy_horizontal"); }
TEST_F(LegacyParticleRendererMesa, VerticalBillboards) { ExpectPlanes(kLegacyVerticalBillboard, "Legacy_vertical"); }
TEST_F(LegacyParticleRendererMesa, TextureSheetFollowsTheRemainingEnergy) { ExpectSheet(); }
// The same scenes as above on the OpenGL ES 3 device. The image names are the same on purpose, so
// both versions have to match one set of references.
TEST_F(LegacyParticleRendererMesaGLES3, Billboards) { ExpectBillboards(); }
TEST_F(LegacyParticleRendererMesaGLES3, SortedBillboardsDrawTheFarthestFirst) { ExpectSorted(); }
TEST_F(LegacyParticleRendererMesaGLES3, StretchedForward) { ExpectStretched(kLegacyStretchedForward, "Legacy_stretched_forward"); }
TEST_F(LegacyParticleRendererMesaGLES3, Stretched) { ExpectStretched(kLegacyStretched, "Legacy_stretched"); }
TEST_F(LegacyParticleRendererMesaGLES3, HorizontalBillboards) { ExpectPlanes(kLegacyHorizontalBillboard, "Legacy_horizontal"); }
TEST_F(LegacyParticleRendererMesaGLES3, VerticalBillboards) { ExpectPlanes(kLegacyVerticalBillboard, "Legacy_vertical"); }
TEST_F(LegacyParticleRendererMesaGLES3, TextureSheetFollowsTheRemainingEnergy) { ExpectSheet(); }
