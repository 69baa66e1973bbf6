/*
 * Keeps the raw key, mouse and joystick state and turns it into named axis values. Setters record
 * input as it arrives, ProcessInput updates the axes from it once a frame, and the lookups then
 * read the results by name. InputEndFrame drops what belongs to a single frame, so it has to come
 * after the reads. Only the axis settings are serialized beyond the base class's data.
 */
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/Sensors.h"

#include "Runtime/Base/Assert.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Time/TimeManager.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr TransferMetaFlags kAxesMetaFlags = 0x800;

// Keeps, per axis, the value of larger magnitude (the earlier one on a tie):
// a select without branches over two distinct arrays of the fixed axis
// count, which the compiler vectorises without a remainder loop.
void CombineLargest(float* __restrict into, const float* __restrict from)
{
    // The sign survives: 0.5 against -0.8 gives -0.8, while 0.5 against -0.5 stays 0.5.
    for (int i = 0; i < InputManager::kJoystickAxisCount; ++i)
        into[i] = std::fabs(from[i]) > std::fabs(into[i]) ? from[i] : into[i];
}
} // namespace

// Every joystick row gets the full axis count here, which CombineLargest relies on when it reads a
// fixed number of floats.
InputManager::InputManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_JoystickAxes(kJoystickCount, std::vector<float>(kJoystickAxisCount, 0.0f))
{
    MakeDefaultInputs(*this);
}

void InputManager::RegisterClass() { RegisterObjectClass<InputManager>("InputManager", false); }
void InputManager::InitializeClass()
{
    BuildKeyNameMaps();
    InstallSensorReceivers();
}

// Undoes InitializeClass, then drops sensor state and queued events, which would otherwise carry
// over into the next start.
void InputManager::CleanupClass()
{
    CleanupKeyNameMaps();
    UninstallSensorReceivers();
    ResetSensors();
    // Events the stopped engine's GUI never read.
    GetInputEventQueue().Clear();
}

InputManager& GetInputManager()
{
    return static_cast<InputManager&>(GetManagerFromContext(ManagerContext::kInputManager));
}

void InputManager::Reset()
{
    Super::Reset();
    // MakeDefaultInputs appends, so without this the defaults would be added behind the old axes.
    m_Axes.clear();
    m_CompositionString.clear();
    MakeDefaultInputs(*this);
}


// Joysticks are combined before the axes update, because an axis with joyNum 0 reads the combined
// row.
void InputManager::ProcessInput()
{
    // Joystick 0 holds, per axis, the value of largest magnitude; the lowest
    // joystick wins a tie. Combined again only when a position was set.
    if (m_JoysticksChanged)
    {
        std::vector<float>& combined = m_JoystickAxes[0];
        // Starting from zero matters: combining can only raise a magnitude, so an old maximum
        // would stay after its stick was released.
        std::fill(combined.begin(), combined.end(), 0.0f);
        for (int joystick = 1; joystick < kJoystickCount; ++joystick)
        {
            RUVOV_ASSERT(m_JoystickAxes[joystick].size() == size_t(kJoystickAxisCount));
            CombineLargest(combined.data(), m_JoystickAxes[joystick].data());
        }
        m_JoysticksChanged = false;
    }

    Object* time = GetManagerPtrFromContext(ManagerContext::kTimeManager);
    // Without a time manager dt is 0: key axes do not ramp, but their raw values still follow the
    // keys, and joystick and mouse axes update as usual.
    const float dt = time ? static_cast<TimeManager*>(time)->GetDeltaTime() : 0.0f;
    // With no key down, key axes at rest stay as they are: skipped.
    const bool anyKey = m_KeysHeld.any() || m_KeysDown.any();
    // A released key axis that is still falling back does not count as resting, so it is updated
    // until it reaches zero. Joystick and mouse axes never rest and are updated every time.
    for (InputAxis& axis : m_Axes)
        if (anyKey || !axis.RestsWithoutKeys())
            axis.Update(*this, dt);
}

// Held keys and joystick positions stay, since they last until a setter changes them.
void InputManager::InputEndFrame()
{
    m_KeysDown.reset();
    m_KeysUp.reset();
    m_MouseDelta = Vector4f();
    m_InputString.clear();
}

void InputManager::ResetInputAxes()
{
    for (InputAxis& axis : m_Axes)
    {
        axis.value = 0.0f;
        axis.rawValue = 0.0f;
    }
    // A key still physically down now counts as released, so the next SetKeyState reporting it
    // down registers as a new press.
    m_KeysHeld.reset();
    m_KeysDown.reset();
    m_KeysUp.reset();
    for (std::vector<float>& values : m_JoystickAxes)
        std::fill(values.begin(), values.end(), 0.0f);
    m_JoysticksChanged = true;
    m_MouseDelta = Vector4f();
}

void InputManager::SetKeyState(int code, int down)
{
    // Code 0 marks an unset button on an axis, so it must not be recorded as a key.
    if (code == 0 || !IsKeyCode(code))
        return;
    if (down == 1)
    {
        // Only a change from up to down counts as a press, so key repeat does not trigger it
        // again. A press and release within one frame leaves both the down and up bits set, with
        // the key not held.
        if (!m_KeysHeld[code])
            m_KeysDown[code] = true;
        m_KeysHeld[code] = true;
    }
    else
    {
        if (m_KeysHeld[code])
            m_KeysUp[code] = true;
        m_KeysHeld[code] = false;
    }
}

void InputManager::SetJoystickPosition(int joystick, int axis, float value)
{
    if (joystick >= 0 && joystick < kJoystickCount && axis >= 0 && axis < kJoystickAxisCount)
    {
        // A value written to joystick 0 lasts only until the next ProcessInput, which rebuilds
        // that row from the others.
        m_JoystickAxes[joystick][axis] = value;
        m_JoysticksChanged = true;
    }
}

float InputManager::GetJoystickPosition(int joystick, int axis) const
{
    if (joystick >= 0 && joystick < kJoystickCount && axis >= 0 && axis < kJoystickAxisCount)
        return m_JoystickAxes[joystick][axis];
    // An axis loaded with an out-of-range joystick or axis number therefore reads as centred.
    return 0.0f;
}

template<class ValueOf> float InputManager::LargestAxisValue(std::string_view name, ValueOf valueOf) const
{
    float result = 0.0f;
    for (const InputAxis& axis : m_Axes)
        if (axis.m_Name.size() == name.size() && axis.m_Name == name)
        {
            const float value = valueOf(axis);
            if (std::fabs(value) > std::fabs(result))
                result = value;
        }
    return result;
}

float InputManager::GetAxis(std::string_view name) const
{
    return LargestAxisValue(name, [](const InputAxis& axis) { return axis.value; });
}

// Just key axes skip smoothing here; a joystick axis still returns its value after dead zone and
// scaling.
float InputManager::GetAxisRaw(std::string_view name) const
{
    return LargestAxisValue(name, [](const InputAxis& axis) { return axis.GetValueRaw(); });
}

// True if any key axis of that name had one of its four buttons pressed, so either "Fire1" entry
// of the defaults can answer.
bool InputManager::GetButtonDown(std::string_view name) const
{
    for (const InputAxis& axis : m_Axes)
        if (axis.type == InputAxis::kKeyOrMouseButton && axis.m_Name == name &&
            (GetKeyDown(axis.positiveButton) || GetKeyDown(axis.negativeButton) || GetKeyDown(axis.altPositiveButton) ||
             GetKeyDown(axis.altNegativeButton)))
            return true;
    return false;
}

template<class TransferFunction> void InputManager::Transfer(TransferFunction& transfer)
{
    // The base class's data comes first in the stored layout, so this call must stay ahead of the
    // axes.
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Axes, "m_Axes", kAxesMetaFlags);
}

void InputManager::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void InputManager::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void InputManager::VirtualTransfer(PPtrRemapTransfer&) {} // holds no persistent pointers
void InputManager::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }
