#include "ScriptAPI/UI/Controls/Tests/ControlsTestFixture.h"
#include <cmath>
#include "Platform/Application/TouchTable.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/UI/Canvas.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "ScriptAPI/UI/Controls/UIControlsClasses.h"
#include "ScriptAPI/UI/Core/CanvasUpdateRegistry.h"

namespace UITesting
{
using DivivUvozev::Vector2;

void ControlListener::Clicked()
{
    log += label + ":click ";
    if (during)
        during();
}

void ControlListener::BoolChanged(bool value)
{
    log += label + ":" + (value ? "on" : "off") + " ";
    if (during)
        during();
}

void ControlListener::FloatChanged(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    log += label + ":" + text + " ";
    if (during)
        during();
}

void ControlListener::VectorChanged(Vector2 value)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%g,%g)", value.x, value.y);
    log += label + ":" + text + " ";
    if (during)
        during();
}

DivivUvozev::Events::BoundMethod ControlListener::Bind(const char* method)
{
    for (const ScriptRuntime::Method& m : ScriptRuntime::ClassOf<ControlListener>()->methods)
        if (m.name == method)
            return {Ref<System::Object>(this), &m};
    return {};
}

void ControlListener::DescribeScriptClass(ScriptRuntime::ClassBuilder<ControlListener>& b)
{
    b.Name("UITests", "ControlListener")
        .Method<&ControlListener::Clicked>("Clicked")
        .Method<&ControlListener::BoolChanged>("BoolChanged")
        .Method<&ControlListener::FloatChanged>("FloatChanged")
        .Method<&ControlListener::VectorChanged>("VectorChanged");
}

Ref<ControlListener> NewListener(const char* label)
{
    Ref<ControlListener> listener = MakeRef<ControlListener>();
    listener->label = label;
    return listener;
}

void RegisterControlsTestClasses()
{
    DivivUvozev::UI::RegisterUIControlsClasses();
    ScriptRuntime::RegisterClass<ControlListener>(ScriptRuntime::CreateImage("UITests.dll"));
}

void ControlsTest::SetUp()
{
    EventSceneTest::SetUp();
    ControlListener::log.clear();
    touchModule = AddEventSystem()->gameObject()->AddComponent<DivivUvozev::EventSystems::TouchInputModule>();
    PlayTouches("", 0);
}

void ControlsTest::PlayTouches(const std::string& recorded, uint32_t frames)
{
    std::vector<RecordedInputEvent> events;
    RecordedInputError error;
    EXPECT_TRUE(ParseRecordedInput(recorded, events, error)) << error.line << ": " << error.reason;
    StartPlayback(std::move(events));
    PlayFrames(frames);
}

void ControlsTest::PlayTouchFile(const std::string& path, uint32_t frames)
{
    std::vector<RecordedInputEvent> events;
    RecordedInputError error;
    EXPECT_TRUE(ReadRecordedInputFile(path, events, error)) << DescribeRecordedInputError(path, error);
    StartPlayback(std::move(events));
    PlayFrames(frames);
}

void ControlsTest::PlayFrames(uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        UpdateCanvas();
        playback->PlayFrame(nextFrame++, GetTouchTable());
        RunFrame();
        // The canvases prepare after the late updates, as the player loop runs them.
        DivivUvozev::Canvas::ForceUpdateCanvases();
    }
}

DivivUvozev::Color ControlsTest::Tint(const Ref<DivivUvozev::UI::Graphic>& graphic)
{
    return graphic->canvasRenderer()->GetColor();
}

::testing::AssertionResult SameColor(DivivUvozev::Color expected, DivivUvozev::Color actual)
{
    auto near = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
    if (near(expected.r, actual.r) && near(expected.g, actual.g) && near(expected.b, actual.b) && near(expected.a, actual.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected (" << expected.r << ", " << expected.g << ", " << expected.b << ", "
                                         << expected.a << "), got (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ", " << actual.a << ")";
}
} // namespace UITesting
