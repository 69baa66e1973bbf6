#pragma once
// The engine's input state (global manager, slot 1): keys held, gone down
// and gone up this frame as bit sets by key code, the mouse, 12 joysticks of
// 20 axes (joystick 0 combines the others) and the named axes. The shell
// writes raw state between frames; ProcessInput turns it into axis values
// and InputEndFrame forgets the frame's changes. Main thread.
//
// Key codes outside 0..569 are ignored by the writers and false to the
// queries; code 0 is no key and never becomes held.
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Input/InputAxis.h"
#include "Runtime/Input/KeyNames.h"

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

class InputManager : public GlobalGameManager
{
public:
    using Super = GlobalGameManager;
    static constexpr int kClassID = 13;
    static constexpr int kJoystickCount = 12;
    static constexpr int kJoystickAxisCount = 20;
    using KeySet = std::bitset<kKeyCodeCount>;

    InputManager(MemoryLabel label, ObjectCreationMode mode);
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "InputManager"; }
    static void RegisterClass();
    // Class start-up and clean-up: the key-name maps and the sensor receivers.
    static void InitializeClass();
    static void CleanupClass();

    void CheckConsistency() override { ResetInputAxes(); }
    // The default axes replace the loaded ones.
    void Reset() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void ProcessInput();
    void InputEndFrame();
    // Axis values, keys, joysticks and mouse movement to 0; the mouse
    // position and the strings stay.
    void ResetInputAxes();

    // down 1 presses, any other value releases.
    void SetKeyState(int code, int down);
    void SetJoystickPosition(int joystick, int axis, float value);
    void SetMousePosition(const Vector2f& position) { m_MousePosition = position; }
    void SetMouseDelta(const Vector4f& delta) { m_MouseDelta = delta; }

    bool GetKey(int code) const { return IsKeyCode(code) && (m_KeysHeld[code] || m_KeysDown[code]); }
    bool GetKeyDown(int code) const { return IsKeyCode(code) && m_KeysDown[code]; }
    bool GetKeyUp(int code) const { return IsKeyCode(code) && m_KeysUp[code]; }
    bool GetMouseButton(int button) const { return GetKey(MouseButtonKeyCode(button)); }
    bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseButtonKeyCode(button)); }
    bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseButtonKeyCode(button)); }
    // Of the axes named exactly `name`, the value of largest magnitude (the
    // first on a tie); 0 when none has the name.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    float GetJoystickPosition(int joystick, int axis) const;

    const Vector2f& GetMousePosition() const { return m_MousePosition; }
    const Vector4f& GetMouseDelta() const { return m_MouseDelta; }
    Vector2f GetMouseScrollDelta() const { return Vector2f{m_MouseDelta.z, m_MouseDelta.w}; }
    const KeySet& GetKeysHeld() const { return m_KeysHeld; }

    std::vector<InputAxis>& GetAxes() { return m_Axes; }
    const std::vector<InputAxis>& GetAxes() const { return m_Axes; }

    std::string& GetInputString() { return m_InputString; }
    std::string& GetCompositionString() { return m_CompositionString; }
    Vector2f& GetCompositionCursorPos() { return m_CompositionCursorPos; }
    bool GetTextFocus() const { return m_TextFocus; }
    void SetTextFocus(bool focus) { m_TextFocus = focus; }
    int GetIMECompositionMode() const { return m_IMECompositionMode; }
    void SetIMECompositionMode(int mode) { m_IMECompositionMode = mode; }
    bool GetQuitRequested() const { return m_QuitRequested; }
    void SetQuitRequested(bool requested) { m_QuitRequested = requested; }
    bool GetTouchesSimulateMouse() const { return m_TouchesSimulateMouse; }
    void SetTouchesSimulateMouse(bool simulate) { m_TouchesSimulateMouse = simulate; }

private:
    static bool IsKeyCode(int code) { return unsigned(code) < unsigned(kKeyCodeCount); }
    // -1 (no key) for a button past the key codes, without overflowing on the way.
    static int MouseButtonKeyCode(int button)
    {
        return button >= 0 && button < kKeyCodeCount - kFirstMouseButtonKeyCode ? kFirstMouseButtonKeyCode + button : -1;
    }
    template<class ValueOf> float LargestAxisValue(std::string_view name, ValueOf valueOf) const;

    std::vector<InputAxis> m_Axes;
    KeySet m_KeysHeld;
    KeySet m_KeysDown;
    KeySet m_KeysUp;
    Vector4f m_MouseDelta;
    Vector2f m_MousePosition;
    std::vector<std::vector<float>> m_JoystickAxes;
    // Whether a joystick position was set since joystick 0 was last combined.
    bool m_JoysticksChanged = true;
    std::string m_InputString;
    std::string m_CompositionString;
    Vector2f m_CompositionCursorPos;
    bool m_TextFocus = false;
    int m_IMECompositionMode = 0;
    bool m_QuitRequested = false;
    bool m_TouchesSimulateMouse = true;
};

// The manager in slot 1 of the manager context.
InputManager& GetInputManager();

// Appends the 18 default axes (Horizontal, Vertical, Fire1 ... Cancel).
void MakeDefaultInputs(InputManager& input);
