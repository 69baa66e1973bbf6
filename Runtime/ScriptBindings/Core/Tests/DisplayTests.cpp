// Display as script code and the engine use it, over the shell's screens.
#include "Platform/Application/DisplaySurfaces.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/ScriptBindings/Core/Tests/BindingsTestSupport.h"
#include "ScriptAPI/Core/Display.h"

namespace BindingsTests
{
namespace S = DivivUvozev;

// Target for the display event. The handler is a static method, so the count is static too and the
// test resets it before firing.
struct DisplayCounter : System::Object
{
    static inline int fired = 0;
    static void Count() { ++fired; }
};

class DisplayBindingsTest : public BindingsTest
{
protected:
    void SetUp() override
    {
        // The base setup starts the scripting runtime, which has to be up before another image can
        // be created; the image itself is made once per process.
        BindingsTest::SetUp();
        static bool registered = [] {
            ScriptRuntime::ClassBuilder<DisplayCounter>(ScriptRuntime::CreateImage("DisplayTests.dll"))
                .Name("BindingsTests", "DisplayCounter")
                .Method<&DisplayCounter::Count>("Count");
            return true;
        }();
        (void)registered;
    }
    // Turns a plain number into a screen handle. Such a handle serves only as an identity to
    // compare and look up, never as memory to read.
    void* Handle(uintptr_t value) { return reinterpret_cast<void*>(value); }
    void Report(std::vector<DisplaySurface> screens)
    {
        // Surfaces are stored first, and the handles are then read back from the shell, so the
        // script list gets the same order the shell reports. The first handle becomes the main
        // display.
        SetConnectedScreens(screens);
        std::vector<void*> handles = GetConnectedScreenHandles();
        auto array = System::ArrayOf<void*>::New(handles.size());
        for (std::size_t i = 0; i < handles.size(); ++i)
            array[i] = handles[i];
        S::Display::RecreateDisplayList(array);
    }
};

TEST_F(DisplayBindingsTest, TheListFollowsTheReportedScreens)
{
    // The placeholder before any report is checked only while no test has reported.
    static bool reported = false;
    if (!reported)
    {
        ASSERT_EQ(S::Display::displays().Length(), 1u);
        EXPECT_EQ(S::Display::main()->nativeDisplay, nullptr);
    }
    // The display list is static and survives the test, so a second run in the same process must
    // skip the placeholder check.
    reported = true;

    int color = 0, depth = 0;
    // The first screen has colour and depth buffers, whose addresses the script side must hand
    // back unchanged; the second leaves them out.
    Report({{Handle(0x10), 640, 1136, false, 0, 0, &color, &depth}, {Handle(0x20), 1920, 1080}});
    ASSERT_EQ(S::Display::displays().Length(), 2u);
    Ref<S::Display> main = S::Display::main();
    EXPECT_EQ(main.Get(), S::Display::displays()[0].Get());
    EXPECT_EQ(main->nativeDisplay, Handle(0x10));
    EXPECT_EQ(main->systemWidth(), 640);
    // Before a resolution is requested, the rendering size equals the system size, here 640 by
    // 1136.
    EXPECT_EQ(main->renderingWidth(), main->systemWidth());
    EXPECT_EQ(main->renderingHeight(), 1136);
    EXPECT_EQ(main->colorBuffer().m_BufferPtr, &color);
    EXPECT_EQ(main->depthBuffer().m_BufferPtr, &depth);
    EXPECT_EQ(main->colorBuffer().m_RenderTextureInstanceID, 0);

    // Another screen resizes its surface; the main screen asks the screen manager.
    Ref<S::Display> external = S::Display::displays()[1];
    // Takes effect at once on the surface, without a screen manager being present.
    external->SetRenderingResolution(1280, 720);
    EXPECT_EQ(external->renderingWidth(), 1280);
    InitScreenManager();
    main->SetRenderingResolution(320, 480);
    // The main screen's new size is only recorded as a request in the manager, here 320 by 480,
    // and leaves the external screen at 1280.
    EXPECT_EQ(GetScreenManager().GetRequestedWidth(), 320);
    EXPECT_EQ(GetScreenManager().GetRequestedHeight(), 480);
    EXPECT_EQ(GetScreenManager().GetRequestedFullScreen(), 0);
    EXPECT_EQ(external->renderingWidth(), 1280);
    ReleaseScreenManager();
    // Without a screen manager the main screen's request is dropped.
    main->SetRenderingResolution(100, 100);
    // Still 640: neither the 320 requested earlier nor the 100 asked for now has reached the
    // surface.
    EXPECT_EQ(main->renderingWidth(), 640);
    main->Activate();
}

TEST_F(DisplayBindingsTest, HandlersRunOnceWhenTheEngineFiresTheUpdate)
{
    Ref<S::Events::RuvovAction> handler = S::Events::RuvovAction::New<&DisplayCounter::Count>();
    S::Display::onDisplaysUpdated() += handler;
    DisplayCounter::fired = 0;
    S::Display::FireDisplaysUpdated();
    EXPECT_EQ(DisplayCounter::fired, 1);
    // Removal uses the same delegate that was added; the second firing must then leave the count
    // at 1.
    S::Display::onDisplaysUpdated() -= handler;
    S::Display::FireDisplaysUpdated();
    EXPECT_EQ(DisplayCounter::fired, 1);
}

TEST_F(DisplayBindingsTest, AnEmptyScreenListIsStoredAndLeavesNoMainDisplay)
{
    // The new list is stored before its first element is read as the main display. With no
    // elements that read raises, yet the length of 0 below shows that the empty list stayed in
    // place.
    EXPECT_EQ(Raised([] { S::Display::RecreateDisplayList(System::ArrayOf<void*>::New(0)); }),
              "System.IndexOutOfRangeException: Array index is out of range.");
    EXPECT_EQ(S::Display::displays().Length(), 0u);
    // A screen handle no surface knows answers zero sizes and no buffers.
    Ref<S::Display> unknown = S::Display::New(reinterpret_cast<void*>(0x99));
    EXPECT_EQ(unknown->systemWidth(), 0);
    EXPECT_EQ(unknown->colorBuffer().m_BufferPtr, nullptr);
}
} // namespace BindingsTests
