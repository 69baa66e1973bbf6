#include "Game/Screens/UpdateHudText.h"

#include <string>

#include "Game/Data/PersistenceManager.h"
#include "Game/Map/MapExtensions.h"
#include "Game/Map/PersistenceMapServices.h"

namespace
{
void ShowCount(const Ref<DivivUvozev::UI::Text>& text, int32_t value)
{
    if (text.Get())
        text->set_text(System::String::New(std::to_string(value)));
}
} // namespace

void UpdateHudText::Start()
{
    // The HUD lives across scene loads, so it stays subscribed.
    PersistenceManager::Instance()->add_OnUserUpdated(
        PersistenceManager::UserHandler::New<&UpdateHudText::HandleOnUserUpdated>(Ref(this)));
}

void UpdateHudText::HandleOnUserUpdated(Ref<UserWrapper> user)
{
    if (!user.Get())
        ScriptRuntime::ThrowNullReference();
    ShowCount(CoinsText, user->Coins());
    ShowCount(ExcusesText, user->Excuses());
}

void UpdateHudText::OnLevelWasLoaded(int32_t)
{
    const Ref<PersistenceManager> persistence = PersistenceManager::Instance();
    if (!persistence->User.Get())
        return;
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
        .Method<&H::Start>("Start")
        .Method<&H::OnLevelWasLoaded>("OnLevelWasLoaded")
        .Method<&H::HandleOnUserUpdated>("HandleOnUserUpdated");
}
