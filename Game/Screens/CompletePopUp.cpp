/*
 * Fills the popup once, at Start, from the map's level service and the game controller that Awake
 * fetched. The level's record gives the grade credits, which are compared with the controller's
 * lastLevelCredits to choose the improvement mark. The credit total goes to the leaderboard and
 * also sets the line about the next gate. The success report comes last.
 */
#include "Game/Screens/CompletePopUp.h"

#include "Game/Classroom/GameController.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapExtensions.h"
#include "Game/Map/PersistenceMapServices.h"
#include "Game/Screens/CompletedPopUp.h"
#include "Game/Screens/RequiredObject.h"
#include "Game/Services/DeltaDNAHelper.h"
#include "Platform/ScriptRuntime/Registration.h"

namespace
{
using BrenvikRuvov::Map::MapExtensions;

Ref<System::String> OlderPopupText(const std::string& text) { return System::String::New(text); }
} // namespace

std::string CompletePopUp::CreditsLeftText(int32_t creditsLeft)
{
    // The caller passes required minus total, which goes negative once the total is beyond the
    // gate; zero and below both read as open. With 40 required and 28 earned the text starts with
    // "12 credits left".
    if (creditsLeft < 1)
        return "Next year is now open!";
    return std::to_string(creditsLeft) + " credits left till next year! ";
}

void CompletePopUp::Awake() { _gameController = GameController::GetInstance(); }

void CompletePopUp::Start()
{
    RequiredObject(powerUpUnlocked).SetActive(false);
    GameController& controller = RequiredObject(_gameController);
    // The controller counts levels from 0; the label, the level service and the report use the
    // number from 1.
    const int32_t level = GameController::GetCurrentLevel() + 1;
    RequiredObject(levelTxt).set_text(OlderPopupText("LEVEL " + std::to_string(level)));

    BrenvikRuvov::Map::Map& map = RequiredObject(BrenvikRuvov::Map::Map::Instance());
    BrenvikRuvov::Map::ILevelService* levels = map.LevelService();
    // The service is a plain pointer that RequiredObject does not check here, so a missing one is
    // raised as a script null reference.
    if (!levels)
        ScriptRuntime::ThrowNullReference();
    const int32_t total = MapExtensions::GetTotalCredits(levels);
    const int32_t required = MapExtensions::GetCreditsRequiredForNextGate(&map);
    const BrenvikRuvov::Map::ILevelService::LevelRef record = levels->GetLevel(level);
    const int32_t credits = MapExtensions::GetGradeCredits(record.Get());
    RequiredObject(creditsTxt).set_text(OlderPopupText(std::to_string(credits) + " / 35"));
    ShowImprovement(controller.lastLevelCredits, credits);
    SendGameCenterScore(total);
    RequiredObject(creditsToNextYearTxt).set_text(OlderPopupText(CreditsLeftText(required - total)));

    Ref<PersistenceManager> saved = PersistenceManager::Instance();
    // The reported total is worked out from the persistence services, separately from the map's
    // service used for the labels.
    BrenvikRuvov::Map::PersistenceMapServices savedLevels;
    // The record may be absent, in which case a score of 0 is reported.
    DeltaDNA::DeltaDNAHelper::LevelSucessfull(level, record ? record->Score() : 0, controller.currentGameMode,
                                              RequiredObject(saved).MaxOpenNoneFinishedLevel(),
                                              MapExtensions::GetTotalCredits(&savedLevels));
}

void CompletePopUp::ShowImprovement(int32_t previousCredits, int32_t credits)
{
    // A first pass has nothing to compare with.
    const bool compared = previousCredits != 0;
    // Going from 10 to 20 credits shows improved, 20 to 20 or 20 to 10 shows notImproved, and a
    // previous 0 hides both.
    RequiredObject(improved).SetActive(compared && credits > previousCredits);
    RequiredObject(notImproved).SetActive(compared && credits <= previousCredits);
}

// Shares the posting code and its connection and sign-in checks with CompletedPopUp; only the
// leaderboard differs.
void CompletePopUp::SendGameCenterScore(int32_t score) { CompletedPopUp::PostScore(LEADERBOARD_ID, score); }

void CompletePopUp::DescribeScriptClass(ScriptRuntime::ClassBuilder<CompletePopUp>& b)
{
    using C = CompletePopUp;
    b.Name("", "CompletePopUp")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("creditsTxt", &C::creditsTxt)
        .Field("creditsToNextYearTxt", &C::creditsToNextYearTxt)
        .Field("levelTxt", &C::levelTxt)
        .Field("improved", &C::improved)
        .Field("notImproved", &C::notImproved)
        .Field("powerUpUnlocked", &C::powerUpUnlocked)
        .Field("_gameController", &C::_gameController, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&C::Awake>("Awake")
        .Method<&C::Start>("Start")
        .Method<&C::OnDestroy>("OnDestroy")
        .Method<&C::SendGameCenterScore>("SendGameCenterScore");
}
