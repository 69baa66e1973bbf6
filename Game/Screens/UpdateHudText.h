#pragma once
// UpdateHudText: the heads-up counters. Coins and excuses follow every
// update of the player's record; credits are counted anew on scene loads.
// A HUD destroyed with its scene leaves the record's event, so a later
// scene's HUD can take its place there.
#include <cstdint>

#include "Game/Data/PersistenceManager.h"
#include "Game/Data/UserWrapper.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/UI/Core/Text.h"

class UpdateHudText : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::UI::Text> CoinsText;
    Ref<DivivUvozev::UI::Text> ExcusesText;
    Ref<DivivUvozev::UI::Text> CreditsText;

    void Start();
    void OnDestroy();
    void OnLevelWasLoaded(int32_t level);
    void HandleOnUserUpdated(Ref<UserWrapper> user);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UpdateHudText>& b);

private:
    Ref<PersistenceManager> _persistence;  // the one subscribed to, null once gone
    Ref<PersistenceManager::UserHandler> _handler;
};
