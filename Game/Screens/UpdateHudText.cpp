/*
 * Writes the player's coins, excuses and credits into text elements. Start subscribes to the
 * user-updated event, which drives coins and excuses through HandleOnUserUpdated; a scene load
 * calls the same handler directly and then adds the credits. OnDestroy ends the subscription.
 */
#include "Game/Screens/UpdateHudText.h"

#include <string>

#include "Game/Map/MapExtensions.h"
#include "Game/Map/PersistenceMapServices.h"

namespace
{
// An unassigned text is skipped, so a HUD may show just some of the counters.
void ShowCount(const Ref<DivivUvozev::UI::Text>& text, int32_t value)
{
    if (text)
        text->set_text(System::String::New(std::to_string(value)));
}
} // namespace

void UpdateHudText::Start()
{
    _persistence = PersistenceManager::Instance();
    // The handler is kept in a field so that OnDestroy can hand the same one back to the event.
    _handler = PersistenceManager::UserHandler::New<&UpdateHudText::HandleOnUserUpdated>(Ref(this));
    _persistence->add_OnUserUpdated(_handler);
}

void UpdateHudText::OnDestroy()
{
    // The event keeps one handler per method: a destroyed HUD left there
    // would write to its gone texts and shut out the next scene's HUD. At
    // quit the manager may be gone first, and its event with it.
    const Ref<PersistenceManager> persistence = std::move(_persistence);
    // Both are null if Start never ran, and then there is nothing to remove.
    if (Ref<PersistenceManager::UserHandler> handler = std::move(_handler); handler && persistence)
        persistence->remove_OnUserUpdated(handler);
}

void UpdateHudText::HandleOnUserUpdated(Ref<UserWrapper> user)
{
    // The event must carry a user; a null one raises the script runtime's null reference exception
    // before either text changes.
    if (!user.Get())
        ScriptRuntime::ThrowNullReference();
    ShowCount(CoinsText, user->Coins());
    ShowCount(ExcusesText, user->Excuses());
}

void UpdateHudText::OnLevelWasLoaded(int32_t)
{
    const Ref<PersistenceManager> persistence = PersistenceManager::Instance();
    // Before a user is loaded no counter is touched, credits included.
    if (!persistence->User.Get())
        return;
    // Fills coins and excuses at once instead of waiting for the next update event.
    HandleOnUserUpdated(persistence->User);
    BrenvikRuvov::Map::PersistenceMapServices levels;
    ShowCount(CreditsText, BrenvikRuvov::Map::MapExtensions::GetTotalCredits(&levels));
}

void UpdateHudText::DescribeScriptClass(ScriptRuntime::ClassBuilder<UpdateHudText>& b)
{
    using H = UpdateHudText;
    b.Name("", "UpdateHudText")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("CoinsText", &H::CoinsText, ScriptRuntime::kFieldPublic)
        .Field("ExcusesText", &H::ExcusesText, ScriptRuntime::kFieldPublic)
        .Field("CreditsText", &H::CreditsText, ScriptRuntime::kFieldPublic)
        .Field("_persistence", &H::_persistence, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("_handler", &H::_handler, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&H::Start>("Start")
        .Method<&H::OnDestroy>("OnDestroy")
        .Method<&H::OnLevelWasLoaded>("OnLevelWasLoaded")
        .Method<&H::HandleOnUserUpdated>("HandleOnUserUpdated");
}
