#pragma once
// ProgressBarFront: the progress bar whose answers give the level's grade.
// Here only what the level controller reads (the answers copied and the
// grade, 0 (failed) to 4 (the best)) and the bar's id, by which the scene
// builder hands it its level data.
#include <cstdint>

#include "ScriptAPI/Core/MonoBehaviour.h"
#include "Sdk/Scripts/PropertyListReader.h"

class ProgressBarFront : public DivivUvozev::MonoBehaviour
{
public:
    int32_t _currentNumOfAnswers = 0;
    int32_t _currentGrade = 0;
    int32_t id = 0;
    Ref<Brenvik::Plugins::ZOLT::PropertyListDictionary> _levelData;

    void UpdateFromXml(Ref<Brenvik::Plugins::ZOLT::PropertyListDictionary> bar) { _levelData = std::move(bar); }

    int32_t GetCurrentNumOfAnswers() const { return _currentNumOfAnswers; }
    Ref<System::String> GetGradeSymbol() const;
    bool IsMinimumGradeC() const { return _currentGrade >= 1; }
    bool FailedGrade() const { return _currentGrade <= 0; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ProgressBarFront>& b);
};
