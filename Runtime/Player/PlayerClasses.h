#pragma once
// Every engine class the player registers at start-up, with its callbacks.
#include "Runtime/Core/Objects/ClassTable.h"

#include <vector>

std::vector<ClassImplementation> GetPlayerClassImplementations();
