/*
 * Keeps the score of one progress bar: it adds copied answers up to a full value, turns the sum
 * into a fill length and a grade, and tells the caller when the bar is full. Settings come in
 * through UpdateFromXml, and CalcInitialGrades fills in the thresholds that are still zero.
 * accumulateAnswers only stores the new length; Update applies it to the object's scale on the
 * next frame. The full value also goes to the parent's shadow.
 */
#include "Game/Classroom/ProgressBarFront.h"

#include <algorithm>
#include <string>

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/ProgressBarFrontShadow.h"
#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Kit/KitText.h"
#include "Game/Screens/DebugModeButton.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Math/Mathf.h"

namespace
{
using Grade = ProgressBarFront::eClassGrade;

Ref<System::String> FrontText(const std::string& text) { return System::String::New(text); }

// F x share in single precision, halves away from zero.
int32_t ThresholdShare(int32_t full, float share)
{
    // For a full value of 50, a share of 0.6 gives 30 and a share of 0.7 gives 35.
    return DivivUvozev::Mathf::RoundToInt(static_cast<float>(full) * share);
}
} // namespace

void ProgressBarFront::Start()
{
    _gameController = GameController::GetInstance();
    _TextMesh = GetComponent<DivivUvozev::TextMesh>();
    _value = _initialValue;
    _Xlength = _initialValue;
    _internalType = 0;
    PushFullValueToShadow();
    _currentGrade = Grade::d;
    // Clearing the flag makes the next line calculate again even if GetGradesValues did so
    // earlier; thresholds that are no longer zero stay as they are.
    _gradesAlreadyClaculated = false;
    CalcInitialGrades();
    DivivUvozev::Vector3 scale = transform()->localScale();
    // The bar is drawn empty until the first Update; y and z keep their scale.
    scale.x = 0;
    transform()->set_localScale(scale);
}

void ProgressBarFront::Update()
{
    DivivUvozev::Vector3 scale = transform()->localScale();
    scale.x = _Xlength;
    transform()->set_localScale(scale);
}

float ProgressBarFront::FillFraction() const
{
    const float full = static_cast<float>(fullCheatProg);
    // Testing for a positive full value avoids a division by zero. A value of 36 out of 50 gives
    // 0.72.
    return full > 0 ? _value / full : 0.0f;
}

bool ProgressBarFront::accumulateAnswers(int32_t answers)
{
    // Answers that arrive while the game is not playing are dropped, and false is returned even
    // for a full bar.
    if (_gameController == nullptr || _gameController->GameNotPlaying())
        return false;
    const float full = static_cast<float>(fullCheatProg);
    // A bar of no size counts as full from the first answer, with an empty fill.
    const bool wasFull = _value >= full;
    // The sum is capped: 48 plus 5 with a full value of 50 becomes 50. A bar that is already full
    // stays there whatever the answers are, and reports true again.
    _value = wasFull ? full : std::min(_value + static_cast<float>(answers), full);
    _Xlength = FillFraction();
    // Must follow the new value, since the grade is worked out from _value; this also replaces a
    // grade forced through setGrade.
    _currentGrade = CalcCurrentGrade();
    return _value >= full;
}

const char* ProgressBarFront::GradeSymbol(eClassGrade grade)
{
    switch (grade)
    {
    case Grade::d: return "Failed";
    case Grade::c: return "C";
    case Grade::b: return "B";
    case Grade::a: return "A";
    case Grade::aPlus: return "A+";
    }
    // Reached only for a number outside the enum.
    return "";
}

Ref<System::String> ProgressBarFront::GetGradeSymbol() const { return FrontText(GradeSymbol(_currentGrade)); }

// Finds the smallest threshold that is not zero, in whatever order they stand; zero means not set.
// The fallback of 999 keeps the division in getGradePercentageFromPassGrade away from zero.
float ProgressBarFront::GetPassingGrade() const
{
    int32_t smallest = 0;
    for (int32_t threshold : _gradesValue)
        if (threshold != 0 && (smallest == 0 || threshold < smallest))
            smallest = threshold;
    return smallest == 0 ? 999.0f : static_cast<float>(smallest);
}

int32_t ProgressBarFront::getGradePercentageFromPassGrade() const
{
    // The cast cuts off the fraction. A value of 36 with a pass mark of 30 gives 120, so results
    // above 100 are normal.
    return static_cast<int32_t>(_value / GetPassingGrade() * 100.0f);
}

int32_t ProgressBarFront::GetCurrentNumOfAnswers() const { return DivivUvozev::Mathf::RoundToInt(_value); }

const std::array<int32_t, ProgressBarFront::kGrades>& ProgressBarFront::GetGradesValues()
{
    // Lets a caller read the thresholds before Start has run; the flag makes repeated calls cheap.
    CalcInitialGrades();
    return _gradesValue;
}

void ProgressBarFront::setGrade(eClassGrade grade)
{
    // Outside debug mode the call has no effect.
    if (DebugModeButton::IsDebugMode())
        _currentGrade = grade;
}

// The second and third arguments are ignored.
void ProgressBarFront::SetType(int32_t type, int32_t, DivivUvozev::Color)
{
    id = type;
    _internalType = type;
    DivivUvozev::Debug::Log(FrontText(KitText::Of(gameObject()->name()) + " Type " + std::to_string(type)));
    PushFullValueToShadow();
    // Fetched here as well as in Start, so the label can be written whichever of the two runs
    // first.
    _TextMesh = GetComponent<DivivUvozev::TextMesh>();
    if (_TextMesh == nullptr)
        ScriptRuntime::ThrowNullReference();
    _TextMesh->set_text(FrontText(std::to_string(GetCurrentNumOfAnswers())));
}

void ProgressBarFront::UpdateFromXml(Ref<Brenvik::Plugins::ZOLT::PropertyListDictionary> bar)
{
    using B = SceneBuilderSc;
    fullCheatProg = B::GetPref(bar, FrontText("fullCheatProg"), fullCheatProg);
    _gradesValue[4] = B::GetPref(bar, FrontText("aPlusGrade"), _gradesValue[4]);
    _gradesValue[3] = B::GetPref(bar, FrontText("aGrade"), _gradesValue[3]);
    _gradesValue[2] = B::GetPref(bar, FrontText("bGrade"), _gradesValue[2]);
    _gradesValue[1] = B::GetPref(bar, FrontText("cGrade"), _gradesValue[1]);
    pace = B::GetPref(bar, FrontText("pace"), pace);
    // A top grade from the data overrides fullCheatProg, even one read from the same data: with 50
    // and an aPlusGrade of 40, the bar is full at 40.
    if (_gradesValue[4] >= 1)
        fullCheatProg = _gradesValue[4];
}

void ProgressBarFront::CalcInitialGrades()
{
    if (_gradesAlreadyClaculated)
        return;
    _gradesAlreadyClaculated = true;
    std::array<int32_t, kGrades>& t = _gradesValue;
    // Makes the top threshold and the full value equal by raising the smaller to the larger, so A+
    // is reached exactly when the bar is full. This must come before the shares below, which are
    // taken from the full value.
    if (t[4] > fullCheatProg)
        fullCheatProg = t[4];
    else
        t[4] = fullCheatProg;
    static constexpr float kShares[] = {0, 0.6f, 0.7f, 0.8f};
    for (int32_t grade = 3; grade >= 1; --grade)
        if (t[static_cast<size_t>(grade)] == 0)
            t[static_cast<size_t>(grade)] = ThresholdShare(fullCheatProg, kShares[grade]);
}

ProgressBarFront::eClassGrade ProgressBarFront::CalcCurrentGrade() const
{
    // Goes from the highest grade down, so the first threshold reached is the best one. With 30,
    // 35, 40 and 50, a value of 36 misses 50 and 40 and gives b; below 30 it stays d.
    for (int32_t grade = 4; grade >= 1; --grade)
        if (_value >= static_cast<float>(_gradesValue[static_cast<size_t>(grade)]))
            return static_cast<eClassGrade>(grade);
    return Grade::d;
}

// The parent's shadow places the grade marks by the bar's full value.
void ProgressBarFront::PushFullValueToShadow()
{
    Ref<DivivUvozev::Transform> parent = transform()->parent();
    // A bar without a parent, or whose parent has no shadow, is accepted and nothing is sent.
    Ref<ProgressBarFrontShadow> shadow = parent == nullptr ? nullptr : parent->GetComponent<ProgressBarFrontShadow>();
    if (shadow != nullptr)
        shadow->SetFullCheatingValue(fullCheatProg);
}

// _initialValue and _fullXScale are private but not marked as unserialized, unlike the run-time
// state. The thresholds are not registered as a field.
void ProgressBarFront::DescribeScriptClass(ScriptRuntime::ClassBuilder<ProgressBarFront>& b)
{
    using P = ProgressBarFront;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "ProgressBarFront")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("pace", &P::pace)
        .Field("id", &P::id)
        .Field("fullCheatProg", &P::fullCheatProg)
        .Field("_initialValue", &P::_initialValue, ScriptRuntime::kFieldPrivate)
        .Field("_fullXScale", &P::_fullXScale, ScriptRuntime::kFieldPrivate)
        .Field("_value", &P::_value, kept)
        .Field("_Xlength", &P::_Xlength, kept)
        .Field("_gameController", &P::_gameController, kept)
        .Field("_TextMesh", &P::_TextMesh, kept)
        .Field("_internalType", &P::_internalType, kept)
        .Field("_currentGrade", &P::_currentGrade, kept)
        .Field("_gradesAlreadyClaculated", &P::_gradesAlreadyClaculated, kept)
        .Method<&P::Start>("Start")
        .Method<&P::Update>("Update")
        .Method<&P::accumulateAnswers>("accumulateAnswers")
        .Method<&P::GetCurrentGrade>("GetCurrentGrade")
        .Method<&P::FailedGrade>("FailedGrade")
        .Method<&P::GetGradeSymbol>("GetGradeSymbol")
        .Method<&P::IsMinimumGradeC>("IsMinimumGradeC")
        .Method<&P::GetPassingGrade>("GetPassingGrade")
        .Method<&P::getGradePercentageFromPassGrade>("getGradePercentageFromPassGrade")
        .Method<&P::GetCurrentNumOfAnswers>("GetCurrentNumOfAnswers")
        .Method<&P::GetFullXScale>("GetFullXScale")
        .Method<&P::setGrade>("setGrade")
        .Method<&P::SetType>("SetType")
        .Method<&P::UpdateFromXml>("UpdateFromXml")
        .Method<&P::CalcInitialGrades>("CalcInitialGrades")
        .Method<&P::CalcCurrentGrade>("CalcCurrentGrade");
}
