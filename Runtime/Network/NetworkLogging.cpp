/*
 * Filters the module's messages by the manager's debug level and passes the rest to the engine's
 * log. Without a manager the level counts as 0, so errors still appear.
 */
#include "Runtime/Network/NetworkLogging.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Network/NetworkManager.h"

namespace
{
int CurrentDebugLevel()
{
    const NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->GetDebugLevel() : 0;
}

// Instance ID 0 stands for a message without a context object.
int ContextID(const Object* context) { return context != nullptr ? context->GetInstanceID() : 0; }
} // namespace

void NetworkError(const Object* context, std::string_view message)
{
    // A negative debug level silences even errors.
    if (CurrentDebugLevel() >= 0)
        ErrorString(message, ContextID(context));
}

void NetworkInfo(const Object* context, std::string_view message)
{
    if (CurrentDebugLevel() >= 1)
        LogString(message, ContextID(context));
}

bool NetworkLogEnabled() { return CurrentDebugLevel() >= 2; }

void NetworkLog(const Object* context, std::string_view message)
{
    if (NetworkLogEnabled())
        LogString(message, ContextID(context));
}
