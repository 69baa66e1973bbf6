/*
 * Lists the networking classes for registration; only NetworkView brings hooks of its own, which
 * install and remove its RPC hook.
 */
#include "Runtime/Network/NetworkClasses.h"

#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"

std::vector<ClassImplementation> GetNetworkClassImplementations()
{
    return {MakeClassImplementation<NetworkView>(&NetworkView::InstallRPCHook, nullptr, &NetworkView::RemoveRPCHook), MakeClassImplementation<NetworkManager>(),
            MakeClassImplementation<MasterServerInterface>()};
}
