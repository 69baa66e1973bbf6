/*
 * Carries out the taps on the developer panel's buttons. The coin and excuse buttons change the
 * current user held by the persistence manager and then save it. The level and time buttons act on
 * objects of the running level and do nothing when these are absent. Only the level button asks
 * for debug mode first.
 */
#include "Game/Screens/DebugButtons.h"

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/LevelTimer.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Screens/DebugModeButton.h"
#include "Game/Screens/StoreLevelData.h"
#include "ScriptAPI/Core/GameObject.h"

void DebugLoadNExtLevel::OnMouseUpAsButton()
{
    if (!DebugModeButton::IsDebugMode())
        return;
    if (Ref<GameController> controller = GameController::GetInstance())
        controller->LevelUP(true);
}

void DebugAddCoins::AddCoins()
{
    Ref<PersistenceManager> pm = PersistenceManager::Instance();
    // Without a user there is nothing to add to, so both the change and the save are skipped.
    if (!pm->User)
        return;
    pm->User->set_Coins(StoreLevelData::AddCoins(pm->User->Coins(), kCoins));
    // Saving comes after the setter, so that the new total is what gets written.
    pm->Save();
}

void DebugAddExcuses::AddExcuses()
{
    Ref<PersistenceManager> pm = PersistenceManager::Instance();
    if (!pm->User)
        return;
    // Excuses go through the same adding helper as coins, with their own amount.
    pm->User->set_Excuses(StoreLevelData::AddCoins(pm->User->Excuses(), kExcuses));
    pm->Save();
}

void DebugExtraTime::AddTime()
{
    // The timer is looked up by object name at each tap, so no reference has to be kept across
    // scene loads; the object must be named exactly this.
    Ref<DivivUvozev::GameObject> timer = DivivUvozev::GameObject::Find(System::String::New("LevelTimer"));
    // A missing object and an object without a LevelTimer both end as null here, and the tap is
    // ignored.
    Ref<LevelTimer> component = timer ? timer->GetComponent<LevelTimer>() : nullptr;
    if (component)
        component->AddSeconds(kSeconds);
}

void DebugLoadNExtLevel::DescribeScriptClass(ScriptRuntime::ClassBuilder<DebugLoadNExtLevel>& b)
{
    b.Name("", "DebugLoadNExtLevel")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&DebugLoadNExtLevel::OnMouseUpAsButton>("OnMouseUpAsButton");
}

void DebugAddCoins::DescribeScriptClass(ScriptRuntime::ClassBuilder<DebugAddCoins>& b)
{
    b.Name("", "DebugAddCoins").Base<DivivUvozev::MonoBehaviour>().Method<&DebugAddCoins::AddCoins>("AddCoins");
}

void DebugAddExcuses::DescribeScriptClass(ScriptRuntime::ClassBuilder<DebugAddExcuses>& b)
{
    b.Name("", "DebugAddExcuses").Base<DivivUvozev::MonoBehaviour>().Method<&DebugAddExcuses::AddExcuses>("AddExcuses");
}

void DebugExtraTime::DescribeScriptClass(ScriptRuntime::ClassBuilder<DebugExtraTime>& b)
{
    b.Name("", "DebugExtraTime").Base<DivivUvozev::MonoBehaviour>().Method<&DebugExtraTime::AddTime>("AddTime");
}

void DebugToggleBool::DescribeScriptClass(ScriptRuntime::ClassBuilder<DebugToggleBool>& b)
{
    using D = DebugToggleBool;
    b.Name("", "DebugToggleBool")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("Test1", &D::Test1, ScriptRuntime::kFieldPublic)
        .Field("_test2", &D::_test2, ScriptRuntime::kFieldPrivate)
        .Method<&D::Test2>("get_Test2")
        .Method<&D::set_Test2>("set_Test2")
        .Method<&D::Test3>("Test3");
}
