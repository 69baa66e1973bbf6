#pragma once
// The connection manager's wait for the re-registration of an expired token:
// shared by the requests that wait and the registration of the script classes.
#include "Game/Data/ConnectionManager.h"
#include "Platform/ScriptRuntime/Registration.h"

// A request's wait for the re-registration of an expired token.
class ConnectionManager::RenewalWait : public System::Object
{
public:
    bool waitingForNewToken = true;
    bool failed = false;
    Ref<System::String> error;

    void Done() { waitingForNewToken = false; }
    void Failed(Ref<System::String> text)
    {
        failed = true;
        error = std::move(text);
        waitingForNewToken = false;
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RenewalWait>& b)
    {
        b.Name("", "ConnectionManager/RenewalWait")
            .Field("waitingForNewToken", &RenewalWait::waitingForNewToken)
            .Field("error", &RenewalWait::error)
            .Method<&RenewalWait::Done>("Done")
            .Method<&RenewalWait::Failed>("Failed");
    }
};
