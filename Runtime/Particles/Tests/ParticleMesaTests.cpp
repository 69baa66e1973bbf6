// Particles drawn by the OpenGL ES device on Mesa and read back, once per
// OpenGL ES version: systems emit one particle 5 units ahead of a camera in
// the real frame, and their renderers draw it as a billboard, a stretched
// quad along its motion, flat or upright quads seen from above, a mesh, or
// tinted by the colour module.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Particles/ColorModules.h"
#include "Runtime/Particles/ParticleQuadGeometry.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/Tests/ParticleSystemTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Side of the square display, viewport and read-back, in pixels. The pixel positions and counts
// expected below are worked out for 16.
constexpr int kParticleMesaSize = 16;

// Holds the device set-up and the test bodies, so both OpenGL ES versions run the same checks. A
// body calls EmitOne once, then sets the render mode and calls Draw as often as it needs, reading
// pixels after each Draw.
class ParticleMesaBase : public ParticleSystemTest
{
protected:
    explicit ParticleMesaBase(int api) : m_Api(api) {}
    void SetUp() override
    {
        // The caps are saved before a device exists, and the API and display size are chosen
        // before it is created. If creation fails, the captured log is printed with the failure.
        ParticleSystemTest::SetUp();
        savedCaps = GetGraphicsCaps();
        SetSelectedRenderingAPI(m_Api);
        SetMainDisplayRenderingSize(kParticleMesaSize, kParticleMesaSize);
        device = static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20());
        ASSERT_TRUE(device) << log.Text();
        SetGfxDevice(device);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse. The current camera is cleared before its object is destroyed,
        // objects go while the device is still set, and the global device pointer is cleared
        // before the device is deleted.
        GetRenderManager().SetCurrentCamera(nullptr);
        for (Ruvov::GameObject* gameObject : objects)
            DestroyObjectHighLevel(gameObject);
        SetGfxDevice(nullptr);
        // GoogleTest runs TearDown even when an assertion in SetUp failed, so the device may be
        // null here.
        if (device != nullptr)
        {
            DeleteWithLabel(device, kMemGfxDevice);
        }
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
        GetGraphicsCaps() = savedCaps;
        ParticleSystemTest::TearDown();
    }

    // A system 5 units ahead that emits one red particle of the size given,
    // at the speed given along world x, and has run one frame.
    ParticleSystemRenderer* EmitOne(float size, float speed)
    {
        ParticleSystem* system = MakeSystem("Effect", {0, 0, 5});
        objects.push_back(system->GetGameObjectPtr());
        // The emitter's forward axis turned onto world x.
        system->GetGameObjectPtr()->GetTransform()->SetRotation(
            AxisAngleToQuaternion(Vector3f(0, 1, 0), 1.5707963f));
        system->GetInitialModule().GetStartSize().SetScalar(size);
        // Speed acts along the emitter's forward axis, which the quarter turn about y has moved
        // from +z to +x.
        system->GetInitialModule().GetStartSpeed().SetScalar(speed);
        system->GetInitialModule().GetStartLifetime().SetScalar(10);
        // No spin angle, so quad edges stay parallel to the pixel rows and columns that are
        // checked.
        system->GetInitialModule().GetStartRotation().SetScalar(0);
        MinMaxGradient& color = system->GetInitialModule().GetStartColor();
        color.minMaxState = kMinMaxGradientColor;
        color.maxColor = ColorRGBA32{255, 0, 0, 255};
        // A single burst of one particle at time 0. Expectations read the particle at index 0 or
        // the only lit shape, so a second particle would spoil them.
        system->GetEmissionModule().SetBurstCount(1);
        system->GetEmissionModule().SetBurst(0, 0, 1);
        system->Play();
        Frame();
        EXPECT_EQ(system->GetParticleCount(), 1u);
        return system->GetGameObjectPtr()->QueryComponent<ParticleSystemRenderer>();
    }

    void Draw(ParticleSystemRenderer& renderer, Vector3f cameraPosition = {0, 0, 0},
              Quaternionf cameraRotation = Quaternionf::identity())
    {
        GetRenderManager().SetWindowRect(Rectf{0, 0, float(kParticleMesaSize), float(kParticleMesaSize)});
        // Each call adds a camera, and TearDown destroys them together with the systems.
        Ruvov::GameObject* cameraObject = CreateGameObject("camera", {"Transform", "Camera"});
        objects.push_back(cameraObject);
        cameraObject->GetTransform()->SetPosition(cameraPosition);
        cameraObject->GetTransform()->SetRotation(cameraRotation);
        Camera* camera = cameraObject->QueryComponent<Camera>();
        GetRenderManager().SetCurrentCamera(camera);

        device->BeginFrame();
        device->SetViewport(0, 0, kParticleMesaSize, kParticleMesaSize);
        // Black background: pixels nothing was drawn on read exactly 0 in red, which the checks
        // for unlit pixels rely on.
        device->Clear(kGfxClearColor | kGfxClearDepth, {0, 0, 0, 1}, 1, 0);
        // The matrices are handed over by hand because the renderer is called directly, not
        // through a camera's own rendering.
        device->SetProjectionMatrix(camera->GetProjectionMatrix());
        device->SetViewMatrix(camera->GetWorldToCameraMatrix());
        device->SetFFLighting(false, false, 0);
        ChannelAssigns vertexAndColor;
        vertexAndColor.Bind(0, 1);
        vertexAndColor.Bind(2, 2);
        renderer.Render(0, vertexAndColor);
        pixels.resize(kParticleMesaSize * kParticleMesaSize * 4);
        // Read back before EndFrame, while the frame just drawn is still open.
        ASSERT_TRUE(device->CaptureScreenshot(0, 0, kParticleMesaSize, kParticleMesaSize, pixels.data()));
        device->EndFrame();
        // OpenGL keeps an error until it is asked for, so one query here covers the calls of the
        // whole frame.
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
    }
    // Four bytes a pixel, red first: Pixel(8, 8) starts at byte (8 * 16 + 8) * 4 = 544. Needs an
    // earlier Draw, and the next Draw overwrites what it points to. Coordinates are not checked.
    const uint8_t* Pixel(int x, int y) const { return &pixels[(y * kParticleMesaSize + x) * 4]; }

    // 16 pixels span 2 * 5 * tan(30 degrees) = 5.77 units at the particle's
    // depth: 2.77 pixels a unit from the centre at 8.
    void ExpectBillboard()
    {
        ParticleSystemRenderer* renderer = EmitOne(2, 0);
        Draw(*renderer);
        EXPECT_GT(Pixel(8, 8)[0], 200) << "the particle's centre";
        EXPECT_EQ(Pixel(8, 8)[1], 0);
        // Two units are 5.5 pixels, so the quad runs from about 5.2 to 10.8 both ways. Pixel
        // centres 6.5 and 10.5 lie inside it, 2.5 and 13.5 outside.
        EXPECT_GT(Pixel(6, 10)[0], 200) << "inside the 2-unit quad";
        EXPECT_EQ(Pixel(2, 8)[0], 0) << "left of it";
        EXPECT_EQ(Pixel(8, 13)[0], 0) << "above or below it";
    }
    // Size 1 moving along x with length scale 2: a quad 2 units back along
    // the motion and 1 unit high, drawn where a billboard would not reach.
    void ExpectStretched()
    {
        ParticleSystemRenderer* renderer = EmitOne(1, 0.5f);
        renderer->SetRenderMode(kParticleStretched);
        Draw(*renderer);
        int litAlongMotion = 0;
        for (int x = 0; x < kParticleMesaSize; ++x)
            litAlongMotion += Pixel(x, 8)[0] > 200;
        // A span of 5.5 pixels covers at least 5 pixel centres wherever it starts.
        EXPECT_GE(litAlongMotion, 5) << "about 2 units = 5.5 pixels long";
        EXPECT_EQ(Pixel(8, 11)[0], 0) << "only 1 unit high";

        // The same particle again with no frame run in between, so only the mode differs. One unit
        // is 2.8 pixels, at most 3 lit.
        renderer->SetRenderMode(kParticleBillboard);
        Draw(*renderer);
        int litAsBillboard = 0;
        for (int x = 0; x < kParticleMesaSize; ++x)
            litAsBillboard += Pixel(x, 8)[0] > 200;
        EXPECT_LT(litAsBillboard, litAlongMotion);
    }
    void ExpectTinted()
    {
        ParticleSystemRenderer* renderer = EmitOne(2, 0);
        ParticleSystem* system = renderer->GetGameObjectPtr()->QueryComponent<ParticleSystem>();
        // Switched on after the particle was emitted and with no further frame, so the tint has to
        // be applied while drawing: 255 * 127 / 255 = 127.
        system->GetColorModule().SetEnabled(true);
        system->GetColorModule().GetGradient().minMaxState = kMinMaxGradientColor;
        system->GetColorModule().GetGradient().maxColor = ColorRGBA32{127, 255, 255, 255};
        Draw(*renderer);
        EXPECT_NEAR(Pixel(8, 8)[0], 128, 2) << "red halved by the colour module";
        EXPECT_EQ(system->GetParticles().color[0], (ColorRGBA32{255, 0, 0, 255})) << "the particle keeps its colour";
    }

    // A right triangle of legs 1 as the particle's mesh, size 2, unturned:
    // it covers the right of the centre only.
    void ExpectMesh()
    {
        ParticleSystemRenderer* renderer = EmitOne(2, 0);
        // Takes back EmitOne's quarter turn about y. A triangle flat in z, turned that far, would
        // stand edge-on to the camera.
        renderer->GetGameObjectPtr()->GetTransform()->SetRotation(Quaternionf::identity());
        Mesh* mesh = CreateMeshFromCode();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // At size 2 the triangle spans x from 0 to 2 and y from -2 to 2, about 30 pixels in area,
        // far above the 4 asked for below.
        const Vector3f corners[] = {{0, -1, 0}, {1, -1, 0}, {0, 1, 0}};
        mesh->SetVertices(corners, 3);
        // Clockwise as seen by the camera at the origin looking along +z.
        const std::uint32_t triangle[] = {0, 2, 1};
        ASSERT_TRUE(mesh->SetTriangles(triangle, 3, 0, 0));
        renderer->SetRenderMode(kParticleMesh);
        renderer->SetMesh(0, PPtr<Mesh>(mesh));
        // Done once the mesh is filled and assigned, so that the draw works from its triangle.
        renderer->RebuildMeshCache();
        Draw(*renderer);
        int right = 0, left = 0;
        for (int y = 0; y < kParticleMesaSize; ++y)
            for (int x = 0; x < kParticleMesaSize; ++x)
            {
                const bool lit = Pixel(x, y)[0] > 200;
                right += lit && x >= 8;
                // Column 7 is counted on neither side, as it touches the triangle's upright edge
                // at 8.
                left += lit && x < 7;
            }
        EXPECT_GT(right, 4) << "the triangle right of the centre";
        EXPECT_EQ(left, 0);
        // The mesh is not in the objects list, so TearDown does not reach it and it is destroyed
        // here.
        mesh->MainThreadCleanup();
        DestroyObjectHighLevel(mesh);
    }

    // Seen from 45 degrees above, at the same distance of 5: the billboard
    // faces the camera at full height, the flat and the upright quads are
    // foreshortened to about cos 45 of it.
    void ExpectPlanesForeshortened()
    {
        ParticleSystemRenderer* renderer = EmitOne(2, 0);
        // d is about 3.54, so the eye is at (0, 3.54, 1.46) and the particle lies (0, -3.54, 3.54)
        // from it, 5 units away. Pitching down by 45 degrees puts it back at the image centre.
        const float d = 5.0f * 0.70710678f;
        const Vector3f eye(0, d, 5 - d);
        const Quaternionf down = AxisAngleToQuaternion(Vector3f(1, 0, 0), 0.78539816f);
        auto litInColumn = [&] {
            int lit = 0;
            for (int y = 0; y < kParticleMesaSize; ++y)
                lit += Pixel(8, y)[0] > 200;
            return lit;
        };
        // Each count is taken before the next Draw replaces the pixels. The billboard is about 5.5
        // pixels high, the other two about 5.5 * 0.71 = 3.9.
        Draw(*renderer, eye, down);
        const int billboard = litInColumn();
        renderer->SetRenderMode(kParticleHorizontal);
        Draw(*renderer, eye, down);
        const int horizontal = litInColumn();
        renderer->SetRenderMode(kParticleVertical);
        Draw(*renderer, eye, down);
        const int vertical = litInColumn();
        EXPECT_GE(billboard, 5);
        // Without these two checks a mode that drew nothing would pass the comparisons below.
        EXPECT_GT(horizontal, 0);
        EXPECT_GT(vertical, 0);
        EXPECT_LT(horizontal, billboard) << "the flat quad lies in the ground plane";
        EXPECT_LT(vertical, billboard) << "the upright quad does not tip towards the camera";
    }

    LogCapture log;
    // Owned by the fixture from SetUp until TearDown deletes it.
    GfxDeviceGLES20* device = nullptr;
    std::vector<Ruvov::GameObject*> objects;
    GraphicsCaps savedCaps;
    std::vector<uint8_t> pixels;

private:
    int m_Api;
};

class ParticleRendererMesa : public ParticleMesaBase
{
protected:
    // TEST_F builds its fixture without arguments, so each API needs a class of its own to pass
    // the version on.
    ParticleRendererMesa() : ParticleMesaBase(kRenderingAPIGLES2) {}
};
class ParticleRendererMesaGLES3 : public ParticleMesaBase
{
protected:
    ParticleRendererMesaGLES3() : ParticleMesaBase(kRenderingAPIGLES3) {}
};
} // namespace

TEST_F(ParticleRendererMesa, BillboardFacesTheCamera) { ExpectBillboard(); }
TEST_F(ParticleRendererMesa, StretchedQuadRunsAlongTheMotion) { ExpectStretched(); }
TEST_F(ParticleRendererMesa, ColourModuleTintsTheDrawnParticle) { ExpectTinted(); }
TEST_F(ParticleRendererMesa, MeshModeDrawsTheMeshAtTheParticle) { ExpectMesh(); }
TEST_F(ParticleRendererMesa, FlatAndUprightQuadsAreForeshortenedFromAbove) { ExpectPlanesForeshortened(); }
// The same five bodies run on both fixtures, each test with a new device.
TEST_F(ParticleRendererMesaGLES3, FlatAndUprightQuadsAreForeshortenedFromAbove) { ExpectPlanesForeshortened(); }
TEST_F(ParticleRendererMesaGLES3, BillboardFacesTheCamera) { ExpectBillboard(); }
TEST_F(ParticleRendererMesaGLES3, MeshModeDrawsTheMeshAtTheParticle) { ExpectMesh(); }
TEST_F(ParticleRendererMesaGLES3, StretchedQuadRunsAlongTheMotion) { ExpectStretched(); }
TEST_F(ParticleRendererMesaGLES3, ColourModuleTintsTheDrawnParticle) { ExpectTinted(); }
