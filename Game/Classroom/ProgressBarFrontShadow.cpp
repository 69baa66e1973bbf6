/*
 * Watches a progress bar's front from the bar behind it, placing the grade marks once and then
 * signalling every change of grade. Start collects the mark children and the front among its
 * direct children. The first Update reads the thresholds and the full width from the front, and
 * each Update then compares the front's grade with the last one signalled. SetFullCheatingValue
 * has to be called before that first Update, because the marks are placed by dividing by its value
 * and are not placed again.
 */
#include "Game/Classroom/ProgressBarFrontShadow.h"

#include <string>

#include "Game/Kit/KitText.h"
#include "Game/Tween/Tween.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
// The grade a mark child stands for, by its name; 0 for any other child.
int32_t MarkGrade(const std::string& name)
{
    if (name == "APlusMark")
        return 4;
    if (name == "AMark")
        return 3;
    if (name == "BMark")
        return 2;
    if (name == "CMark")
        return 1;
    return 0;
}

constexpr float kPulseSeconds = 0.2f;
constexpr int32_t kPulseLoops = 2;
} // namespace

void ProgressBarFrontShadow::Start()
{
    _doOnceInUpdate = false;
    // The lowest grade counts as already signalled, so a front that still stands at d makes no
    // sound and no pulse.
    _prevGrade = Grade::d;
    _audio = gameObject()->AddComponent<DivivUvozev::AudioSource>();
    Ref<DivivUvozev::Transform> own = transform();
    // Only direct children are searched. When two share a mark name or the front's tag, the later
    // one replaces the earlier.
    for (int32_t i = 0; i < own->childCount(); ++i)
    {
        Ref<DivivUvozev::Transform> child = own->GetChild(i);
        if (const int32_t grade = MarkGrade(KitText::Of(child->name())); grade > 0)
            _marksHT[static_cast<size_t>(grade)] = child;
        if (KitText::Of(child->gameObject()->tag()) == "ProgBarFront")
            _pbf = child->GetComponent<ProgressBarFront>();
    }
}

void ProgressBarFrontShadow::Update()
{
    if (!_doOnceInUpdate)
        UpdateGradeMarksLocation();
    CheckGradPassed();
}

// The front sits at the bar's child 4, where the answers reach it; a bar whose
// first child carries no front passes the type to its tagged front instead.
void ProgressBarFrontShadow::SetType(int32_t type, int32_t, int32_t)
{
    Ref<DivivUvozev::Transform> own = transform();
    Ref<ProgressBarFront> front = own->GetChild(0)->GetComponent<ProgressBarFront>();
    // The loop ends at the first tagged child that has a front, since its condition tests front
    // again on each pass.
    for (int32_t i = 0; front == nullptr && i < own->childCount(); ++i)
        if (Ref<DivivUvozev::Transform> child = own->GetChild(i); KitText::Of(child->gameObject()->tag()) == "ProgBarFront")
            front = child->GetComponent<ProgressBarFront>();
    if (front == nullptr)
        ScriptRuntime::ThrowNullReference();
    front->SetType(type, 0, DivivUvozev::Color{});
}

void ProgressBarFrontShadow::UpdateGradeMarksLocation()
{
    // Set before the null test, so a bar without a front raises once and not on every frame.
    _doOnceInUpdate = true;
    if (_pbf == nullptr)
        ScriptRuntime::ThrowNullReference();
    _fullXScale = _pbf->GetFullXScale();
    _gradesValue = _pbf->GetGradesValues();
    const float frontX = _pbf->transform()->position().x;
    for (int32_t grade = 1; grade < ProgressBarFront::kGrades; ++grade)
    {
        const Ref<DivivUvozev::Transform>& mark = _marksHT[static_cast<size_t>(grade)];
        if (mark == nullptr)
        {
            DivivUvozev::Debug::LogError(System::String::New("No transform in _marksHT !!! " + std::to_string(grade)));
            continue;
        }
        // A threshold of 30 with a full value of 40 gives 0.75; with a full scale of 914 the mark
        // then stands 685.5 to the right of the front.
        const float ratio =
            static_cast<float>(_gradesValue[static_cast<size_t>(grade)]) / static_cast<float>(_fullCheatingValue);
        DivivUvozev::Vector3 at = mark->position();
        at.x = frontX + _fullXScale * ratio;
        mark->set_position(at);
        // A threshold above the full value would put its mark past the bar's end, so that mark is
        // hidden.
        if (ratio > 1)
            mark->gameObject()->SetActive(false);
    }
}

void ProgressBarFrontShadow::CheckGradPassed()
{
    if (_pbf == nullptr)
        return;
    // Only the grade seen now is signalled: a front that goes from d to b between two updates
    // signals b and passes over c.
    const Grade grade = _pbf->GetCurrentGrade();
    if (grade == _prevGrade)
        return;
    _prevGrade = grade;
    OnGradPassed(grade);
}

void ProgressBarFrontShadow::OnGradPassed(Grade grade)
{
    const int32_t g = static_cast<int32_t>(grade);
    // Clips are stored from grade c on, so c (1) plays clip 0 and aPlus (4) clip 3. A shorter list
    // leaves the higher grades silent, while their marks still pulse.
    if (g >= 1 && !gradPassedSnds.IsNull() && g <= static_cast<int32_t>(gradPassedSnds.Length()))
        _audio->PlayOneShot(gradPassedSnds[static_cast<size_t>(g - 1)]);
    if (g < 1 || g >= ProgressBarFront::kGrades)
        return;
    if (const Ref<DivivUvozev::Transform>& mark = _marksHT[static_cast<size_t>(g)]; mark != nullptr)
        Tween::Scale(mark->gameObject(), DivivUvozev::Vector3{1.2f, 1.2f, 0}, kPulseSeconds)->SetPingPong(kPulseLoops);
}

void ProgressBarFrontShadow::DescribeScriptClass(ScriptRuntime::ClassBuilder<ProgressBarFrontShadow>& b)
{
    using S = ProgressBarFrontShadow;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "ProgressBarFrontShadow")
        .Base<DivivUvozev::MonoBehaviour>()
        .NativeMembers<&S::_marksHT>()
        .Field("_fullCheatingValue", &S::_fullCheatingValue, kept)
        .Field("_fullXScale", &S::_fullXScale, kept)
        .Field("_pbf", &S::_pbf, kept)
        .Field("_doOnceInUpdate", &S::_doOnceInUpdate, kept)
        .Field("_audio", &S::_audio, kept)
        .Field("_prevGrade", &S::_prevGrade, kept)
        .Field("gradPassedSnds", &S::gradPassedSnds)
        .Method<&S::Start>("Start")
        .Method<&S::Update>("Update")
        .Method<&S::SetFullCheatingValue>("SetFullCheatingValue")
        .Method<&S::SetType>("SetType")
        .Method<&S::UpdateGradeMarksLocation>("UpdateGradeMarksLocation")
        .Method<&S::CheckGradPassed>("CheckGradPassed")
        .Method<&S::OnGradPassed>("OnGradPassed");
}
