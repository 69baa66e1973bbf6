/*
 * Keeps its own copy of the player functions it is given.
 */
#include "Classes/Testing/PlayerFunctionsHost.h"

PlayerFunctionsHost::PlayerFunctionsHost(const AppShellPlayerFunctions& functions) : m_Functions(functions) {}

PlayerFunctionsHost::~PlayerFunctionsHost() = default;
