/*
 * Drives two text meshes that poll their source on every Update instead of being told of changes.
 * Each behaviour looks up a tagged object and its own text mesh in Start and keeps the references
 * for Update. They treat gaps differently: the grade text stays idle when something is missing,
 * while the score text raises a null-reference error.
 */
#include "Game/Classroom/ScoreDisplays.h"

#include <string>

#include "Game/Classroom/ProgressBarFront.h"
#include "Game/Classroom/ScoreSc.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Math/Mathf.h"

namespace
{
constexpr float kGradeShrink = 0.7f;
} // namespace

void ShowGradeSc::Start()
{
    // A zero scale means that none has been recorded yet, so the object's present scale is taken.
    // A non-zero value is kept and applied instead.
    if (_initialScale.x == 0 && _initialScale.y == 0 && _initialScale.z == 0)
        _initialScale = transform()->localScale();
    // Going back to the recorded scale first keeps the shrink below from compounding: if Start ran
    // twice on a scale of 1, the result would be 0.7 both times, not 0.49.
    transform()->set_localScale(_initialScale);
    Ref<DivivUvozev::GameObject> front = DivivUvozev::GameObject::FindWithTag(System::String::New("ProgBarFront"));
    _pgf = front == nullptr ? nullptr : front->GetComponent<ProgressBarFront>();
    _tm = GetComponent<DivivUvozev::TextMesh>();
    // With any of the three missing, the text keeps its full initial size and Update leaves it
    // alone.
    if (front == nullptr || _pgf == nullptr || _tm == nullptr)
        return;
    const DivivUvozev::Vector3 scale = transform()->localScale();
    transform()->set_localScale(DivivUvozev::Vector3{scale.x * kGradeShrink, scale.y * kGradeShrink, scale.z * kGradeShrink});
}

void ShowGradeSc::Update()
{
    if (_tm != nullptr && _pgf != nullptr)
        _tm->set_text(_pgf->GetGradeSymbol());
}

void CompleteScoreTextSc::Start()
{
    Ref<DivivUvozev::GameObject> score = DivivUvozev::GameObject::FindWithTag(System::String::New("Score"));
    // A missing score object fails here at once. A missing ScoreSc or text mesh is stored as null
    // and shows up as an error at the first Update.
    if (score == nullptr)
        ScriptRuntime::ThrowNullReference();
    _scoreSc = score->GetComponent<ScoreSc>();
    _textMesh = GetComponent<DivivUvozev::TextMesh>();
}

void CompleteScoreTextSc::Update()
{
    if (_textMesh == nullptr || _scoreSc == nullptr)
        ScriptRuntime::ThrowNullReference();
    // The total is kept as a float and rounded just for display, so 149.6 reads "Your score: 150".
    _textMesh->set_text(System::String::New("Your score: " +
                                            std::to_string(DivivUvozev::Mathf::RoundToInt(_scoreSc->_currentScore))));
}

void ShowGradeSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<ShowGradeSc>& b)
{
    // The grade text's initial scale is registered without the not-serialized flag, unlike the two
    // references, which Start looks up anew.
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "ShowGradeSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_initialScale", &ShowGradeSc::_initialScale, ScriptRuntime::kFieldPrivate)
        .Field("_pgf", &ShowGradeSc::_pgf, kept)
        .Field("_tm", &ShowGradeSc::_tm, kept)
        .Method<&ShowGradeSc::Start>("Start")
        .Method<&ShowGradeSc::Update>("Update");
}

void CompleteScoreTextSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<CompleteScoreTextSc>& b)
{
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "CompleteScoreTextSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_textMesh", &CompleteScoreTextSc::_textMesh, kept)
        .Field("_scoreSc", &CompleteScoreTextSc::_scoreSc, kept)
        .Method<&CompleteScoreTextSc::Start>("Start")
        .Method<&CompleteScoreTextSc::Update>("Update");
}

void LevelTxtSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<LevelTxtSc>& b)
{
    b.Name("", "LevelTxtSc").Base<DivivUvozev::MonoBehaviour>();
}

void SettingsSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<SettingsSc>& b)
{
    b.Name("", "SettingsSc").Base<DivivUvozev::MonoBehaviour>().Method<&SettingsSc::OnGUI>("OnGUI");
}
