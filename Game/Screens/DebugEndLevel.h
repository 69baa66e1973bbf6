#pragma once
// DebugEndLevel: the developer's "end with grade" button. On the world map it
// saves the typed count of levels as played with the grade (debug mode);
// in a level it ends the level: won for A+, timed out for any other grade.
#include "Game/Classroom/ProgressBarFront.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class DebugEndLevel : public DivivUvozev::MonoBehaviour
{
public:
    ProgressBarFront::eClassGrade grade = ProgressBarFront::eClassGrade::d;

    Ref<System::String> inputText() const { return _inputText; }
    void set_inputText(Ref<System::String> value) { _inputText = std::move(value); }

    // The typed count: a decimal number, at least 1 (anything else counts
    // as 1) and at most the regular levels.
    static int32_t LevelCount(const std::string& text);

    void EndLevel();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DebugEndLevel>& b);

private:
    Ref<System::String> _inputText;
};
