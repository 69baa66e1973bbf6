#include "Classes/Testing/PlayerFunctionsHost.h"

PlayerFunctionsHost::PlayerFunctionsHost(const AppShellPlayerFunctions& functions) : m_Functions(functions)
{
    SetShellHost(this);
}

PlayerFunctionsHost::~PlayerFunctionsHost()
{
    if (GetShellHost() == this)
        SetShellHost(nullptr);
}
