/*
 * Keeps a running total and the multiplier that prices the next chunk. Accumulate books a finished
 * chunk at the current multiplier and raises two flags. Each of the two StartingNextChunk methods
 * consumes its own flag, so the multiplier changes at most once per method for a finished chunk,
 * however often they are called. The bonus methods add to the same total but bypass the
 * multiplier.
 */
#include "Game/Classroom/ScoreSc.h"

#include <string>

#include "Game/Classroom/SceneBuilderSc.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Math/Mathf.h"

namespace
{
constexpr float kTimerLeftVolume = 0.7f;
} // namespace

void ScoreSc::Start()
{
    // The two chunk flags are not touched here, nor by ResetScoreMultipliers.
    _currentAnswerMultiplier = _initialAnswerMultiplier;
    _currentScore = 0;
}

void ScoreSc::UpdateFromXml(Ref<Brenvik::Plugins::ZOLT::PropertyListDictionary> xmlHT)
{
    auto read = [&](const char* key, float& field) {
        // The field's present value is passed as the fallback, so several layers can be applied in
        // turn, and a later one overrides just the keys it holds.
        field = SceneBuilderSc::GetPref(xmlHT, System::String::New(key), field);
    };
    read("answerScore", answerScore);
    read("sameStudentMultiplier", sameStudentMultiplier);
    read("differentStudentMultiplier", differentStudentMultiplier);
    read("spareTimePerSecond", spareTimePerSecond);
    read("scorePerCoin", scorePerCoin);
    read("scorePerMate", scorePerMate);
}

void ScoreSc::Accumulate()
{
    // The chunk is priced before any multiplier step, so the first one scores 50 * 1 = 50 with the
    // default values.
    _currentScore += static_cast<float>(GetCurrentChunkScore());
    _finishedLastChunk = true;
    _finishedChunkSinceLastDiffMul = true;
}

void ScoreSc::StartingNextChunk(bool)
{
    // Before the first finished chunk, and on repeated calls, there is nothing to reward and the
    // multiplier stays put.
    if (!_finishedLastChunk)
        return;
    _finishedLastChunk = false;
    // The growth is added, not multiplied: 1, 1.2, 1.4 by default, making successive chunks worth
    // 50, 60 and 70.
    _currentAnswerMultiplier += sameStudentMultiplier;
}

void ScoreSc::StartingNextChunkDiffMate()
{
    // This flag is separate from the one above because StartingNextChunk may already have cleared
    // its own for the same chunk.
    if (!_finishedChunkSinceLastDiffMul)
        return;
    _finishedChunkSinceLastDiffMul = false;
    const float stepBack = _currentAnswerMultiplier - sameStudentMultiplier;
    // Takes back one growth step, which cancels the one StartingNextChunk may just have added.
    // From 1.6 the step back gives 1.4, and the default factor of 1 leaves it there. From 1 it
    // would give 0.8, so 1 is used. The test against 1 comes before the factor is applied.
    _currentAnswerMultiplier = stepBack < 1 ? 1 : stepBack * differentStudentMultiplier;
}

int32_t ScoreSc::GetCurrentChunkScore() const
{
    // Rounding per chunk means that Accumulate adds whole points.
    return DivivUvozev::Mathf::RoundToInt(answerScore * _currentAnswerMultiplier);
}

Ref<System::String> ScoreSc::GetCurrentScore() const
{
    return System::String::New(std::to_string(DivivUvozev::Mathf::RoundToInt(_currentScore)));
}

void ScoreSc::AccumulateScorePerMate()
{
    Ref<DivivUvozev::AudioSource> source = GetComponent<DivivUvozev::AudioSource>();
    source->PlayOneShot(source->clip());
    _currentScore += scorePerMate;
}

void ScoreSc::AccumulateScoreByTimerLeftSecond()
{
    Ref<DivivUvozev::AudioSource> source = GetComponent<DivivUvozev::AudioSource>();
    source->PlayOneShot(source->clip(), kTimerLeftVolume);
    // One call pays for one second, so 12 seconds left take 12 calls and add 12000 by default.
    _currentScore += spareTimePerSecond;
}

void ScoreSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<ScoreSc>& b)
{
    using S = ScoreSc;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "ScoreSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("answerScore", &S::answerScore, ScriptRuntime::kFieldPublic)
        .Field("sameStudentMultiplier", &S::sameStudentMultiplier, ScriptRuntime::kFieldPublic)
        .Field("differentStudentMultiplier", &S::differentStudentMultiplier, ScriptRuntime::kFieldPublic)
        .Field("spareTimePerSecond", &S::spareTimePerSecond, ScriptRuntime::kFieldPublic)
        .Field("scorePerCoin", &S::scorePerCoin, ScriptRuntime::kFieldPublic)
        .Field("scorePerMate", &S::scorePerMate, ScriptRuntime::kFieldPublic)
        .Field("_initialAnswerMultiplier", &S::_initialAnswerMultiplier, kept)
        .Field("_currentAnswerMultiplier", &S::_currentAnswerMultiplier, kept)
        .Field("_currentScore", &S::_currentScore, kept)
        .Field("_finishedLastChunk", &S::_finishedLastChunk, kept)
        .Field("_finishedChunkSinceLastDiffMul", &S::_finishedChunkSinceLastDiffMul, kept)
        .Method<&S::Start>("Start")
        .Method<&S::Update>("Update")
        .Method<&S::UpdateFromXml>("UpdateFromXml")
        .Method<&S::Accumulate>("Accumulate")
        .Method<&S::StartingNextChunk>("StartingNextChunk")
        .Method<&S::StartingNextChunkDiffMate>("StartingNextChunkDiffMate")
        .Method<&S::ResetScoreMultipliers>("ResetScoreMultipliers")
        .Method<&S::GetCurrentChunkScore>("GetCurrentChunkScore")
        .Method<&S::GetCurrentScore>("GetCurrentScore")
        .Method<&S::AccumulateScorePerMate>("AccumulateScorePerMate")
        .Method<&S::AccumulateScoreByTimerLeftSecond>("AccumulateScoreByTimerLeftSecond");
}
