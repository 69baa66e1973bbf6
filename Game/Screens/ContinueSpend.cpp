/*
 * Holds the steps behind a continue: reading and spending the saved balance, reporting to the
 * analytics services and letting the level go on. Callers pay first, through UseExcuse or
 * RewardVideo, and call ContinueLevel afterwards. The payment also sets
 * OnBonusState::RewardOrigin, which is shared static state.
 */
#include "Game/Screens/ContinueSpend.h"

#include <algorithm>

#include "Game/Classroom/GameController.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/ZQUBgMusicMng.h"
#include "Game/Screens/OnBonusState.h"
#include "Game/Screens/RequiredObject.h"
#include "Game/Services/DeltaDNAHelper.h"
#include "Game/Services/FlurryWrapper.h"
#include "Platform/ScriptRuntime/Exception.h"

namespace
{
// The current level counts from 0 and the reports from 1, so index 0 is reported as level 1.
int32_t SpendLevelNumber() { return GameController::GetCurrentLevel() + 1; }

Ref<PersistenceManager> SpendSaved()
{
    Ref<PersistenceManager> saved = PersistenceManager::Instance();
    if (!saved.Get())
        ScriptRuntime::ThrowNullReference();
    return saved;
}
} // namespace

namespace ContinueSpend
{
int32_t Excuses()
{
    Ref<PersistenceManager> saved = PersistenceManager::Instance();
    // Missing data reads as an empty balance here, whereas the spending steps throw on it.
    return saved.Get() && saved->User.Get() ? saved->User->Excuses() : 0;
}

void SpendExcuse()
{
    Ref<PersistenceManager> saved = SpendSaved();
    if (!saved->User.Get())
        ScriptRuntime::ThrowNullReference();
    // Spending at 0 gives max(-1, 0), so the balance stays 0. The save comes before the report,
    // which thus describes a stored spend.
    saved->User->set_Excuses(std::max(saved->User->Excuses() - 1, 0));
    saved->User->Save();
    DeltaDNA::DeltaDNAHelper::ExcuseRetryTransaction(SpendLevelNumber(), saved->MaxOpenNoneFinishedLevel(), kExtraSeconds);
}

void ReportVideoStarted()
{
    DeltaDNA::DeltaDNAHelper::RewardedVideoStarted(SpendLevelNumber(), SpendSaved()->MaxOpenNoneFinishedLevel());
}

void ReportVideoContinue()
{
    FlurryWrapper::WatchedVideo(SpendLevelNumber());
    DeltaDNA::DeltaDNAHelper::VideoRetryTransaction(SpendLevelNumber(), SpendSaved()->MaxOpenNoneFinishedLevel(), kExtraSeconds);
}

void UseExcuse()
{
    SpendExcuse();
    OnBonusState::RewardOrigin = OnBonusState::RewardType::Excuse;
}

bool RewardVideo(bool shouldReward)
{
    // Comes before the reward check so that the music also resumes after a video that does not
    // pay.
    ZQUBgMusicMng::Instance()->Pause(false);
    if (!shouldReward)
        return false;
    ReportVideoContinue();
    OnBonusState::RewardOrigin = OnBonusState::RewardType::RV;
    return true;
}

void ContinueLevel() { RequiredObject(GameController::GetInstance()).UsedContinueButton(); }
} // namespace ContinueSpend
