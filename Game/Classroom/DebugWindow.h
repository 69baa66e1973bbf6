#pragma once
// DebugWindow: an on-screen log panel drawn with the immediate-mode GUI.
// It keeps the last 30 lines with the name of the object that wrote each;
// the panel can be collapsed and its background made more or less opaque.
// One panel lives for the process: made on first use, a second one
// destroys itself when it wakes.
#include <string>
#include <vector>

#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Vector2.h"

class DebugWindow : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr size_t kMaxLines = 30;
    static constexpr const char* kUnknownSpeaker = "UNKNOWN";

    // Raised by the classmate when it repairs a lost power-up link.
    static inline bool unexpectedCaseHappened = false;

    std::vector<std::string> lines;
    std::vector<std::string> speakers;
    DivivUvozev::Vector2 scrollPos{};
    float opacity = 0.5f;
    bool collapsed = false;

    DebugWindow();
    void Awake();
    void OnGUI();

    // The panel, made when there is none.
    static Ref<DebugWindow> get_main();
    static void AddLine(Ref<System::String> line, Ref<DivivUvozev::MonoBehaviour> speaker);
    static void Clear();
    // The background's alpha at an opacity: its integer part of 256ths, at most 255, over 255.
    static float BackgroundAlpha(float opacity);
    // The label the panel shows for line i.
    std::string LabelOf(size_t i) const { return speakers[i] + " says: " + lines[i]; }

    static void ResetStatics() { s_main = nullptr; unexpectedCaseHappened = false; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DebugWindow>& b);

private:
    static inline Ref<DebugWindow> s_main;
};

// DebugWindowExtensions: any behaviour writes to the panel through these.
struct DebugWindowExtensions
{
    static void SayToDebug(Ref<DivivUvozev::MonoBehaviour> behaviour, Ref<System::String> text)
    {
        DebugWindow::AddLine(std::move(text), std::move(behaviour));
    }
    static void ClearDebugWindow(Ref<DivivUvozev::MonoBehaviour>) { DebugWindow::Clear(); }
};
