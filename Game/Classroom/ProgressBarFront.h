#pragma once
// ProgressBarFront: the progress bar whose answers give the level's grade.
// Here only what the level controller reads: the answers copied and the
// grade, 0 (failed) to 4 (the best).
#include <cstdint>

#include "ScriptAPI/Core/MonoBehaviour.h"

class ProgressBarFront : public DivivUvozev::MonoBehaviour
{
public:
    int32_t _currentNumOfAnswers = 0;
    int32_t _currentGrade = 0;

    int32_t GetCurrentNumOfAnswers() const { return _currentNumOfAnswers; }
    Ref<System::String> GetGradeSymbol() const;
    bool IsMinimumGradeC() const { return _currentGrade >= 1; }
    bool FailedGrade() const { return _currentGrade <= 0; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ProgressBarFront>& b);
};
