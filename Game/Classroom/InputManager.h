#pragma once
// InputManager: sends touch begin, move and end to the ITouchable under the
// finger. A finger keeps the receiver its touch began on until it ends, so
// moving onto another object still reports to the first. On the phone
// platforms it reads the touches, elsewhere the mouse (as finger 0).
#include <array>

#include "Game/Classroom/ITouchable.h"
#include "ScriptAPI/Core/Component.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

// In a namespace of its own: the engine has an input manager of that name.
namespace ClassroomTouch
{
class InputManager : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr int32_t kFingerSlots = 20;

    void Start();
    void Update();
    void UpdateTouchs();
    void UpdateMouse();
    // The receiver finger `fingerId` holds, or null.
    ITouchable* HeldBy(int32_t fingerId) const;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<InputManager>& b);

private:
    // The component under the world point that implements ITouchable.
    static Ref<DivivUvozev::Component> TouchableAt(DivivUvozev::Vector2 world);
    // Screen to world through the camera; without one the two are taken as one.
    static DivivUvozev::Vector2 ToWorld(const Ref<DivivUvozev::Camera>& camera, DivivUvozev::Vector2 screen);
    void Begin(int32_t slot, DivivUvozev::Vector2 world);
    void End(int32_t slot, DivivUvozev::Vector2 world);
    // The receiver a slot holds: none once its component is destroyed.
    ITouchable* ReceiverIn(int32_t slot) const { return touchedObjs[slot] != nullptr ? m_Receivers[slot] : nullptr; }

    // Held as components, so a destroyed receiver reads as none.
    std::array<Ref<DivivUvozev::Component>, kFingerSlots> touchedObjs{};
    // Each held component as its touch interface, cast once when the touch began.
    std::array<ITouchable*, kFingerSlots> m_Receivers{};
};
} // namespace ClassroomTouch
