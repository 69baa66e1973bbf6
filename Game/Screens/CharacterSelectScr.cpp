/*
 * Fills an OptionsManager with the hero options and listens for its selected event. OnSelcted
 * stores and reports the choice, unhooks the listener and schedules GoToNextScreen, which picks
 * the next scene. OnDestroy unhooks again in case the scene closes without a choice.
 */
#include "Game/Screens/CharacterSelectScr.h"

#include "Game/Classroom/GameController.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Screens/PlayerModel.h"
#include "Game/Services/FlurryWrapper.h"
#include "ScriptAPI/Core/Resources.h"

Ref<OptionsManager::SelectedEventHandler> CharacterSelectScr::Handler()
{
    // Each call builds a new delegate, so the removal in RemoveEventHendlers relies on a match by
    // object and method, not by instance.
    return OptionsManager::SelectedEventHandler::New<&CharacterSelectScr::OnSelcted>(Ref<CharacterSelectScr>(this));
}

void CharacterSelectScr::Start()
{
    _optionsManager = MakeRef<OptionsManager>();
    for (size_t i = 0; i < options.Length(); ++i)
        _optionsManager->add(options[i]);
    _optionsManager->add_SelectedEvent(Handler());
    Ref<PlayerModel> model = PlayerModel::Instance();
    // A returning player finds the earlier hero preselected; without a stored choice no index is
    // set.
    if (model->get_CharacterTypeSelected())
        _optionsManager->set_SelectedIndex(model->get_CharacterType() != PlayerModel::MALE ? 1 : 0);
}

void CharacterSelectScr::OnSelcted(Ref<OptionsManager> manager)
{
    Ref<PlayerModel> model = PlayerModel::Instance();
    // Read before set_CharacterType stores the new hero, so that it still tells a first choice
    // ("FirstRun") from a later change ("Settings").
    const bool chosenBefore = model->get_CharacterTypeSelected();
    model->set_CharacterType(manager->get_SelectedIndex() != 0 ? PlayerModel::FEMALE : PlayerModel::MALE);
    const bool duvur = model->get_CharacterType() != PlayerModel::MALE;
    FlurryWrapper::ClickedOnCharacter(System::String::New(chosenBefore ? "Settings" : "FirstRun"),
                                      System::String::New(duvur ? "Duvur" : "Jory"));
    // Unhooked before the delay starts, so a second click during that second can't store another
    // hero or schedule a second scene change.
    RemoveEventHendlers();
    Invoke(System::String::New("GoToNextScreen"), kLeaveDelaySeconds);
}

void CharacterSelectScr::RemoveEventHendlers()
{
    // The manager is still null when the object is destroyed before Start has run.
    if (!_optionsManager.Get())
        return;
    _optionsManager->Destroy();
    _optionsManager->remove_SelectedEvent(Handler());
}

void CharacterSelectScr::GoToNextScreen()
{
    // The map's current level is 1 whenever the highest open, unfinished
    // level is 1, so that level alone decides.
    if (PersistenceManager::Instance()->MaxOpenNoneFinishedLevel() == 1)
    {
        if (Ref<DivivUvozev::Object> message = DivivUvozev::Resources::Load(System::String::New("Prefabs/LoadingMsg")))
            DivivUvozev::Object::Instantiate(message);
        // LoadLevel counts from 0 while the persistence manager counts from 1, so level 1 is index
        // 0 here.
        GameController::LoadLevel(0);
    }
    else
    {
        GameController::ShowMap();
    }
}

void CharacterSelectScr::OnDestroy() { RemoveEventHendlers(); }

void CharacterSelectScr::DescribeScriptClass(ScriptRuntime::ClassBuilder<CharacterSelectScr>& b)
{
    using C = CharacterSelectScr;
    b.Name("", "CharacterSelectScr")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("options", &C::options, ScriptRuntime::kFieldPublic)
        .Field("_optionsManager", &C::_optionsManager, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&C::Start>("Start")
        .Method<&C::OnDestroy>("OnDestroy")
        .Method<&C::GoToNextScreen>("GoToNextScreen")
        .Method<&C::OnSelcted>("OnSelcted")
        .Method<&C::RemoveEventHendlers>("RemoveEventHendlers");
}
