// A small seeded particle scene drawn through the built-in particle shaders
// by the OpenGL ES device on Mesa and compared with its reviewed reference
// image, once per OpenGL ES version: one system per render mode (billboard,
// stretched, horizontal, vertical, mesh), a depth-sorted system and a
// sheet-animated one, each simulated for the same frames from its seed.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESStartup.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Sprites/Testing/SpriteFixtures.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Particles/ColorModules.h"
#include "Runtime/Particles/ParticleQuadGeometry.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/UVModule.h"
#include "Runtime/Particles/Tests/ParticleSystemTestSupport.h"
#include "Runtime/Renderers/Sprites/Testing/ReferenceImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Display, viewport, capture and comparison all use this side, so changing it also calls for a new
// reference image.
constexpr int kSceneFrameSide = 64;

// Binary mode keeps the line endings as stored. A file that can't be opened yields an empty string
// and no error here, so the trouble can only show later, when NewMaterial hands the text to the
// shader.
std::string ReadParticleShaderText(const char* file)
{
    std::ifstream in(std::string(CONTENT_SHADERS_DIR) + "/" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// White with alpha falling from the centre, as the content's soft dot.
Texture2D* MakeSoftDotTexture()
{
    constexpr int side = 16;
    Texture2D* texture = NewSpriteTexture(side, side);
    std::vector<ColorRGBA32> pixels(side * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            // Pixel centres map to -1..1: x = 0 gives -0.9375, and x = 7 and 8 give -0.0625 and
            // 0.0625. No pixel sits on the centre itself, so the highest alpha is 1 - 0.088 =
            // 0.912, stored as 232.
            const float u = (x + 0.5f) / side * 2 - 1, v = (y + 0.5f) / side * 2 - 1;
            // Corner pixels lie 1.33 from the centre; without the clamp their negative alpha would
            // wrap round in the conversion to a byte.
            const float a = std::max(0.0f, 1.0f - std::sqrt(u * u + v * v));
            pixels[y * side + x] = ColorRGBA32{255, 255, 255, std::uint8_t(std::lround(a * 255))};
        }
    texture->SetPixels32(0, pixels.data(), side * side);
    texture->Apply(false, false);
    return texture;
}

// A 4 x 4 sheet of opaque tiles, each its own colour, so the frame a
// particle shows can be read from its colour.
Texture2D* MakeColourSheetTexture()
{
    constexpr int tile = 4, side = 16;
    Texture2D* texture = NewSpriteTexture(side, side);
    std::vector<ColorRGBA32> pixels(side * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            // Tiles count along x first: pixel (5, 9) is in tile 2 * 4 + 1 = 9 and gets (144, 111,
            // 255). The highest index, 15, gives 240, so the products fit a byte.
            const int index = (y / tile) * 4 + x / tile;
            pixels[y * side + x] = ColorRGBA32{std::uint8_t(index * 16), std::uint8_t(255 - index * 16),
                                               std::uint8_t(index % 2 ? 255 : 64), 255};
        }
    texture->SetPixels32(0, pixels.data(), side * side);
    texture->Apply(false, false);
    return texture;
}

// Holds the whole run for one OpenGL ES version: SetUp makes a device, ExpectMatchesReference
// builds, draws and compares, and TearDown takes everything down in dependency order. What the
// helpers create goes into the vectors below, so cleanup doesn't depend on how far a test got.
class ParticleSceneFrameBase : public ParticleSystemTest
{
protected:
    explicit ParticleSceneFrameBase(int api) : m_Api(api) {}
    void SetUp() override
    {
        ParticleSystemTest::SetUp();
        // Copied before a device exists and put back in TearDown, so capabilities changed for this
        // device don't reach later tests.
        savedCaps = GetGraphicsCaps();
        InstallGfxDeviceGLES();
        // The API and the display size are chosen before the device is created. Both versions use
        // the same device class; this selection alone tells them apart.
        SetSelectedRenderingAPI(m_Api);
        SetMainDisplayRenderingSize(kSceneFrameSide, kSceneFrameSide);
        device = static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20());
        // A fatal failure in SetUp skips the test body but not TearDown, which is why TearDown
        // checks the device for null.
        ASSERT_TRUE(device) << log.Text();
        SetGfxDevice(device);
    }
    void TearDown() override
    {
        // The render manager must let go of the camera before the loop below destroys the object
        // that carries it.
        GetRenderManager().SetCurrentCamera(nullptr);
        // Scene objects go first, since their renderers refer to the meshes and materials
        // destroyed after them. Their components go with them, so the pointers in `renderers` must
        // not be used from here on.
        for (Ruvov::GameObject* gameObject : objects)
            DestroyObjectHighLevel(gameObject);
        for (Mesh* mesh : meshes)
        {
            mesh->MainThreadCleanup();
            DestroyObjectHighLevel(mesh);
        }
        for (Object* asset : assets)
            DestroySingleObject(asset);
        // The device is withdrawn and deleted only after the meshes, textures and materials are
        // gone, so that it is still there while they are destroyed. The display it drew to is shut
        // down after it.
        SetGfxDevice(nullptr);
        if (device != nullptr)
        {
            DeleteWithLabel(device, kMemGfxDevice);
        }
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
        // GetGraphicsCaps returns a reference, so this assignment writes the saved values over the
        // global ones.
        GetGraphicsCaps() = savedCaps;
        ParticleSystemTest::TearDown();
    }

    // Each call makes a shader of its own, even for a file used before. Shader and material are
    // listed in `assets` as soon as they exist, so TearDown destroys them even when the shader
    // text is refused; that failure is recorded with the log and the function still returns a
    // material.
    Ruvov::Material* NewMaterial(const char* shaderFile, Texture2D* texture)
    {
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        assets.push_back(shader);
        EXPECT_TRUE(shader->SetScriptText(EngineString(ReadParticleShaderText(shaderFile).c_str()), false)) << log.Text();
        Ruvov::Material* material = Ruvov::Material::CreateWithShader(shader, 0);
        assets.push_back(material);
        material->SetTexture(FastPropertyName("_MainTex"), texture);
        return material;
    }

    // A seeded system at the position: a burst of `count` particles of the
    // size given from a small sphere, still unless `speed` is given.
    ParticleSystemRenderer* AddSystem(Vector3f position, int renderMode, int count, float size, float speed = 0)
    {
        ParticleSystem* system = MakeSystem("Effect", position);
        objects.push_back(system->GetGameObjectPtr());
        // The object was just added, so the first system gets 4322 and the seventh 4328. Adding,
        // removing or reordering systems in BuildScene shifts the seeds after that point and with
        // them the image.
        system->GetSettings().randomSeed = 4321 + std::uint32_t(objects.size());
        InitialModule& initial = system->GetInitialModule();
        initial.GetStartSize().SetScalar(size);
        initial.GetStartSpeed().SetScalar(speed);
        initial.GetStartLifetime().SetScalar(10);
        initial.GetStartRotation().SetScalar(0.5f);
        MinMaxGradient& color = initial.GetStartColor();
        color.minMaxState = kMinMaxGradientRandomBetweenColors;
        color.minColor = ColorRGBA32{255, 96, 32, 255};
        color.maxColor = ColorRGBA32{64, 160, 255, 255};
        system->GetShapeModule().SetEnabled(true);
        system->GetShapeModule().SetType(ShapeModule::kSphereVolume);
        system->GetShapeModule().SetRadius(0.6f);
        system->GetEmissionModule().SetBurstCount(1);
        system->GetEmissionModule().SetBurst(0, 0, std::uint16_t(count));
        // Runs after the modules are filled in. What callers change on the returned renderer or
        // its system comes later, but still before BuildScene calls Play.
        system->AwakeFromLoad(kDefaultAwakeFromLoad);
        // The result is used without a check, so MakeSystem must give its object a
        // ParticleSystemRenderer.
        ParticleSystemRenderer* renderer = system->GetGameObjectPtr()->QueryComponent<ParticleSystemRenderer>();
        renderer->SetRenderMode(renderMode);
        renderer->SetMaxParticleSize(1.0f);
        renderers.push_back(renderer);
        return renderer;
    }

    Mesh* NewDiamondMesh()
    {
        Mesh* mesh = CreateMeshFromCode();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // Bottom, right, top, left: a diamond one unit across in the xy plane.
        const Vector3f corners[] = {{0, -0.5f, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {-0.5f, 0, 0}};
        mesh->SetVertices(corners, 4);
        // Coordinates near the dot's centre, so the diamond is opaque enough to see.
        const Vector2f uv[] = {{0.5f, 0.3f}, {0.7f, 0.5f}, {0.5f, 0.7f}, {0.3f, 0.5f}};
        // Each corner lies 0.2 from the texture centre, 0.4 on the dot's -1..1 scale, so alpha is
        // about 0.6 there and rises towards the middle.
        mesh->SetUv(0, uv, 4);
        // Two triangles sharing the edge from bottom to top, wound the same way so that both face
        // the same side.
        const std::uint32_t triangles[] = {0, 2, 1, 0, 3, 2};
        EXPECT_TRUE(mesh->SetTriangles(triangles, 6, 0, 0));
        // Kept apart from `assets` because TearDown calls MainThreadCleanup on meshes before
        // destroying them.
        meshes.push_back(mesh);
        return mesh;
    }

    // Seven systems over a 3 x 3 grid 10 units ahead of a camera raised
    // and looking down, so flat quads show.
    void BuildScene()
    {
        Texture2D* dot = MakeSoftDotTexture();
        Texture2D* sheet = MakeColourSheetTexture();
        assets.push_back(dot);
        assets.push_back(sheet);
        Ruvov::Material* blended = NewMaterial("Particles-AlphaBlended.shader", dot);
        Ruvov::Material* additive = NewMaterial("Particles-Additive.shader", dot);
        Ruvov::Material* sheetMaterial = NewMaterial("Particles-AlphaBlended.shader", sheet);

        AddSystem({-3.5f, 4, 10}, kParticleBillboard, 6, 1.2f)->SetMaterial(blended, 0);

        // The speed of 1.5 matters: a stretched particle at rest has no length and would not be
        // seen.
        ParticleSystemRenderer* stretched = AddSystem({0, 4, 10}, kParticleStretched, 4, 0.6f, 1.5f);
        stretched->SetLengthScale(3);
        stretched->SetMaterial(additive, 0);

        AddSystem({3.5f, 4, 10}, kParticleHorizontal, 5, 1.5f)->SetMaterial(blended, 0);
        AddSystem({-3.5f, 1, 10}, kParticleVertical, 5, 1.5f)->SetMaterial(blended, 0);

        ParticleSystemRenderer* meshes = AddSystem({0, 1, 10}, kParticleMesh, 5, 1.0f);
        meshes->SetMesh(0, PPtr<Mesh>(NewDiamondMesh()));
        // Called once the mesh is assigned, so the cache is built from the diamond.
        meshes->RebuildMeshCache();
        meshes->SetMaterial(blended, 0);

        // Many overlapping half-transparent dots: drawn farthest first.
        ParticleSystemRenderer* sorted = AddSystem({3.5f, 1, 10}, kParticleBillboard, 12, 1.5f);
        sorted->SetSortMode(kParticleSortByDepth);
        sorted->SetMaterial(blended, 0);

        // Particles born over a second show frames of their own age.
        ParticleSystemRenderer* animated = AddSystem({0, -2, 10}, kParticleBillboard, 1, 1.2f);
        ParticleSystem* system = animated->GetGameObjectPtr()->QueryComponent<ParticleSystem>();
        // At 8 a second and 1.2 seconds each, about 8 * 1.2 = 9.6 emitted particles are alive at
        // once, spread evenly in age, so several tiles of the sheet show together.
        system->GetEmissionModule().GetRate().SetScalar(8);
        system->GetInitialModule().GetStartLifetime().SetScalar(1.2f);
        system->GetUVModule().SetEnabled(true);
        system->GetUVModule().SetSheet(4, 4, 0, 0, 1, false);
        AnimationCurve ramp;
        Keyframe start(0, 0), end(1, 1);
        // Slopes equal to the rise between the keys make the curve a straight line, so a particle
        // half way through its life shows frame 0.5, tile 8 of 16.
        start.inSlope = start.outSlope = end.inSlope = end.outSlope = 1;
        ramp.AddKey(start);
        ramp.AddKey(end);
        system->GetUVModule().GetFrameOverTime().GetMaxCurve() = ramp;
        system->GetUVModule().GetFrameOverTime().SetScalar(1);
        system->GetUVModule().GetFrameOverTime().SetState(kMinMaxCurve);
        animated->SetMaterial(sheetMaterial, 0);

        // Play comes only after all seven systems are set up, so each goes through the same 50
        // frames. The reference image depends on that number and on the time step that Frame uses.
        for (ParticleSystemRenderer* renderer : renderers)
            renderer->GetGameObjectPtr()->QueryComponent<ParticleSystem>()->Play();
        for (int frame = 0; frame < 50; ++frame)
            Frame();
    }

    // Draws one frame and reads it back into `pixels`. The ASSERTs return only from this function,
    // so the caller has to check for a fatal failure before using the result.
    void DrawScene()
    {
        GetRenderManager().SetWindowRect(Rectf{0, 0, float(kSceneFrameSide), float(kSceneFrameSide)});
        Ruvov::GameObject* cameraObject = CreateGameObject("camera", {"Transform", "Camera"});
        objects.push_back(cameraObject);
        cameraObject->GetTransform()->SetPosition(Vector3f(0, 8, 0));
        // 0.6 radians is about 34 degrees. From a height of 8 the view centre meets z = 10 at 8 -
        // 10 * tan(0.6) = 1.2, close to the middle row of systems at y = 1.
        cameraObject->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), 0.6f));
        Camera* camera = cameraObject->QueryComponent<Camera>();
        GetRenderManager().SetCurrentCamera(camera);

        device->BeginFrame();
        device->SetViewport(0, 0, kSceneFrameSide, kSceneFrameSide);
        device->Clear(kGfxClearColor | kGfxClearDepth, {0.1f, 0.1f, 0.15f, 1}, 1, 0);
        device->SetProjectionMatrix(camera->GetProjectionMatrix());
        for (ParticleSystemRenderer* renderer : renderers)
        {
            // Set again for each renderer, so a view matrix changed during one Render doesn't
            // carry over to the next.
            device->SetViewMatrix(camera->GetWorldToCameraMatrix());
            auto* material = static_cast<Ruvov::Material*>(renderer->GetMaterial(0));
            // The pass is bound before Render, which needs the channels it returns to know what
            // vertex data the shader reads.
            const ChannelAssigns* channels = material->SetPass(0);
            ASSERT_NE(channels, nullptr) << log.Text();
            renderer->Render(0, *channels);
        }
        // 64 * 64 pixels of four bytes, 16384 in all; the buffer must have its full size before
        // the capture writes into it.
        pixels.resize(std::size_t(kSceneFrameSide) * kSceneFrameSide * 4);
        // Read back before EndFrame, while the finished picture is still the current frame.
        ASSERT_TRUE(device->CaptureScreenshot(0, 0, kSceneFrameSide, kSceneFrameSide, pixels.data()));
        device->EndFrame();
        // OpenGL keeps an error flag until it is asked for, so one query at the end covers the
        // calls of the whole frame.
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
    }

    void ExpectMatchesReference()
    {
        BuildScene();
        DrawScene();
        // Without this return a failed draw would go on to compare an empty or partial picture.
        if (HasFatalFailure())
            return;
        // Tells a system that emitted nothing apart from one that was drawn wrongly, which the
        // image comparison alone would not.
        for (ParticleSystemRenderer* renderer : renderers)
            EXPECT_GT(renderer->GetGameObjectPtr()->QueryComponent<ParticleSystem>()->GetParticleCount(), 0u);
        // Both fixtures pass the same image name, so OpenGL ES 2 and 3 are held to one reference.
        EXPECT_TRUE(MatchesReferenceImage(PARTICLE_REFERENCE_DIR, PARTICLE_OUTPUT_DIR, "particle-scene", pixels,
                                          kSceneFrameSide, kSceneFrameSide));
    }

    // A member, so capture starts with the fixture's construction, before SetUp creates the
    // device, and its text can go into the failure messages.
    LogCapture log;
    GfxDeviceGLES20* device = nullptr;
    GraphicsCaps savedCaps;
    std::vector<Ruvov::GameObject*> objects;
    std::vector<Object*> assets;
    std::vector<Mesh*> meshes;
    // Not owned: these are components of the entries in `objects`, kept in the order they are
    // drawn.
    std::vector<ParticleSystemRenderer*> renderers;
    std::vector<std::uint8_t> pixels;

private:
    int m_Api;
};

// TEST_F needs a fixture that can be built without arguments, so each version has a small class
// that passes its API to the base.
class ParticleSceneFrame : public ParticleSceneFrameBase
{
protected:
    ParticleSceneFrame() : ParticleSceneFrameBase(kRenderingAPIGLES2) {}
};
class ParticleSceneFrameGLES3 : public ParticleSceneFrameBase
{
protected:
    ParticleSceneFrameGLES3() : ParticleSceneFrameBase(kRenderingAPIGLES3) {}
};
} // namespace

TEST_F(ParticleSceneFrame, SevenSystemsMatchTheReference) { ExpectMatchesReference(); }
TEST_F(ParticleSceneFrameGLES3, SevenSystemsMatchTheReference) { ExpectMatchesReference(); }
