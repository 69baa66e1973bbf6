/*
 * Checks the process-wide graphics state: the main and the real device, the factories that make
 * them, the platform hooks, the capability record, plugin callbacks and reload steps. The fixture
 * installs hooks and three counting factories, so a test picks an API through gSelectedAPI, starts
 * up and reads the outcome back through the global getters and counters. Since that state outlives
 * a test, stack devices are unset before they go out of scope, and the reload test, which has no
 * fixture, clears its own steps. The last test covers the projection matrix conversion.
 */
#include "Platform/Application/SystemInfo.h"
#include "Runtime/Base/CommandLine.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDevicePlatformHooks.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderPluginEvents.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// The hooks and factories report to the tests through these globals. SetUp zeroes the two counters
// but leaves gSelectedAPI alone, so a test that starts a device must set it first.
int gDestroyed = 0;
int gSelectedAPI = 0;
int gDeferredLightingCalls = 0;

struct CountedDevice : RecordingGfxDevice
{
    using RecordingGfxDevice::RecordingGfxDevice;
    ~CountedDevice() override { ++gDestroyed; }
};

// The renderer is a template argument, so each instance is a plain function without parameters
// that can be installed as a factory.
template <int Renderer>
GfxDevice* MakeDevice()
{
    return new (kMemGfxDevice, true, 16, __FILE__, __LINE__) CountedDevice(Renderer);
}

// A back end that finds 3D textures and four colour attachments, as the
// OpenGL ES 3.0 one does.
GfxDevice* MakeDeviceFindingMore()
{
    // These writes go to the shared capability record and not to the device, so a later start
    // would still see them unless start-up reset the record.
    GetGraphicsCaps().has3DTexture = true;
    GetGraphicsCaps().maxMRTs = 4;
    return MakeDevice<kGfxRendererOpenGLES30>();
}

class GfxDeviceGlobalsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gDestroyed = gDeferredLightingCalls = 0;
        // getMaxRenderTextureSize stays unset here; the render target size test relies on that for
        // its first check.
        GfxDevicePlatformHooks hooks;
        hooks.getSelectedRenderingAPI = [] { return gSelectedAPI; };
        hooks.initDeferredLightingSupport = [] { ++gDeferredLightingCalls; };
        SetGfxDevicePlatformHooks(hooks);
        SetRealGfxDeviceFactory(kGfxRendererOpenGLES20, &MakeDevice<kGfxRendererOpenGLES20>);
        SetRealGfxDeviceFactory(kGfxRendererOpenGLES30, &MakeDevice<kGfxRendererOpenGLES30>);
        SetRealGfxDeviceFactory(kGfxRendererMetal, &MakeDevice<kGfxRendererMetal>);
    }
    void TearDown() override
    {
        // Deletes whatever is the main device at the end of the test, so a test that installed a
        // stack object must set the pointer back to null first.
        DeleteWithLabel(GetGfxDevice(), kMemGfxDevice);
        ClearRenderPluginCallbacks();
    }
    // Puts back the devices, factories, hooks and capabilities after the test.
    GraphicsServicesScope m_Services;
};

TEST_F(GfxDeviceGlobalsTest, NoDeviceBeforeStartUp)
{
    EXPECT_EQ(GetGfxDevice(), nullptr);
    EXPECT_EQ(GetRealGfxDevice(), nullptr);
    EXPECT_FALSE(IsGfxDeviceCreated());
}

TEST_F(GfxDeviceGlobalsTest, RealDeviceFallsBackToTheMainDevice)
{
    RecordingGfxDevice main, real;
    SetGfxDevice(&main);
    EXPECT_EQ(GetRealGfxDevice(), &main);
    EXPECT_EQ(GetUncheckedRealGfxDevice(), &main);
    SetRealGfxDevice(&real);
    EXPECT_EQ(GetRealGfxDevice(), &real);
    EXPECT_EQ(GetGfxDevice(), &main);
    EXPECT_TRUE(IsRealGfxDeviceThreadOwner());
    // Ownership goes to the thread that makes the call. Joining at once means the change is
    // complete before the check below reads it.
    std::thread([] { SetRealGfxDeviceThreadOwnership(); }).join();
    EXPECT_FALSE(IsRealGfxDeviceThreadOwner());
    SetRealGfxDevice(nullptr);
    SetGfxDevice(nullptr);
}

TEST_F(GfxDeviceGlobalsTest, DestroyRealDeviceTwiceDestroysOnce)
{
    SetRealGfxDevice(CreateRealGfxDevice(kGfxRendererOpenGLES30));
    ASSERT_NE(GetRealGfxDevice(), nullptr);
    DestroyRealGfxDevice();
    EXPECT_EQ(gDestroyed, 1);
    EXPECT_EQ(GetRealGfxDevice(), nullptr);
    // The first call cleared the pointer, so this one finds nothing to delete and the count stays
    // at 1.
    DestroyRealGfxDevice();
    EXPECT_EQ(gDestroyed, 1);
}

TEST_F(GfxDeviceGlobalsTest, CreateRealDeviceKnowsThreeRenderers)
{
    for (int renderer : {kGfxRendererOpenGLES20, kGfxRendererOpenGLES30, kGfxRendererMetal})
    {
        GfxDevice* device = CreateRealGfxDevice(renderer);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->GetRenderer(), renderer);
        DeleteWithLabel(device, kMemGfxDevice);
    }
    // Some of these values have an enumerator, yet they get no device and no factory can be
    // installed for them.
    for (int renderer : {int(kGfxRendererOpenGL), int(kGfxRendererNull), int(kGfxRendererOpenGLES20Alt), 99, -1})
    {
        EXPECT_EQ(CreateRealGfxDevice(renderer), nullptr) << renderer;
        EXPECT_FALSE(SetRealGfxDeviceFactory(renderer, &MakeDevice<kGfxRendererOpenGLES20>)) << renderer;
    }
}

TEST_F(GfxDeviceGlobalsTest, StartUpMapsTheRenderingAPI)
{
    struct Case
    {
        int api;
        int renderer;
    };
    for (const Case& c : {Case{2, kGfxRendererOpenGLES20}, Case{3, kGfxRendererOpenGLES30}, Case{4, kGfxRendererMetal}})
    {
        gSelectedAPI = c.api;
        ASSERT_TRUE(InitializeGfxDevice()) << c.api;
        EXPECT_EQ(GetGfxDevice()->GetRenderer(), c.renderer);
        // The test frees the device itself and then clears the pointer; otherwise TearDown would
        // delete the last one a second time.
        DeleteWithLabel(GetGfxDevice(), kMemGfxDevice);
        SetGfxDevice(nullptr);
    }
    // The hook runs once for each successful start, and the loop made three.
    EXPECT_EQ(gDeferredLightingCalls, 3);

    // The real device is always created directly; the threaded bit follows
    // the processors and the interactive mode but builds the same device.
    const bool threaded = SystemInfo::GetProcessorCount() > 1 && IsInteractiveMode();
    // 5 is 4 + 1: the 4 is there in both cases and the 1 is the threaded bit.
    EXPECT_EQ(GetGfxDeviceCreationFlags(), threaded ? 5 : 4);
}

TEST_F(GfxDeviceGlobalsTest, EachStartFindsItsOwnDevicesCapabilities)
{
    SetRealGfxDeviceFactory(kGfxRendererOpenGLES30, &MakeDeviceFindingMore);
    gSelectedAPI = 3;
    ASSERT_TRUE(InitializeGfxDevice());
    EXPECT_TRUE(GetGraphicsCaps().has3DTexture);
    DeleteWithLabel(GetGfxDevice(), kMemGfxDevice);
    SetGfxDevice(nullptr);

    // The next start in this process makes a device whose back end sets neither.
    gSelectedAPI = 2;
    ASSERT_TRUE(InitializeGfxDevice());
    // A freshly constructed record supplies the expected values, so no default is repeated here.
    // The first start kept what its factory wrote and this one lost it, so the reset has to happen
    // before the factory runs.
    const GraphicsCaps defaults;
    EXPECT_EQ(GetGraphicsCaps().has3DTexture, defaults.has3DTexture);
    EXPECT_EQ(GetGraphicsCaps().maxMRTs, defaults.maxMRTs);
}

TEST_F(GfxDeviceGlobalsTest, ANewDeviceHandsOutNoIDAnEarlierOneGave)
{
    // Textures keep their IDs when the device they were made on goes (a
    // restarted engine's device, a client and its real device).
    GfxDevice* first = CreateRealGfxDevice(kGfxRendererOpenGLES20);
    const TextureID texture = first->CreateTextureID();
    const int resource = first->CreateResourceID();
    DeleteWithLabel(first, kMemGfxDevice);
    GfxDevice* second = CreateRealGfxDevice(kGfxRendererOpenGLES30);
    // Both counters carry on from one device to the next. If they restarted, a texture that
    // outlived its device could share its ID with a new one.
    EXPECT_GT(second->CreateTextureID(), texture);
    EXPECT_GT(second->CreateResourceID(), resource);
    DeleteWithLabel(second, kMemGfxDevice);
}

TEST_F(GfxDeviceGlobalsTest, UnknownRenderingAPICreatesNoDevice)
{
    // 1 and 5 lie just outside the mapped range of 2 to 4.
    for (int api : {0, 1, 5, -3})
    {
        gSelectedAPI = api;
        EXPECT_FALSE(InitializeGfxDevice()) << api;
        EXPECT_FALSE(IsGfxDeviceCreated());
    }
    // A back end that is not installed is no device either.
    SetRealGfxDeviceFactory(kGfxRendererOpenGLES30, nullptr);
    gSelectedAPI = 3;
    EXPECT_FALSE(InitializeGfxDevice());
    SetGfxDevicePlatformHooks({});
    EXPECT_FALSE(InitializeGfxDevice());
}

TEST_F(GfxDeviceGlobalsTest, RenderTargetSizeAgainstTheCapability)
{
    RecordingGfxDevice device;
    EXPECT_FALSE(device.IsRenderTargetSizeSupported(1, 1, 0)) << "no capability record: nothing fits";
    GfxDevicePlatformHooks hooks;
    hooks.getMaxRenderTextureSize = [] { return 2048; };
    SetGfxDevicePlatformHooks(hooks);
    // The limit is inclusive and applies to width and height separately: 2048 fits, while 2049 on
    // either side fails.
    EXPECT_TRUE(device.IsRenderTargetSizeSupported(2048, 2048, 0));
    EXPECT_FALSE(device.IsRenderTargetSizeSupported(2049, 16, 0));
    EXPECT_FALSE(device.IsRenderTargetSizeSupported(16, 2049, 0));
}

std::vector<int> gEvents;

TEST_F(GfxDeviceGlobalsTest, PluginEventsBracketEachCallbackOnTheRealDevice)
{
    gEvents.clear();
    RecordingGfxDevice main, real;
    RegisterRenderPluginCallback([](int id) { gEvents.push_back(id); });
    main.SendPluginEvent(5);
    EXPECT_TRUE(gEvents.empty()) << "no device created";

    SetGfxDevice(&main);
    SetRealGfxDevice(&real);
    // A callback registered during the walk runs in the same walk.
    RegisterRenderPluginCallback([](int id) {
        gEvents.push_back(id + 100);
        if (gEvents.size() < 3)
            RegisterRenderPluginCallback([](int id2) { gEvents.push_back(id2 + 1000); });
    });
    // Registering null adds nothing, so the walk below has three callbacks and not four.
    RegisterRenderPluginCallback(nullptr);
    real.log.Clear();
    main.log.Clear();
    // The first callback pushes 7 and the second 107. The size is then 2, below 3, so the second
    // registers a third, which pushes 1007.
    main.SendPluginEvent(7);
    EXPECT_EQ(gEvents, (std::vector<int>{7, 107, 1007}));
    // Three callbacks with one invalidation before and one after each make 6, on the real device
    // although the event was sent to main.
    EXPECT_EQ(real.log.Count("InvalidateState"), 6u);
    EXPECT_TRUE(main.log.calls.empty());
    SetRealGfxDevice(nullptr);
    SetGfxDevice(nullptr);
}

std::vector<int> gReloadOrder;

TEST(DeviceResourceReloadTest, StepsRunInOrderAndTheLastOneAnswers)
{
    SetDeviceResourceReloadStep(kReloadTextures, [] { gReloadOrder.push_back(4); return true; });
    SetDeviceResourceReloadStep(kReloadShaders, [] { gReloadOrder.push_back(2); return true; });
    SetDeviceResourceReloadStep(kReloadRenderTextures, [] { gReloadOrder.push_back(1); return false; });
    // 7 selects all three steps and ends with the render texture step, whose false becomes the
    // result. 6 is 4 + 2 and leaves that step out, so the shader step's true is returned below.
    EXPECT_FALSE(ReloadDeviceResources(7));
    EXPECT_EQ(gReloadOrder, (std::vector<int>{4, 2, 1}));
    gReloadOrder.clear();
    EXPECT_TRUE(ReloadDeviceResources(6));
    EXPECT_EQ(gReloadOrder, (std::vector<int>{4, 2}));
    gReloadOrder.clear();
    // With no step selected there is nothing to fail, and the answer is true.
    EXPECT_TRUE(ReloadDeviceResources(0));
    EXPECT_TRUE(gReloadOrder.empty());
    // The steps are global and no fixture restores them here.
    for (DeviceResourceReloadFlags step : {kReloadTextures, kReloadShaders, kReloadRenderTextures})
        SetDeviceResourceReloadStep(step, nullptr);
}

TEST(DeviceProjectionTest, OpenGLConventionKeepsTheMatrix)
{
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i)
        m[i] = static_cast<float>(i + 1);
    Matrix4x4f unchanged = m;
    CalculateDeviceProjectionMatrix(unchanged, true, true);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(unchanged[i], m[i]);

    Matrix4x4f flipped = m;
    // Elements 1, 5, 9 and 13 change sign. Elements 2, 6, 10 and 14 become the mean of themselves
    // and the next element, as in (3 + 4) / 2 = 3.5, which moves depth from the range -w to w into
    // 0 to w.
    CalculateDeviceProjectionMatrix(flipped, false, true);
    const float expected[16] = {1, -2, 3.5f, 4, 5, -6, 7.5f, 8, 9, -10, 11.5f, 12, 13, -14, 15.5f, 16};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(flipped[i], expected[i]) << i;

    Matrix4x4f plain = m;
    // Without the last flag the sign stays, but the depth change still happens: (15 + 16) / 2 =
    // 15.5.
    CalculateDeviceProjectionMatrix(plain, false, false);
    EXPECT_EQ(plain[1], 2.0f);
    EXPECT_EQ(plain[14], 15.5f);
}
} // namespace
