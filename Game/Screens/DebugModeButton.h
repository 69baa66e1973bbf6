#pragma once
// DebugModeButton: the persistent debug-mode switch (the preference
// "DEBUG_MODE_ON", 1 or 0). A tap flips it, shows or hides the debug panel's
// children and colours the button red while on. It also holds the debug
// panel's save switches and the grade the debug level-end tool passes with;
// those live only as long as the process.
#include "Game/Classroom/ProgressBarFront.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/UI/Controls/Toggle.h"
#include "ScriptAPI/UI/Controls/ToggleGroup.h"

class DebugModeButton : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr const char* kDebugModeKey = "DEBUG_MODE_ON";

    static inline bool SaveLocally = true;
    static inline bool SaveRemotely = true;
    static inline ProgressBarFront::eClassGrade GradeToPass = ProgressBarFront::eClassGrade::aPlus;
    Ref<DivivUvozev::UI::Toggle> ToggleLocally;
    Ref<DivivUvozev::UI::Toggle> ToggleRemotely;

    // The stored debug mode; false when never set.
    static bool IsDebugMode();
    static void SetDebugMode(bool on);
    // The process-wide settings back to their start values.
    static void ResetStatics();

    void Awake();
    void Start();
    void OnMouseUpAsButton();
    void ToggleLocalSaveHandler(bool value) { SaveLocally = value; }
    void ToggleRemoteSaveHandler(bool value) { SaveRemotely = value; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DebugModeButton>& b);

private:
    void UpdateButtonColorByDebugMode();

    bool _isDebugMode = false;
    DivivUvozev::Color _orgColor;
};
