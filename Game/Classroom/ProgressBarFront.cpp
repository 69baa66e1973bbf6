#include "Game/Classroom/ProgressBarFront.h"

#include <algorithm>

#include "Platform/ScriptRuntime/Registration.h"

Ref<System::String> ProgressBarFront::GetGradeSymbol() const
{
    static constexpr const char* kSymbols[] = {"D", "C", "B", "A", "A+"};
    return System::String::New(kSymbols[std::clamp(_currentGrade, 0, 4)]);
}

void ProgressBarFront::DescribeScriptClass(ScriptRuntime::ClassBuilder<ProgressBarFront>& b)
{
    using P = ProgressBarFront;
    b.Name("", "ProgressBarFront")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_currentNumOfAnswers", &P::_currentNumOfAnswers, ScriptRuntime::kFieldPrivate)
        .Field("_currentGrade", &P::_currentGrade, ScriptRuntime::kFieldPrivate)
        .Field("id", &P::id)
        .Field("_levelData", &P::_levelData, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&P::UpdateFromXml>("UpdateFromXml")
        .Method<&P::GetCurrentNumOfAnswers>("GetCurrentNumOfAnswers")
        .Method<&P::GetGradeSymbol>("GetGradeSymbol")
        .Method<&P::IsMinimumGradeC>("IsMinimumGradeC")
        .Method<&P::FailedGrade>("FailedGrade");
}
