#pragma once
// How the kit's preference wrapper absorbs the store's refusals: a call that
// raises DivivUvozev.PlayerPrefsException has the error logged (its class
// and message, through Debug.Log) and answers the fallback; any other
// exception passes on untouched.
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/PlayerPrefs.h"

namespace PrefsErrorGuard
{
// Debug.Log of the error's class and message.
void LogRefusal(const Ref<System::Exception>& error);

template <class Call, class R>
R Run(Call call, R fallback)
{
    try
    {
        return call();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        if (!dynamic_cast<DivivUvozev::PlayerPrefsException*>(e.GetException().Get()))
            throw;
        LogRefusal(e.GetException());
        return fallback;
    }
}

template <class Call>
void Run(Call call)
{
    Run([&] {
        call();
        return 0;
    }, 0);
}
} // namespace PrefsErrorGuard
