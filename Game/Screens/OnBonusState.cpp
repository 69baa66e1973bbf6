/*
 * Runs the bonus as a chain in which each stage starts the next: a scale tween's completion call
 * starts the counting coroutine, whose end starts the second tween, whose completion settles the
 * timer. Start must run before SetBonus, because the chain works from the scale, position and
 * colour saved there. Until the last stage the added seconds are only display text.
 */
#include "Game/Screens/OnBonusState.h"

#include <charconv>
#include <string>

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/LevelTimer.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/KitText.h"
#include "Game/Map/MapExtensions.h"
#include "Game/Map/PersistenceMapServices.h"
#include "Game/Services/DeltaDNAHelper.h"
#include "Game/Tween/Tween.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"

namespace
{
// The saved levels' credits; 0 before the levels are loaded.
int32_t BonusReportCredits()
{
    BrenvikRuvov::Map::PersistenceMapServices levels;
    return levels.Initialized() ? BrenvikRuvov::Map::MapExtensions::GetTotalCredits(&levels) : 0;
}
} // namespace

void OnBonusState::Start()
{
    // Links are filled in before the saves, so the colour comes from the text that will be
    // recoloured.
    TakeMissingParts();
    _orgScale = transform()->localScale();
    _orgPos = transform()->position();
    if (text.Get())
        _orgColor = text->color();
}

// A timer object built without its links uses the level timer below it.
void OnBonusState::TakeMissingParts()
{
    // The timer comes first because the text is looked for through it; links already set are kept.
    if (!lt.Get())
        lt = gameObject()->GetComponentInChildren<LevelTimer>();
    if (!text.Get() && lt.Get())
        text = lt->_levelTimerTxt.Get() ? lt->_levelTimerTxt : lt->GetComponent<DivivUvozev::TextMesh>();
}

void OnBonusState::OnDestroy()
{
    // A completion call or counting step still pending would otherwise act on a destroyed object.
    Tween::Cancel(gameObject());
    StopAllCoroutines();
}

int32_t OnBonusState::ParseCount(const std::string& shown)
{
    const size_t first = shown.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return 0;
    const size_t last = shown.find_last_not_of(" \t\r\n");
    const char* begin = shown.data() + first;
    const char* end = shown.data() + last + 1;
    // from_chars takes a minus sign but no plus, so the plus is skipped by hand.
    if (*begin == '+')
        ++begin;
    int32_t value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The whole trimmed text must be used up: " +7 " gives 7, "12s" gives 0, and so does a number
    // too large for int32_t.
    return error == std::errc() && stop == end ? value : 0;
}

void OnBonusState::SetBonus()
{
    // The later stages use both links without checking them again.
    if (!lt.Get() || !text.Get())
        ScriptRuntime::ThrowNullReference();
    // Paused before the text is read, so the count starts from a number that isn't ticking.
    lt->PauseTime(true);
    _orgCount = ParseCount(KitText::Of(text->text()));
    DeltaDNA::DeltaDNAHelper::TimeExtended(COUNT_AMOUNT, RewardOrigin, GameController::GetCurrentLevel() + 1,
                                           PersistenceManager::Instance()->MaxOpenNoneFinishedLevel(),
                                           BonusReportCredits());
    Tween::Scale(gameObject(), _orgScale * SCALE_AMOUNT, kScaleSeconds)
        ->SetOnComplete(TweenRecord::CompleteCall::New<&OnBonusState::ScaleUpTweenDone>(Ref(this)), nullptr);
}

void OnBonusState::OnScaleUpDone() { StartCoroutine(System::String::New("CountUpCoro")); }

Ref<System::Collections::IEnumerator> OnBonusState::CountUpCoro()
{
    _counter = 0;
    // Makes 15 passes: from a shown 7 the text runs 8, 9 and so on up to 22, in about 0.75 s.
    while (_counter <= COUNT_AMOUNT - 1)
    {
        co_yield DivivUvozev::WaitForSeconds::New(kStepSeconds);
        ++_counter;
        // Widened to 64 bits so that a count near the int32_t limit can't overflow.
        text->set_text(System::String::New(std::to_string(int64_t(_orgCount) + _counter)));
    }
    text->set_color(kBonusColor);
    ScaleDown();
}

void OnBonusState::ScaleDown()
{
    Tween::Scale(gameObject(), _orgScale, kScaleSeconds)
        ->SetOnComplete(TweenRecord::CompleteCall::New<&OnBonusState::ScaleDownTweenDone>(Ref(this)), nullptr);
}

void OnBonusState::OnScaleDownDone()
{
    lt->PauseTime(false);
    lt->AddSeconds(COUNT_AMOUNT);
    text->set_color(_orgColor);
    transform()->set_position(_orgPos);
    // Raised last, so listeners find the bonus added and the text's colour restored.
    onCounterDone.Invoke();
}

void OnBonusState::DescribeScriptClass(ScriptRuntime::ClassBuilder<OnBonusState>& b)
{
    using O = OnBonusState;
    b.Name("", "OnBonusState")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("text", &O::text, ScriptRuntime::kFieldPublic)
        .Field("lt", &O::lt, ScriptRuntime::kFieldPublic)
        .Field("_orgColor", &O::_orgColor)
        .Field("_orgScale", &O::_orgScale)
        .Field("_orgPos", &O::_orgPos)
        .Field("_orgCount", &O::_orgCount)
        .Field("_counter", &O::_counter)
        .Field("onCounterDone", &O::onCounterDone, DivivUvozev::kEventField)
        .Method<&O::Start>("Start")
        .Method<&O::OnDestroy>("OnDestroy")
        .Method<&O::add_onCounterDone>("add_onCounterDone")
        .Method<&O::remove_onCounterDone>("remove_onCounterDone")
        .Method<&O::SetBonus>("SetBonus")
        .Method<&O::OnScaleUpDone>("OnScaleUpDone")
        .Method<&O::CountUpCoro>("CountUpCoro")
        .Method<&O::ScaleDown>("ScaleDown")
        .Method<&O::OnScaleDownDone>("OnScaleDownDone")
        .Method<&O::ScaleUpTweenDone>("ScaleUpTweenDone")
        .Method<&O::ScaleDownTweenDone>("ScaleDownTweenDone");
}
