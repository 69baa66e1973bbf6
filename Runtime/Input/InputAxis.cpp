/*
 * Computes an axis's value each frame from the manager's raw input, offers presets for the default
 * kinds and serializes the settings. Update dispatches on the type: joystick and mouse axes derive
 * a fresh value, while key axes ramp the previous one and so depend on the state left by the last
 * frame. The current value and raw value are not stored.
 */
#include "Runtime/Input/InputAxis.h"

#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"

#include <algorithm>

namespace
{
constexpr TransferMetaFlags kAxisMetaFlags = 0x800;
}

void InputAxis::Update(const InputManager& input, float dt)
{
    // Undo last frame's negation: a key axis integrates its uninverted value.
    if (invert)
        value = -value;
    switch (type)
    {
    case kJoystickAxis: UpdateJoystickAxis(input); break;
    case kMouseMovement: UpdateMouseAxis(input); break;
    case kKeyOrMouseButton: UpdateKeyAxis(input, dt); break;
    default: break;
    }
    // An inverted key axis stored at -0.5 was flipped to 0.5 above, ramps to 0.56, and is stored
    // as -0.56 here. Without the first flip its ramp would run against its own sign each frame.
    if (invert)
    {
        value = -value;
        rawValue = -rawValue;
    }
}

void InputAxis::UpdateJoystickAxis(const InputManager& input)
{
    rawValue = input.GetJoystickPosition(joyNum, axis);
    const float v = rawValue * sensitivity;
    // Clamping comes first, then the dead zone, and the rest is rescaled so the value starts from
    // 0 at the zone's edge instead of jumping. With dead 0.19, an input of 0.595 gives 0.405 /
    // 0.81 = 0.5.
    if (v > 1.0f)
        value = 1.0f;
    else if (v < -1.0f)
        value = -1.0f;
    else if (v > -dead && v < dead)
        value = 0.0f;
    else if (v > 0.0f)
        value = (v - dead) / (1.0f - dead);
    else
        value = -((-v - dead) / (1.0f - dead));
}

void InputAxis::UpdateMouseAxis(const InputManager& input)
{
    const Vector4f& delta = input.GetMouseDelta();
    // Axis 3 reads z, and any number other than 0, 1 or 3 reads w.
    rawValue = axis == 0 ? delta.x : axis == 1 ? delta.y : axis == 3 ? delta.z : delta.w;
    // Neither clamped nor scaled by dt, as the delta already covers one frame: 20 units at
    // sensitivity 0.1 give 2.
    value = rawValue * sensitivity;
}

void InputAxis::UpdateKeyAxis(const InputManager& input, float dt)
{
    const bool pos = input.GetKey(positiveButton) || input.GetKey(altPositiveButton);
    const bool neg = input.GetKey(negativeButton) || input.GetKey(altNegativeButton);
    rawValue = 0.0f;
    // Opposite keys cancel in the raw value, but the smoothed value freezes where it is, without
    // gravity.
    if (pos && neg)
        return;
    if (pos)
    {
        // A snap spends this frame at zero; the ramp in the new direction starts with the next
        // update.
        if (snap && value < 0.0f)
            value = 0.0f;
        else
        {
            // With sensitivity 3 and dt 0.02 the value grows by 0.06 a frame, reaching the clamp
            // at 1 on the 17th frame from zero.
            value += sensitivity * dt;
            // Still pointing the other way: reverse faster.
            if (value < 0.0f)
                value += gravity * dt;
        }
        value = std::min(value, 1.0f);
        rawValue = 1.0f;
    }
    else if (neg)
    {
        if (snap && value > 0.0f)
            value = 0.0f;
        else
        {
            value -= sensitivity * dt;
            if (value > 0.0f)
                value -= gravity * dt;
        }
        value = std::max(value, -1.0f);
        rawValue = -1.0f;
    }
    else
        ApplyGravity(dt);
}

void InputAxis::ApplyGravity(float dt)
{
    if (gravity == 0.0f)
        return;
    if (value > 0.0f)
    {
        // The step may pass zero, and the check below stops it there: 0.04 less 0.06 becomes 0,
        // not -0.02, so the axis does not swing to the other side.
        value -= gravity * dt;
        if (value < 0.0f)
            value = 0.0f;
    }
    else if (value < 0.0f)
    {
        value += gravity * dt;
        if (value > 0.0f)
            value = 0.0f;
    }
}

void InputAxis::MakeKeyAxis(int positive, int negative, int altPositive, int altNegative)
{
    positiveButton = positive;
    negativeButton = negative;
    altPositiveButton = altPositive;
    altNegativeButton = altNegative;
    type = kKeyOrMouseButton;
    sensitivity = 3.0f;
    gravity = 3.0f;
    snap = true;
}

// At 1000 per second, any frame longer than a millisecond takes the value fully to 1 or back to 0,
// so a button hardly ramps. Clearing the negative codes keeps it from going below zero.
void InputAxis::MakeButtonAxis(int positive, int altPositive)
{
    positiveButton = positive;
    altPositiveButton = altPositive;
    negativeButton = 0;
    altNegativeButton = 0;
    type = kKeyOrMouseButton;
    sensitivity = 1000.0f;
    gravity = 1000.0f;
    snap = false;
}

void InputAxis::MakeMouseAxis(int mouseAxis)
{
    type = kMouseMovement;
    axis = mouseAxis;
    dead = 0.0f;
    sensitivity = 0.1f;
}

// Also resets invert, so a caller that wants an inverted stick must set it afterwards.
void InputAxis::MakeJoystickAxis(int joystickAxis)
{
    type = kJoystickAxis;
    axis = joystickAxis;
    gravity = 0.0f;
    dead = 0.19f;
    sensitivity = 1.0f;
    snap = false;
    invert = false;
}

// Buttons are stored by name: an unknown code writes "", an unknown name reads 0.
template<class TransferFunction>
void InputAxis::TransferButton(TransferFunction& transfer, int& code, const char* name)
{
    std::string keyName;
    // The name must be filled in before the transfer when writing, and can be turned into a code
    // only after it when reading.
    if constexpr (TransferFunction::IsWriting())
        keyName = KeyCodeToKeyName(code);
    transfer.Transfer(keyName, name, kAxisMetaFlags);
    if constexpr (TransferFunction::IsReading())
        code = KeyNameToKeyCode(keyName);
}

// The order of these calls is the stored layout, so reading and writing stay in step by sharing
// this one function.
template<class TransferFunction> void InputAxis::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(3);
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(descriptiveName, "descriptiveName");
    transfer.Transfer(descriptiveNegativeName, "descriptiveNegativeName");
    TransferButton(transfer, negativeButton, "negativeButton");
    TransferButton(transfer, positiveButton, "positiveButton");
    TransferButton(transfer, altNegativeButton, "altNegativeButton");
    TransferButton(transfer, altPositiveButton, "altPositiveButton");
    transfer.Transfer(gravity, "gravity");
    transfer.Transfer(dead, "dead");
    transfer.Transfer(sensitivity, "sensitivity", kAxisMetaFlags);
    transfer.Transfer(snap, "snap");
    transfer.Transfer(invert, "invert");
    // The two bools take two bytes; padding them to four puts the type on a four-byte boundary.
    transfer.Align();
    transfer.Transfer(type, "type", kAxisMetaFlags);
    transfer.Transfer(axis, "axis");
    transfer.Transfer(joyNum, "joyNum");
}

// The template's body is visible only in this source file, so each transfer class used elsewhere
// needs its instantiation here to link.
template void InputAxis::Transfer(BinaryReadTransfer&);
template void InputAxis::Transfer(BinaryWriteTransfer&);
template void InputAxis::Transfer(TypeTreeTransfer&);
