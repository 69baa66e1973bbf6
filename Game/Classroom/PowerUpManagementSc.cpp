/*
 * Plans the spawn times of a level's power-ups and places each on a random classmate when its time
 * comes. UpdateFromXml fills the weights and the catalogue and must run before Start, which draws
 * the plan once. Update then runs the steps listed in updater, which add and remove one another:
 * GetSpawnTime takes the next time, WaitWithAssignment holds it back while another power-up is
 * out, and WaitToAssignPowerup places it. The steps share nextPowerUpInSeconds, where -1 means
 * that none is pending, and isFreeForAssign. After a placing the chain rests until the
 * controller's notice adds GetSpawnTime again.
 */
#include "Game/Classroom/PowerUpManagementSc.h"

#include <algorithm>
#include <cmath>

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/PowerUpSc.h"
#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Math/Random.h"

namespace
{
using DivivUvozev::Debug;
using DivivUvozev::GameObject;

Ref<System::String> ScheduleText(const std::string& text) { return System::String::New(text); }

Ref<PowerUpItem::Dictionary> SubDictionary(const Ref<PowerUpItem::Dictionary>& from, const std::string& key)
{
    // Passing null through lets ReadCatalogue ask a missing "powerUpStore" section for durations
    // without a check of its own.
    if (from == nullptr)
        return nullptr;
    Ref<System::Object> value;
    from->TryGetValue(ScheduleText(key), value);
    return DivivUvozev::As<PowerUpItem::Dictionary>(value);
}

// The player's saved upgrade level for a kind with store durations; -1 for a kind without upgrades.
int32_t UpgradeLevelOf(const std::string& name)
{
    Ref<PersistenceManager> saved = PersistenceManager::Instance();
    if (saved == nullptr || saved->User == nullptr)
        ScriptRuntime::ThrowNullReference();
    const Ref<UserWrapper>& user = saved->User;
    if (name == "candy")
        return user->CandyUpgradeLevel();
    if (name == "ghost")
        return user->GhostUpgradeLevel();
    if (name == "abduction")
        return user->AbductionUpgradeLevel();
    // The catalogue and the saved data use different words here: "time" reads the freeze level,
    // and "teleport" below reads the skates level.
    if (name == "time")
        return user->FreezeUpgradeLevel();
    if (name == "teleport")
        return user->SkatesUpgradeLevel();
    return -1;
}
} // namespace

template <auto Step>
void PowerUpManagementSc::AddStep()
{
    Ref<Updater> step = Updater::New<Step>(Ref<PowerUpManagementSc>(this));
    // Removing first keeps a step in the list at most once, however often it is added; adding it
    // again just moves it to the end.
    updater = Updater::Combine(Updater::Remove(updater, step), step);
}

template <auto Step>
void PowerUpManagementSc::RemoveStep()
{
    // Delegates are matched by target and method, so a newly made one takes out the one added
    // earlier.
    updater = Updater::Remove(updater, Updater::New<Step>(Ref<PowerUpManagementSc>(this)));
}

// --- the level data ---

void PowerUpManagementSc::UpdateFromXml(Ref<Dictionary> section)
{
    if (section == nullptr)
        return;
    powerUpNumber = SceneBuilderSc::GetPref(section, ScheduleText("powerUpNumber"), powerUpNumber);
    startTime = SceneBuilderSc::GetPref(section, ScheduleText("startTime"), startTime);
    if (Ref<Dictionary> weights = SubDictionary(section, "powerUpProbability"); weights != nullptr)
        ReadProbabilities(weights);
    if (Ref<Dictionary> kinds = SubDictionary(section, "powerUps"); kinds != nullptr)
        ReadCatalogue(kinds, SubDictionary(section, "powerUpStore"));
}

void PowerUpManagementSc::ReadProbabilities(const Ref<Dictionary>& weights)
{
    // Emptied first, so reading a second section replaces the weights and does not add to them.
    // Without a weights section the old ones stay.
    _myProbablity->Clear();
    for (const auto& [name, weight] : *weights)
    {
        (void)weight;
        // The weight is read again by name through GetPref, which answers 0 when it finds none.
        _myProbablity->Add(name, SceneBuilderSc::GetPref(weights, name, int32_t{0}));
    }
}

void PowerUpManagementSc::ReadCatalogue(const Ref<Dictionary>& kinds, const Ref<Dictionary>& store)
{
    for (const auto& [key, value] : *kinds)
    {
        Ref<Dictionary> entry = DivivUvozev::As<Dictionary>(value);
        // An entry that is not a dictionary is passed over, and the other kinds are still read.
        if (entry == nullptr)
            continue;
        PowerUpItem item;
        item.name = KitText::Of(key);
        item.UpdateFromXml(entry);
        // Must follow UpdateFromXml, since the store's duration replaces the effectiveTime read
        // there.
        if (Ref<Dictionary> durations = SubDictionary(store, item.name); durations != nullptr)
            ApplyStoreDuration(item, durations);
        _pwNamePerLevelCount[item.name] = 0;
        Debug::Log(KitText::Join("POWER UP!!!!!!!!!!!!!!!!!!!!!!!! Inserting PowerUp ", item.name, " duration: ",
                                 item.effectiveTime));
        // std::move is only a cast, so item.name is still intact when it serves as the key; the
        // contents move in the assignment. Nothing may use item after this line.
        _powerUpsTypesHT[item.name] = std::move(item);
    }
}

void PowerUpManagementSc::ApplyStoreDuration(PowerUpItem& item, const Ref<Dictionary>& durations)
{
    const int32_t level = UpgradeLevelOf(item.name);
    if (level < 0)
    {
        Debug::Log(KitText::Join("POWER UP DURATION SCREWED UP YO", item.name));
        return;
    }
    // A ghost at upgrade level 2 reads "duration2"; if the store lacks that key, the time from the
    // level data stays.
    item.effectiveTime = SceneBuilderSc::GetPref(durations, ScheduleText("duration" + std::to_string(level)),
                                                 item.effectiveTime);
}

// --- life cycle ---

void PowerUpManagementSc::Start()
{
    updater = nullptr;
    AddStep<&PowerUpManagementSc::Empty>();
    _gameController = GameController::GetInstance();
    // A level without power-ups stops here with only the Empty step, no plan and no subscriptions.
    if (powerUpNumber <= 0)
        return;
    _gameController->RegisterLevelEndedDelegate(
        GameController::LevelEndedDelegate::New<&PowerUpManagementSc::LevelEnded>(Ref<PowerUpManagementSc>(this)));
    // Must come before the plan is drawn, as the plan uses this generator. The millisecond gives a
    // seed from 0 to 999.
    DivivUvozev::Random::set_seed(System::DateTime::Now().Millisecond());
    CreatePowerUpDistributionArray();
    AddStep<&PowerUpManagementSc::GetSpawnTime>();
    _gameController->add_powerupPickedOrExpired(
        GameController::Notice::New<&PowerUpManagementSc::OnPowerupPickedOrExpired>(Ref<PowerUpManagementSc>(this)));
}

void PowerUpManagementSc::Update()
{
    // Steps may change the list while it runs: the list that runs is held.
    if (Ref<Updater> steps = updater; steps != nullptr)
        steps->Invoke();
}

void PowerUpManagementSc::OnDestroy()
{
    // The controller is null if the object goes before Start has run. Otherwise an equal delegate
    // takes out the subscription, so the controller no longer calls this manager for it.
    if (_gameController != nullptr)
        _gameController->remove_powerupPickedOrExpired(GameController::Notice::New<&PowerUpManagementSc::OnPowerupPickedOrExpired>(
            Ref<PowerUpManagementSc>(this)));
    updater = nullptr;  // its steps target this manager
}

void PowerUpManagementSc::LevelEnded(int32_t, int32_t) { StopAllCoroutines(); }

// If a time is still pending, GetSpawnTime stays in the list and does nothing until that time has
// been used.
void PowerUpManagementSc::OnPowerupPickedOrExpired() { AddStep<&PowerUpManagementSc::GetSpawnTime>(); }

// --- the plan ---

void PowerUpManagementSc::CreatePowerUpDistributionArray()
{
    powerUpLocationInSeconds.clear();
    if (powerUpNumber <= 0)
        return;
    const float duration = _gameController->GetLevelDuration();
    // Suppose a duration of 100, a margin of 5 and 3 power-ups: the step is about 31.7 and the
    // first draw lies between 5 and 36.7. A draw of 20.7 is cut to 20, so the second lies between
    // 25 and 56.7. No upper bound passes 95.
    const float step = (duration - kMargin) / static_cast<float>(powerUpNumber);
    float lower = kMargin;
    for (int32_t i = 0; i < powerUpNumber; ++i)
    {
        const float upper = std::min(lower + step, duration - kMargin);
        const float whole = std::trunc(DivivUvozev::Random::Range(lower, upper));
        powerUpLocationInSeconds.push_back(whole);
        lower = whole + kMargin;
    }
}

// --- the steps ---

bool PowerUpManagementSc::StepsHeld() const
{
    // Steps ask this before changing anything, so a pause freezes the plan and the assignment
    // delay as they are.
    return GameController::IsGamePaused() || _gameController->GetGameState() != GameController::GameStateEnum::playing;
}

bool PowerUpManagementSc::BoardHasPowerUp() { return GameObject::FindWithTag(ScheduleText("PowerUp")) != nullptr; }

void PowerUpManagementSc::GetSpawnTime()
{
    if (StepsHeld() || nextPowerUpInSeconds != -1)
        return;
    // With the plan used up the step takes itself out; a later notice adds it once more, and it
    // leaves again in the same way.
    if (powerUpLocationInSeconds.empty())
    {
        RemoveStep<&PowerUpManagementSc::GetSpawnTime>();
        return;
    }
    nextPowerUpInSeconds = powerUpLocationInSeconds.front();
    powerUpLocationInSeconds.pop_front();
    // Looked up once, when the time is taken. If the board is occupied, only WaitWithAssignment
    // can set the flag to true again.
    isFreeForAssign = !BoardHasPowerUp();
    if (!isFreeForAssign)
    {
        assignDelay = DivivUvozev::Random::Range(kMinAssignDelay, kMaxAssignDelay);
        AddStep<&PowerUpManagementSc::WaitWithAssignment>();
    }
    // Added in both cases, as it idles while isFreeForAssign is false. The list now running is not
    // altered, so the step first runs in the next Update.
    AddStep<&PowerUpManagementSc::WaitToAssignPowerup>();
    RemoveStep<&PowerUpManagementSc::GetSpawnTime>();
}

void PowerUpManagementSc::WaitWithAssignment()
{
    if (StepsHeld())
        return;
    // Takes off one fixed step per Update, so the delay is counted in frames: at 0.02 a delay of 1
    // lasts about 50 of them.
    assignDelay -= DivivUvozev::Time::fixedDeltaTime();
    if (assignDelay > 0)
        return;
    if (!BoardHasPowerUp())
    {
        Debug::LogError(ScheduleText("***** WaitWithAssignment Finished"));
        assignDelay = 0;
        isFreeForAssign = true;
        RemoveStep<&PowerUpManagementSc::WaitWithAssignment>();
        return;
    }
    // The board is still occupied, so a new random delay is drawn and the step stays in the list.
    assignDelay = DivivUvozev::Random::Range(kMinAssignDelay, kMaxAssignDelay);
    Debug::LogError(KitText::Join("***** WaitWithAssignment wait again: ", assignDelay));
}

void PowerUpManagementSc::WaitToAssignPowerup()
{
    if (StepsHeld() || nextPowerUpInSeconds == -1 || !isFreeForAssign)
        return;
    // The controller's seconds are taken as the time left: a duration of 90 with 70 left gives 20
    // passed, so a power-up planned for 25 waits on.
    secondsPassedFromGameStart = _gameController->GetLevelDuration() - static_cast<float>(_gameController->GetCurrentSeconds());
    if (secondsPassedFromGameStart < nextPowerUpInSeconds)
        return;
    Ref<Mate> mate = SelectRandomMate(_lastMateWithPopupId);
    // Nothing has been reset yet, so the same time is tried again in the next frame.
    if (mate == nullptr)
        return;
    // A drawn kind missing from the catalogue raises here and is drawn again
    // next frame; a missing prefab uses the time up.
    AssignPowerUpToMate(mate);
    // Back to -1, without which GetSpawnTime would never take another time from the plan.
    nextPowerUpInSeconds = -1;
    secondsPassedFromGameStart = 0;
    isFreeForAssign = false;
    RemoveStep<&PowerUpManagementSc::WaitToAssignPowerup>();
}

// --- placing ---

Ref<Mate> PowerUpManagementSc::SelectRandomMate(int32_t lastTableId)
{
    System::ArrayOf<Ref<GameObject>> mates = GameObject::FindGameObjectsWithTag(ScheduleText("Mate"));
    const int32_t count = static_cast<int32_t>(mates.Length());
    // Draws with repetition, so the same classmate can come up twice and a suitable one can be
    // missed; null therefore means none was found this time, not that none exists.
    for (int32_t attempt = 0; attempt < count; ++attempt)
    {
        Ref<GameObject> drawn = mates[static_cast<size_t>(DivivUvozev::Random::Range(0, count))];
        Ref<Mate> mate = drawn == nullptr ? Ref<Mate>() : drawn->GetComponent<Mate>();
        if (mate == nullptr)
            continue;
        // Keeps two power-ups in a row off the same table, but not with a single classmate, who
        // could then never get another.
        if (count >= 2 && mate->GetMyTableId() == lastTableId)
            continue;
        Ref<DivivUvozev::Renderer> look = mate->renderer();
        if (mate->IsInCopySession() || look == nullptr || !look->enabled() || mate->IsPowerUpOnMe())
            continue;
        return mate;
    }
    return nullptr;
}

void PowerUpManagementSc::AssignPowerUpToMate(Ref<Mate> mate)
{
    const std::string name = KitText::Of(_myProbablity->GetNextState());
    const auto found = _powerUpsTypesHT.find(name);
    if (found == _powerUpsTypesHT.end())
        ScriptRuntime::ThrowNullReference();
    const PowerUpItem& item = found->second;
    // The path uses the type and the lookup above uses the name, so several kinds can share one
    // prefab: type "ghost" loads "Prefabs/PowerUps/PowerUp-ghost".
    Ref<GameObject> powerUp = DivivUvozev::As<GameObject>(DivivUvozev::Object::Instantiate(
        DivivUvozev::Resources::Load(ScheduleText("Prefabs/PowerUps/PowerUp-" + item.type))));
    if (powerUp == nullptr)
        return;
    // Remembered only once the object exists, so a missing prefab does not bar this table from the
    // next draw.
    _lastMateWithPopupId = mate->GetMyTableId();
    powerUp->transform()->set_parent(mate->transform());
    // Set after the parent, so the power-up sits at the classmate's own place and moves along with
    // him from then on.
    powerUp->transform()->set_position(mate->transform()->position());
    powerUp->set_name(ScheduleText("Powerup-" + item.type));
    _gameController->OnPowerUpShown(powerUp);
    Ref<PowerUpSc> script = powerUp->GetComponent<PowerUpSc>();
    if (script == nullptr)
        ScriptRuntime::ThrowNullReference();
    script->ConfigurePowerUp(mate, ScheduleText(item.type), item.effectiveTime, item.showTime);
}

// The classmate passes the power-up's type; it is looked up among the kinds'
// names. A power-up whose name the catalogue lacks is linked again as it is,
// so that the touch still takes it.
void PowerUpManagementSc::ReconfigurePowerUp(Ref<Mate> mate, Ref<PowerUpSc> powerUp, Ref<System::String> name)
{
    if (powerUp == nullptr)
        ScriptRuntime::ThrowNullReference();
    // The text passed in is a type, so a hit needs a kind whose name equals it.
    const auto found = _powerUpsTypesHT.find(KitText::Of(name));
    if (found == _powerUpsTypesHT.end())
    {
        Debug::LogError(KitText::Join("ReconfigurePowerUp: no power-up kind ", name));
        powerUp->Relink(std::move(mate), std::move(name));
        return;
    }
    const PowerUpItem& item = found->second;
    // Hands over the catalogue's full times, not what was left of them.
    powerUp->ConfigurePowerUp(std::move(mate), ScheduleText(item.type), item.effectiveTime, item.showTime);
}

void PowerUpManagementSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<PowerUpManagementSc>& b)
{
    using P = PowerUpManagementSc;
    // Marks the working state as private and not serialized, while powerUpNumber and startTime are
    // registered without these flags.
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "PowerUpManagementSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("powerUpNumber", &P::powerUpNumber)
        .Field("startTime", &P::startTime)
        .Field("_gameController", &P::_gameController, kept)
        .Field("_myProbablity", &P::_myProbablity, kept)
        .Field("_lastMateWithPopupId", &P::_lastMateWithPopupId, kept)
        .Field("nextPowerUpInSeconds", &P::nextPowerUpInSeconds, kept)
        .StaticField("unexpectedCaseHappened", &P::unexpectedCaseHappened)
        .Field("updater", &P::updater, kept)
        .Field("assignDelay", &P::assignDelay, kept)
        .Field("isFreeForAssign", &P::isFreeForAssign, kept)
        .Field("secondsPassedFromGameStart", &P::secondsPassedFromGameStart, kept)
        .Method<&P::UpdateFromXml>("UpdateFromXml")
        .Method<&P::Start>("Start")
        .Method<&P::Update>("Update")
        .Method<&P::OnDestroy>("OnDestroy")
        .Method<&P::CreatePowerUpDistributionArray>("CreatePowerUpDistributionArray")
        .Method<&P::GetSpawnTime>("GetSpawnTime")
        .Method<&P::WaitWithAssignment>("WaitWithAssignment")
        .Method<&P::WaitToAssignPowerup>("WaitToAssignPowerup")
        .Method<&P::Empty>("Empty")
        .Method<&P::SelectRandomMate>("SelectRandomMate")
        .Method<&P::AssignPowerUpToMate>("AssignPowerUpToMate")
        .Method<&P::ReconfigurePowerUp>("ReconfigurePowerUp")
        .Method<&P::OnPowerupPickedOrExpired>("OnPowerupPickedOrExpired")
        .Method<&P::LevelEnded>("LevelEnded");
}
