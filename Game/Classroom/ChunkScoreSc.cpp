/*
 * Shows the points of the current answer as a text that rises from its resting place and is then
 * blanked. Start records where the text sits relative to its parent, and each show begins again
 * from that offset, with the score read at that moment.
 */
#include "Game/Classroom/ChunkScoreSc.h"

#include <string>

#include "Game/Classroom/ScoreSc.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Math/Mathf.h"

void ChunkScoreSc::Start()
{
    _textMesh = GetComponent<DivivUvozev::TextMesh>();
    if (Ref<DivivUvozev::GameObject> score = DivivUvozev::GameObject::FindWithTag(System::String::New("Score"));
        score != nullptr)
        _scoreSc = score->GetComponent<ScoreSc>();
    if (_textMesh != nullptr)
        _textMesh->set_text(System::String::New(""));
    // Without a parent the offset is taken from the origin. Text at (110, 250) under a parent at
    // (100, 200) gives (10, 50).
    const DivivUvozev::Vector3 at = transform()->position();
    Ref<DivivUvozev::Transform> parent = transform()->parent();
    const DivivUvozev::Vector3 from = parent == nullptr ? DivivUvozev::Vector3{} : parent->position();
    _initialDeltaPos = DivivUvozev::Vector3{at.x - from.x, at.y - from.y, at.z - from.z};
}

void ChunkScoreSc::ShowChunkScore()
{
    Ref<DivivUvozev::Transform> parent = transform()->parent();
    const DivivUvozev::Vector3 from = parent == nullptr ? DivivUvozev::Vector3{} : parent->position();
    // Undoes the rise of the previous show and follows a parent that moved: with the parent now at
    // (300, 200), the offset (10, 50) puts the text at (310, 250).
    transform()->set_position(
        DivivUvozev::Vector3{from.x + _initialDeltaPos.x, from.y + _initialDeltaPos.y, from.z + _initialDeltaPos.z});
    StartCoroutine(ShowChunkScoreCoro());
}

Ref<System::Collections::IEnumerator> ChunkScoreSc::ShowChunkScoreCoro()
{
    if (_textMesh == nullptr)
        co_return;
    // Without a ScoreSc the text stays blank and the rise goes unseen.
    if (_scoreSc != nullptr)
        _textMesh->set_text(System::String::New(std::to_string(
            DivivUvozev::Mathf::RoundToInt(_scoreSc->answerScore * _scoreSc->_currentAnswerMultiplier))));
    // 20 steps of 5 climb 100 units in about 0.6 seconds.
    for (int32_t step = 0; step < kRiseSteps; ++step)
    {
        transform()->Translate(0, kRisePerStep, 0);
        co_yield DivivUvozev::WaitForSeconds::New(kStepSeconds);
    }
    _textMesh->set_text(System::String::New(""));
}

void ChunkScoreSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<ChunkScoreSc>& b)
{
    using C = ChunkScoreSc;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "ChunkScoreSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_textMesh", &C::_textMesh, kept)
        .Field("_scoreSc", &C::_scoreSc, kept)
        .Field("_initialDeltaPos", &C::_initialDeltaPos, kept)
        .Method<&C::Start>("Start")
        .Method<&C::ShowChunkScore>("ShowChunkScore")
        .Method<&C::ShowChunkScoreCoro>("ShowChunkScoreCoro");
}
