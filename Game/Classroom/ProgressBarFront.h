#pragma once
// ProgressBarFront: one progress bar's filling front. It counts the answers
// copied in the level (never above fullCheatProg), keeps the grade
// thresholds and the grade reached, and shows the fill as its x scale.
#include <array>
#include <cstdint>

#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/TextMesh.h"
#include "Sdk/Scripts/PropertyListReader.h"

class GameController;

class ProgressBarFront : public DivivUvozev::MonoBehaviour
{
public:
    enum class eClassGrade : int32_t
    {
        d = 0,
        c = 1,
        b = 2,
        a = 3,
        aPlus = 4,
    };
    static constexpr int32_t kGrades = 5;

    float pace = 0;
    int32_t id = 1;
    int32_t fullCheatProg = 0;
    float _initialValue = 0;
    float _fullXScale = 914.0f;
    float _value = 0;
    float _Xlength = 0;
    Ref<GameController> _gameController;
    Ref<DivivUvozev::TextMesh> _TextMesh;
    int32_t _internalType = 1;
    eClassGrade _currentGrade = eClassGrade::d;
    std::array<int32_t, kGrades> _gradesValue{};
    bool _gradesAlreadyClaculated = false;

    void Start();
    void Update();
    // Adds answers while the game is played; true once the bar is full.
    bool accumulateAnswers(int32_t answers);
    eClassGrade GetCurrentGrade() const { return _currentGrade; }
    bool FailedGrade() const { return _currentGrade == eClassGrade::d; }
    Ref<System::String> GetGradeSymbol() const;
    static const char* GradeSymbol(eClassGrade grade);
    bool IsMinimumGradeC() const { return _gradesValue[1] < _gradesValue[2]; }
    // The smallest non-zero threshold; 999 when every one is 0.
    float GetPassingGrade() const;
    int32_t getGradePercentageFromPassGrade() const;
    int32_t GetCurrentNumOfAnswers() const;
    const std::array<int32_t, kGrades>& GetGradesValues();
    float GetFullXScale() const { return _fullXScale; }
    // Only in the debug mode.
    void setGrade(eClassGrade grade);
    void SetType(int32_t type, int32_t, DivivUvozev::Color);
    void UpdateFromXml(Ref<Brenvik::Plugins::ZOLT::PropertyListDictionary> bar);
    // Completes the missing thresholds from fullCheatProg, once.
    void CalcInitialGrades();
    eClassGrade CalcCurrentGrade() const;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ProgressBarFront>& b);

private:
    void PushFullValueToShadow();
    // The fill fraction of the current value; 0 for a bar of no size.
    float FillFraction() const;
};
