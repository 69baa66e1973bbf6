// Font's texture-rebuilt callback as the engine calls it on the wrapper.
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/ScriptBindings/Rendering/Tests/RenderingTestSupport.h"
#include "ScriptAPI/Core/Assets.h"

namespace RenderingTests
{
namespace
{
namespace S = DivivUvozev;

// A script object whose two methods record their names, so a test can check both that they ran and
// in what order.
class FontListener : public System::Object
{
public:
    static inline std::vector<std::string> heard;
    void First() { heard.push_back("first"); }
    void Second() { heard.push_back("second"); }
};

class FontCallback : public RenderingTest
{
protected:
    void SetUp() override
    {
        RenderingTest::SetUp();
        // SetUp runs once per test, but the class must be registered once per process, so the work
        // sits in a static initializer.
        static bool registered = [] {
            ScriptRuntime::ClassBuilder<FontListener>(ScriptRuntime::CreateImage("FontCallbackTests.dll"))
                .Name("FontCallbackTests", "FontListener")
                .Method<&FontListener::First>("First")
                .Method<&FontListener::Second>("Second");
            return true;
        }();
        (void)registered;
        // The list is static and would otherwise keep entries from an earlier test.
        FontListener::heard.clear();
    }
};
} // namespace

TEST_F(FontCallback, RebuiltTexturesCallTheCallbackInCombinationOrder)
{
    Ref<S::Font> font = MakeRef<S::Font>();
    S::Font::InvokeTextureRebuilt_Internal(font);  // no callback: nothing
    Ref<FontListener> listener = MakeRef<FontListener>();
    using S::Events::RuvovAction;
    // Second is combined first, so the expected order can come neither from the method names nor
    // from their order of declaration.
    font->set_textureRebuildCallback(
        RuvovAction::Combine(RuvovAction::New<&FontListener::Second>(listener), RuvovAction::New<&FontListener::First>(listener)));
    S::Font::InvokeTextureRebuilt_Internal(font);
    EXPECT_EQ(FontListener::heard, (std::vector<std::string>{"second", "first"}));

    font->set_textureRebuildCallback(nullptr);
    S::Font::InvokeTextureRebuilt_Internal(font);
    // Still the two entries from before, so the removed callback was not called.
    EXPECT_EQ(FontListener::heard.size(), 2u);
    // A null font must be tolerated: the test passes if this call simply returns.
    S::Font::InvokeTextureRebuilt_Internal(nullptr);
}
} // namespace RenderingTests
