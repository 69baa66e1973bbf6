#pragma once
// The controls' test fixture: the event scene with a current event system
// and a touch module. Controls are placed in screen pixels from the
// bottom-left; touches are written as recorded input files and played
// through the shell's touch table, one frame at the fixed step each.
#include <functional>
#include <string>
#include "ScriptAPI/EventSystems/StandaloneInputModule.h"
#include "ScriptAPI/EventSystems/Testing/EventSceneTest.h"
#include "ScriptAPI/EventSystems/TouchInputModule.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/UI/Core/Image.h"

namespace UITesting
{
// Hears the controls' events: appends "<label>:<what> " to a shared log.
class ControlListener : public System::Object
{
public:
    static inline std::string log;
    std::string label = "L";
    // Run inside the event, after logging.
    std::function<void()> during;

    void Clicked();
    void BoolChanged(bool value);
    void FloatChanged(float value);
    void VectorChanged(DivivUvozev::Vector2 value);

    DivivUvozev::Events::BoundMethod Bind(const char* method);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ControlListener>& b);
};
Ref<ControlListener> NewListener(const char* label);
void RegisterControlsTestClasses();

class ControlsTest : public EventSceneTest
{
protected:
    void SetUp() override;

    // A rect with an image (the control's target graphic) and the control T.
    template <class T>
    Ref<T> AddControl(const char* name, float x, float y, float width, float height,
                      const Ref<DivivUvozev::GameObject>& parent = nullptr)
    {
        Ref<DivivUvozev::GameObject> object = PlacedRect(name, x, y, width, height, parent);
        object->AddComponent<DivivUvozev::UI::Image>();
        return object->AddComponent<T>();
    }
    // Loads recorded input text ("touch FRAME FINGER PHASE X Y", y from the
    // top) to play from frame 0, then plays that many frames of it.
    void PlayTouches(const std::string& recorded, uint32_t frames);
    // Loads a recorded input file the same way, through the input layer's reader.
    void PlayTouchFile(const std::string& path, uint32_t frames);
    // The next frames of the loaded recording (or of an empty one), each a
    // frame of the fixed step.
    void PlayFrames(uint32_t count);
    static DivivUvozev::Color Tint(const Ref<DivivUvozev::UI::Graphic>& graphic);

    Ref<DivivUvozev::EventSystems::TouchInputModule> touchModule;
};

// Colours within 1e-4 on every channel.
::testing::AssertionResult SameColor(DivivUvozev::Color expected, DivivUvozev::Color actual);
} // namespace UITesting
