/*
 * Checks what a camera sends to the graphics device when it is set up and cleared: viewport,
 * scissor, matrices, built-in shader values and render targets. A recording device stands in as
 * the main device and logs its calls as text lines, which the tests search after calling
 * SetupRender or Clear. Other tests cover how the rendering path and HDR depend on the graphics
 * capabilities. The window, main device, capabilities and platform hooks are global, so whatever a
 * test changes has to be put back before the next one runs.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevicePlatformHooks.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Also keeps the colour of the last clear.
class ColorRecordingDevice : public RecordingGfxDevice
{
public:
    void Clear(unsigned flags, const ColorRGBAf& color, float depth, int stencil) override
    {
        // The logged line for a clear holds the flags, depth and stencil but no colour, so the
        // colour is kept here. The call still goes on to the base class, or the clear would be
        // absent from the log.
        lastClearColor = color;
        RecordingGfxDevice::Clear(flags, color, depth, stencil);
    }
    ColorRGBAf lastClearColor;
};

// Window and expected pixels go together: at 200 by 100, a normalized x of 0.5 is pixel 100 and a
// y of 0.25 is pixel 25.
class CameraSetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetRenderManager().SetWindowRect(Rectf{0, 0, 200, 100});
    }
    void TearDown() override
    {
        // This runs before the fixture's members are destroyed, so the cameras go away while the
        // recording device is still the main one.
        for (Ruvov::GameObject* gameObject : m_Objects)
            DestroyObjectHighLevel(gameObject);
        GetRenderManager().SetWindowRect(Rectf{0, 0, 128, 128});
    }
    // Each object is remembered for teardown, so a test may make several cameras and need not
    // destroy them.
    Camera* MakeCamera(const Rectf& viewport)
    {
        Ruvov::GameObject* gameObject = CreateGameObject("camera", {"Transform", "Camera"});
        m_Objects.push_back(gameObject);
        Camera* camera = gameObject->QueryComponent<Camera>();
        camera->SetNormalizedViewportRect(viewport);
        return camera;
    }
    // An unknown name is reported but does not end the test, as EXPECT_TRUE carries on; index
    // therefore starts from a defined value.
    const Vector4f& Builtin(const char* name)
    {
        int index = 0;
        EXPECT_TRUE(FindBuiltinVectorParamIndex(name, &index)) << name;
        return m_Device.GetBuiltinParamValues().GetVectorParam(index);
    }
    // Matches a whole line anywhere in the log and says nothing about order or repetition. Lines
    // from earlier calls match too, so clear the log before the step under test.
    bool Logged(const std::string& line) const
    {
        const auto& calls = m_Device.log.calls;
        return std::find(calls.begin(), calls.end(), line) != calls.end();
    }

    // Must stay declared before m_Services, which is built from it. Members are destroyed in
    // reverse order, so the scope ends while the device still exists.
    ColorRecordingDevice m_Device;
    // The device is the main device for the test; what was there comes back after it.
    GraphicsServicesScope m_Services{m_Device};
    std::vector<Ruvov::GameObject*> m_Objects;
};
} // namespace

TEST_F(CameraSetupTest, TwoCamerasSetTheirViewportsAndClearTheirRectangles)
{
    Camera* left = MakeCamera(Rectf{0, 0, 0.5f, 1});
    Camera* right = MakeCamera(Rectf{0.5f, 0.25f, 0.5f, 0.5f});
    left->SetBackgroundColor(ColorRGBAf(1, 0, 0, 1));
    right->SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));

    left->SetupRender(Camera::kSetupActivateTarget);
    left->Clear();
    EXPECT_TRUE(Logged("SetViewport 0 0 100 100"));
    // The scissor takes the same rectangle as the viewport, which keeps this camera's clear out of
    // the other camera's area.
    EXPECT_TRUE(Logged("SetScissorRect 0 0 100 100"));
    EXPECT_EQ(m_Device.lastClearColor, ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(GetRenderManager().GetCurrentViewPort(), (RectInt{0, 0, 100, 100}));

    // Without this, lines logged for the left camera could satisfy the checks on the right one.
    m_Device.log.Clear();
    right->SetupRender(Camera::kSetupActivateTarget);
    right->Clear();
    EXPECT_TRUE(Logged("SetViewport 100 25 100 50"));
    EXPECT_TRUE(Logged("SetScissorRect 100 25 100 50"));
    // The numbers are the flags, the depth and the stencil value.
    EXPECT_TRUE(Logged("Clear 7 1 0"));
    EXPECT_TRUE(Logged("DisableScissor"));
    EXPECT_EQ(m_Device.lastClearColor, ColorRGBAf(0, 0, 1, 1));
    EXPECT_TRUE(CompareApproximately(m_Device.GetViewMatrix(), right->GetWorldToCameraMatrix()));
    EXPECT_TRUE(CompareApproximately(m_Device.GetProjectionMatrix(), right->GetProjectionMatrix()));
}

// Flags 1, 2 and 9 clear with mask 7, flag 3 leaves out the colour bit and gives 6, and flag 4
// clears nothing. A colour-only clear keeps just bit 1 of that mask: 7 becomes 1, while 6 becomes
// 0 and no call is made at all.
TEST_F(CameraSetupTest, ClearMaskFollowsTheClearFlags)
{
    Camera* camera = MakeCamera(Rectf{0, 0, 1, 1});
    struct Case
    {
        unsigned flags;
        bool colorOnly;
        const char* expected; // null: no clear
    } cases[] = {
        {1, false, "Clear 7 1 0"}, {2, false, "Clear 7 1 0"}, {3, false, "Clear 6 1 0"},
        {4, false, nullptr},       {9, false, "Clear 7 1 0"}, {2, true, "Clear 1 1 0"},
        {3, true, nullptr},
    };
    for (const Case& c : cases)
    {
        m_Device.log.Clear();
        camera->SetClearFlags(c.flags);
        camera->Clear(c.colorOnly);
        if (c.expected == nullptr)
            EXPECT_EQ(m_Device.log.Count("Clear"), 0u) << c.flags;
        else
            EXPECT_TRUE(Logged(c.expected)) << c.flags;
    }
}

// Setup and clear both have to give up before their first device call, so the whole log must be
// empty and not merely free of a clear.
TEST_F(CameraSetupTest, AnInvalidCameraTouchesNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Rectf& viewport : {Rectf{0, 0, 0, 0}, Rectf{0, 0, -1, 1}, Rectf{nan, 0, 1, 1}})
    {
        Camera* camera = MakeCamera(viewport);
        m_Device.log.Clear();
        camera->SetupRender(Camera::kSetupActivateTarget);
        camera->Clear();
        EXPECT_TRUE(m_Device.log.calls.empty());
    }
    Camera* camera = MakeCamera(Rectf{0, 0, 1, 1});
    // Here the viewport is good and the projection alone makes the camera invalid.
    camera->SetFieldOfView(0);
    m_Device.log.Clear();
    camera->SetupRender(Camera::kSetupActivateTarget);
    EXPECT_TRUE(m_Device.log.calls.empty());
}

TEST_F(CameraSetupTest, BuiltinValuesDescribeTheCamera)
{
    Camera* camera = MakeCamera(Rectf{0, 0, 1, 1});
    camera->m_NearClip = 0.5f;
    camera->SetFar(100.0f);
    camera->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(1, 2, 3));
    // No flag is passed, so the target is not asked for, yet the built-in values must still be
    // set.
    camera->SetupRender(0);

    EXPECT_EQ(Builtin("_WorldSpaceCameraPos"), (Vector4f{1, 2, 3, 0}));
    const Vector4f projection = Builtin("_ProjectionParams");
    EXPECT_FLOAT_EQ(projection.x, 1.0f);
    EXPECT_FLOAT_EQ(projection.y, 0.5f);
    EXPECT_FLOAT_EQ(projection.z, 100.0f);
    // The last component is one over far, 1/100.
    EXPECT_FLOAT_EQ(projection.w, 0.01f);
    EXPECT_EQ(Builtin("_ScreenParams"), (Vector4f{200, 100, 1.0f + 1.0f / 200, 1.0f + 1.0f / 100}));
    const Vector4f z = Builtin("_ZBufferParams");
    // With near 0.5 and far 100 the ratio far/near is 200. The components are 1 - 200 = -199, then
    // 200, then each of these divided by far: -1.99 and 2.
    EXPECT_FLOAT_EQ(z.x, 1.0f - 200.0f);
    EXPECT_FLOAT_EQ(z.y, 200.0f);
    EXPECT_FLOAT_EQ(z.z, (1.0f - 200.0f) / 100.0f);
    EXPECT_FLOAT_EQ(z.w, 2.0f);
    EXPECT_EQ(Builtin("ruvov_ColorSpaceGrey"), (Vector4f{0.5f, 0.5f, 0.5f, 0.5f}));
    // Without a clock the delta time takes its lower clamp.
    EXPECT_EQ(Builtin("ruvov_DeltaTime"), (Vector4f{0.005f, 200.0f, 0.005f, 200.0f}));
    // The clip planes hold a point in front of the camera.
    int first = 0;
    // Asserted, because the loop below counts on from this index.
    ASSERT_TRUE(FindBuiltinVectorParamIndex("ruvov_CameraWorldClipPlanes0", &first));
    // The six planes sit in consecutive slots and face inwards. The point (1, 2, 13) is 10 units
    // ahead of the camera at (1, 2, 3), so its signed distance to each plane is positive.
    for (int i = 0; i < 6; ++i)
    {
        const Vector4f plane = m_Device.GetBuiltinParamValues().GetVectorParam(first + i);
        EXPECT_GT(plane.x * 1 + plane.y * 2 + plane.z * 13 + plane.w, 0.0f) << i;
    }
}

// A width of 0 leaves no usable aspect, and a projection built from it would hold undefined
// values. Setup must not send any projection to the device.
TEST_F(CameraSetupTest, AZeroWideWindowPutsNoUndefinedMatricesOnTheDevice)
{
    GetRenderManager().SetWindowRect(Rectf{0, 0, 0, 100});
    Camera* camera = MakeCamera(Rectf{0, 0, 1, 1});
    camera->ResetAspect();
    m_Device.log.Clear();
    camera->SetupRender(Camera::kSetupActivateTarget);
    EXPECT_EQ(m_Device.log.Count("SetProjectionMatrix"), 0u);
}

TEST_F(CameraSetupTest, SetupForDrawingMakesTheCameraCurrent)
{
    Camera* camera = MakeCamera(Rectf{0, 0, 1, 1});
    camera->SetupRenderForDrawing();
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), camera);
    // No activation flag is passed here, yet the viewport still has to reach the device.
    EXPECT_TRUE(Logged("SetViewport 0 0 200 100"));
}

namespace
{
// Restores the capability record a test changes.
struct SavedSetupCaps
{
    // Copied when the object is created, so declare it before the first change to the
    // capabilities.
    GraphicsCaps saved = GetGraphicsCaps();
    // As a destructor this also runs when a failed ASSERT leaves the test early.
    ~SavedSetupCaps() { GetGraphicsCaps() = saved; }
};
} // namespace

// Path 2 needs deferred lighting, render textures and a perspective camera, and otherwise drops to
// 1. Path 1 holds at shader level 20 but drops to 0 at level 10. The drops add up: an orthographic
// camera asking for 2 at level 10 ends at 0.
TEST_F(CameraSetupTest, RenderingPathFallsBackByCapsAndProjection)
{
    SavedSetupCaps restore;
    Camera* camera = MakeCamera(Rectf{0, 0, 1, 1});
    struct Case
    {
        int path;
        bool ortho, deferred, renderTextures;
        int shaderLevel;
        int expected;
    } cases[] = {
        {2, false, true, true, 30, 2},  {2, true, true, true, 30, 1},  {2, false, false, true, 30, 1},
        {2, false, true, false, 30, 1}, {1, false, true, true, 20, 1}, {1, false, true, true, 10, 0},
        {2, true, true, true, 10, 0},   {0, false, true, true, 30, 0},
    };
    for (const Case& c : cases)
    {
        camera->m_RenderingPath = c.path;
        camera->SetOrthographic(c.ortho);
        GetGraphicsCaps().hasDeferredLighting = c.deferred;
        GetGraphicsCaps().hasRenderToTexture = c.renderTextures;
        GetGraphicsCaps().shaderCaps = c.shaderLevel;
        EXPECT_EQ(camera->GetRenderingPath(), c.expected) << c.path << " " << c.ortho << " " << c.shaderLevel;
    }
}

TEST_F(CameraSetupTest, HdrWithoutHdrTargetsWarnsAndRendersWithoutThem)
{
    SavedSetupCaps restore;
    GetGraphicsCaps().hasRenderToTexture = false;
    Camera* camera = MakeCamera(Rectf{0, 0, 1, 1});
    camera->m_HDR = true;
    LogCapture capture;
    camera->AwakeFromLoad(kDefaultAwakeFromLoad);
    const auto prints = capture.Prints();
    // Asserted, since the next check reads the first entry.
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_NE(prints[0].text.find("HDR RenderTexture format is not supported on this platform. This camera will render "
                                  "without HDR buffers."),
              std::string::npos);
    EXPECT_FALSE(camera->UsesHDR());
    // The HDR request on the camera was never withdrawn. UsesHDR follows the current capabilities,
    // so it turns true once render textures and the device's default HDR format are both
    // available.
    GetGraphicsCaps().hasRenderToTexture = true;
    GetGraphicsCaps().supportsRenderTextureFormat[m_Device.GetDefaultHDRRTFormat()] = true;
    EXPECT_TRUE(camera->UsesHDR());
}

// "_Reflection" is the camera's rotation (no translation) with its y axis mirrored.
TEST_F(CameraSetupTest, TheReflectionMatrixMirrorsTheCameraRotation)
{
    // Started before the setup, which writes "_Reflection" to the global property sheet read
    // below.
    ZudadoDor::StartUp();
    Camera* camera = MakeCamera(Rectf{0, 0, 1, 1});
    Transform* transform = camera->GetGameObjectPtr()->GetTransform();
    transform->SetPosition(Vector3f(4, 5, 6));
    transform->SetRotation(EulerToQuaternion(Vector3f(0, 1.5707964f, 0))); // a quarter turn about y
    camera->SetupRender(0);
    int count = 0;
    const float* values = ZudadoDor::GetGlobalPropertySheet()->GetFloatArray(FastPropertyName("_Reflection"), &count);
    ASSERT_NE(values, nullptr);
    ASSERT_EQ(count, 16);
    Matrix4x4f expected = transform->GetLocalToWorldMatrixNoScale();
    const float mirror[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Elements 12 to 14 are the translation, as matrices are stored by column. Clearing them
    // leaves the rotation alone, so the position (4, 5, 6) must not show in the result.
    expected.m_Data[12] = expected.m_Data[13] = expected.m_Data[14] = 0;
    Matrix4x4f scale;
    std::copy(mirror, mirror + 16, scale.m_Data);
    // The mirror is multiplied on the right, so it negates the rotation's y column. A turn about y
    // leaves that column at (0, 1, 0), which is why element 5 ends at -1.
    expected *= scale;
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(values[i], expected.m_Data[i], 1e-6f) << i;
    EXPECT_NEAR(values[5], -1.0f, 1e-6f) << "the y axis turns over";
    EXPECT_EQ(values[12], 0.0f);
    ZudadoDor::ShutDown();
}

// A device that hands out surfaces, so that render textures get made.
class SurfaceRecordingDevice : public RecordingGfxDevice
{
public:
    RenderSurfaceBase* CreateRenderColorSurface(TextureID, int, int, int, int, int, int, uint32_t) override
    {
        // Every colour request gets the same surface, which belongs to the device. Textures using
        // it must be destroyed before the device is.
        return &color;
    }
    RenderSurfaceBase* CreateRenderDepthSurface(TextureID, int, int, int, int, int, uint32_t) override { return &depth; }
    RenderSurfaceBase color{}, depth{};
};

// A cube texture target is drawn into at the camera's face; other targets
// take no face.
TEST_F(CameraSetupTest, ACubeTargetIsActivatedAtTheCamerasFace)
{
    SurfaceRecordingDevice device;
    // Replaces the fixture's device for this test. The local device dies at the end of the
    // function, so m_Device has to be made the main one again before that.
    SetGfxDevice(&device);
    const GraphicsCaps saved = GetGraphicsCaps();
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.hasRenderToTexture = caps.hasRenderToCubemap = true;
    caps.supportsRenderTextureFormat[0] = true;
    const GfxDevicePlatformHooks savedHooks = GetGfxDevicePlatformHooks();
    GfxDevicePlatformHooks hooks = savedHooks;
    // Gives a size limit well above the 16 by 16 targets made below.
    hooks.getMaxRenderTextureSize = [] { return 1024; };
    SetGfxDevicePlatformHooks(hooks);
    for (const int dimension : {int(kTexDimCube), int(kTexDim2D)})
    {
        auto* target = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        target->SetWidth(16);
        target->SetHeight(16);
        target->SetDimension(dimension);
        Camera* camera = MakeCamera(Rectf{0, 0, 1, 1});
        camera->SetTargetTexture(target);
        // Set for both kinds of target, so the 2D pass shows that the face is ignored there: the
        // last number of the logged line is 3 for the cube and -1 for the 2D texture.
        camera->m_CubemapFace = 3;
        device.log.Clear();
        camera->SetupRender(Camera::kSetupActivateTarget);
        const std::string expected = dimension == kTexDimCube ? "SetRenderTargets 1 0 3" : "SetRenderTargets 1 0 -1";
        EXPECT_EQ(device.log.Count(expected), 1u) << dimension << ": " << ::testing::PrintToString(device.log.calls);
        // The camera lives on until teardown, so it has to let go of the texture, and the texture
        // must stop being the active target, before it is destroyed.
        camera->SetTargetTexture(nullptr);
        RenderTexture::SetActive(nullptr);
        DestroySingleObject(target);
    }
    SetGfxDevicePlatformHooks(savedHooks);
    GetGraphicsCaps() = saved;
    SetGfxDevice(&m_Device);
}
