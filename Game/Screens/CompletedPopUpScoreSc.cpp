/*
 * Fills a label with the level's score once, when the label starts. The keeper is found by its
 * "Score" tag, and a missing keeper, score component or text mesh ends the work quietly.
 */
#include "Game/Screens/CompletedPopUpScoreSc.h"

#include "Game/Classroom/ScoreSc.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"

void CompletedPopUpScoreSc::Start()
{
    _tm = GetComponent<DivivUvozev::TextMesh>();
    Ref<DivivUvozev::GameObject> keeper = DivivUvozev::GameObject::FindWithTag(System::String::New("Score"));
    if (!keeper)
        return;
    Ref<ScoreSc> score = keeper->GetComponent<ScoreSc>();
    // Read this one time; a score that changes later does not reach the label.
    if (score && _tm)
        _tm->set_text(score->GetCurrentScore());
}

void CompletedPopUpScoreSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<CompletedPopUpScoreSc>& b)
{
    constexpr uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "CompletedPopUpScoreSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_initialScale", &CompletedPopUpScoreSc::_initialScale, kept)
        .Field("_tm", &CompletedPopUpScoreSc::_tm, kept)
        .Method<&CompletedPopUpScoreSc::Start>("Start");
}
