#pragma once
// One named input axis: a key pair ramping between -1 and 1 (type 0), a
// mouse movement (type 1) or a joystick axis (type 2). Several axes may share
// a name; the input manager combines them. Stored with the buttons as key
// names, held in memory as key codes.
#include "Runtime/Core/Serialize/SerializeTraits.h"

#include <cmath>
#include <string>

class InputManager;

class InputAxis
{
public:
    enum Type
    {
        kKeyOrMouseButton = 0,
        kMouseMovement = 1,
        kJoystickAxis = 2,
    };

    InputAxis() = default;
    explicit InputAxis(std::string name) : m_Name(std::move(name)) {}
    virtual ~InputAxis() = default;
    InputAxis(const InputAxis&) = default;
    InputAxis& operator=(const InputAxis&) = default;

    // This frame's value from the manager's raw state; dt is the frame's delta time.
    virtual void Update(const InputManager& input, float dt);
    void ApplyGravity(float dt);

    // The four kinds of the default axes.
    void MakeKeyAxis(int positive, int negative, int altPositive, int altNegative);
    void MakeButtonAxis(int positive, int altPositive);
    void MakeMouseAxis(int mouseAxis);
    void MakeJoystickAxis(int joystickAxis);

    // Whether Update, with no key held or pressed, would leave this axis
    // exactly as it is: a key axis at zero whose raw value is the zero
    // Update writes (negative when inverted).
    bool RestsWithoutKeys() const
    {
        return type == kKeyOrMouseButton && value == 0.0f && std::signbit(rawValue) == invert && rawValue == 0.0f;
    }

    // rawValue for key axes, value for every other type.
    float GetValueRaw() const { return type == kKeyOrMouseButton ? rawValue : value; }

    static const char* GetTypeString() { return "InputAxis"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    std::string m_Name;
    std::string descriptiveName;
    std::string descriptiveNegativeName;
    int positiveButton = 0;
    int negativeButton = 0;
    int altPositiveButton = 0;
    int altNegativeButton = 0;
    int joyNum = 0; // 0: all joysticks combined
    int type = kKeyOrMouseButton;
    float value = 0.0f;
    float rawValue = 0.0f;
    int axis = 0;
    float gravity = 0.0f;
    float dead = 0.001f;
    float sensitivity = 0.1f;
    bool snap = false;
    bool invert = false;

private:
    template<class TransferFunction> static void TransferButton(TransferFunction& transfer, int& code, const char* name);
    void UpdateKeyAxis(const InputManager& input, float dt);
    void UpdateJoystickAxis(const InputManager& input);
    void UpdateMouseAxis(const InputManager& input);
};

// A stored axis takes at least 56 bytes (seven empty strings, three floats,
// two bools and padding, three ints): bounds the count read before resizing.
template<>
struct SerializeTraits<InputAxis>
{
    static const char* GetTypeString() { return InputAxis::GetTypeString(); }
    template<class TransferFunction> static void Transfer(InputAxis& data, TransferFunction& transfer) { data.Transfer(transfer); }
    static constexpr bool kIsBasic = false;
    static constexpr bool kMayHoldReferences = false;
    static constexpr std::size_t kMinimumSize = 56;
};
