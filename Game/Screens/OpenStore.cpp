/*
 * Forwards each button to a static call of StoreController and keeps no state, so one component
 * can serve both buttons.
 */
#include "Game/Screens/OpenStore.h"

#include "Game/Screens/StoreController.h"

void OpenStore::Coins() { StoreController::OpenCoinsTab(); }

void OpenStore::Excuses() { StoreController::OpenExcusesTab(); }

void OpenStore::DescribeScriptClass(ScriptRuntime::ClassBuilder<OpenStore>& b)
{
    b.Name("", "OpenStore")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&OpenStore::Coins>("Coins")
        .Method<&OpenStore::Excuses>("Excuses");
}
