#include "Runtime/Network/NetworkClasses.h"

#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkManager.h"

std::vector<ClassImplementation> GetNetworkClassImplementations() { return {MakeClassImplementation<NetworkManager>(), MakeClassImplementation<MasterServerInterface>()}; }
