#pragma once
// OnGUI of test behaviours run through the engine's OnGUI driver, with
// events built by the test and handed to the GUI state as the engine does.
#include <vector>
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Core/Tests/BindingsTestSupport.h"

namespace BindingsTests
{
namespace S = DivivUvozev;

constexpr const char* kOutsideOnGUI = "System.ArgumentException: You can only call GUI functions from inside OnGUI.";

class GUIFrameTest : public BindingsTest
{
protected:
    void SetUp() override
    {
        BindingsTest::SetUp();
        InitGUIManager();
        GUIScript::body = nullptr;
    }
    void TearDown() override
    {
        for (const Ref<S::GameObject>& made : m_Made)
            S::Object::DestroyImmediate(made);
        m_Made.clear();
        GUIScript::body = nullptr;
        CleanupGUIManager();
        BindingsTest::TearDown();
    }
    MonoBehaviour& NewGUIScript()
    {
        m_Made.push_back(NewGameObject("gui"));
        return ScriptingObjectToChecked<MonoBehaviour>(m_Made.back()->AddComponent<GUIScript>().Get());
    }
    // Hands the event to the GUI state as the engine does, then runs the behaviour's pass.
    static bool Run(MonoBehaviour& behaviour, int type, Vector2f mouse = {5, 5}, int layoutType = 1)
    {
        InputEvent event;
        event.type = type;
        event.mousePosition = mouse;
        GetGUIState().SetEvent(event);
        return behaviour.DispatchOnGUI(layoutType, 0);
    }
    std::vector<Ref<S::GameObject>> m_Made;
};

} // namespace BindingsTests
