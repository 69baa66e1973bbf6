#pragma once
// ProgressBarFrontShadow: the back of one progress bar. It carries the
// grade marks, places them along the bar on its first update, and sounds
// and pulses the mark of each grade the front reaches.
#include <array>
#include <cstdint>

#include "Game/Classroom/ProgressBarFront.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class ProgressBarFrontShadow : public DivivUvozev::MonoBehaviour
{
public:
    using Grade = ProgressBarFront::eClassGrade;

    int32_t _fullCheatingValue = 0;
    float _fullXScale = 0;
    // Grade 1 to 4 to its mark; null where the bar has none.
    std::array<Ref<DivivUvozev::Transform>, ProgressBarFront::kGrades> _marksHT;
    Ref<ProgressBarFront> _pbf;
    bool _doOnceInUpdate = false;
    std::array<int32_t, ProgressBarFront::kGrades> _gradesValue{};
    Ref<DivivUvozev::AudioSource> _audio;
    Grade _prevGrade = Grade::d;
    System::ArrayOf<Ref<DivivUvozev::AudioClip>> gradPassedSnds;

    void Start();
    void Update();
    void SetFullCheatingValue(int32_t value) { _fullCheatingValue = value; }
    void SetType(int32_t type, int32_t, int32_t);
    void UpdateGradeMarksLocation();
    void CheckGradPassed();
    void OnGradPassed(Grade grade);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ProgressBarFrontShadow>& b);
};
