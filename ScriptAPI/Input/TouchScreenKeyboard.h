#pragma once
// DivivUvozev.TouchScreenKeyboard: a script handle on the one on-screen
// keyboard, which every handle shares. A handle owns a native record of its
// options from construction until finalized; without one the getters answer
// "" or false and the setters do nothing.
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

namespace DivivUvozev
{
enum class TouchScreenKeyboardType : int32_t
{
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
};

struct TouchScreenKeyboard_InternalConstructorHelperArguments
{
    uint32_t keyboardType = 0;
    uint32_t autocorrection = 0;
    uint32_t multiline = 0;
    uint32_t secure = 0;
    uint32_t alert = 0;
};

class TouchScreenKeyboard : public System::Object
{
public:
    // Shows the keyboard at once with the text.
    static Ref<TouchScreenKeyboard> New(Ref<System::String> text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                        bool multiline, bool secure, bool alert, Ref<System::String> textPlaceholder);
    static Ref<TouchScreenKeyboard> Open(Ref<System::String> text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                         bool multiline, bool secure, bool alert, Ref<System::String> textPlaceholder)
    {
        return New(std::move(text), keyboardType, autocorrection, multiline, secure, alert, std::move(textPlaceholder));
    }
    static Ref<TouchScreenKeyboard> Open(Ref<System::String> text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                         bool multiline, bool secure)
    {
        return New(std::move(text), keyboardType, autocorrection, multiline, secure, false, System::String::Empty());
    }
    static Ref<TouchScreenKeyboard> Open(Ref<System::String> text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                         bool multiline)
    {
        return Open(std::move(text), keyboardType, autocorrection, multiline, false);
    }
    ~TouchScreenKeyboard() override;
    // Frees the native record; the on-screen keyboard stays as it is. Twice is harmless.
    void Destroy();

    Ref<System::String> text();
    void set_text(Ref<System::String> value);
    static void set_hideInput(bool value);
    bool active();
    // True shows the keyboard again with this handle's options and no text.
    void set_active(bool value);
    bool done();
    bool wasCanceled();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TouchScreenKeyboard>& b);

    void* m_Ptr = nullptr;
};
} // namespace DivivUvozev
