#pragma once
// The networking module's classes as the start-up registers them.
#include <vector>

#include "Runtime/Core/Objects/ClassTable.h"

// NetworkView, NetworkManager, MasterServerInterface.
std::vector<ClassImplementation> GetNetworkClassImplementations();
