#pragma once
// The script manager's set of script assets, ordered by instance ID. It is
// serialized as "set" > "Array" > "data" PPtr<MonoScript>; reading stores a
// repeated reference once.
#include <set>
#include <vector>
#include "Runtime/Core/Objects/PPtr.h"

class MonoScript;

struct PPtrInstanceIDLess
{
    template<class T> bool operator()(const PPtr<T>& a, const PPtr<T>& b) const
    {
        return a.GetInstanceID() < b.GetInstanceID();
    }
};

struct MonoScriptSet
{
    std::set<PPtr<MonoScript>, PPtrInstanceIDLess> scripts;

    static const char* GetTypeString() { return "set"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        std::vector<PPtr<MonoScript>> elements(scripts.begin(), scripts.end());
        transfer.TransferSTLStyleArray(elements, 0);
        if constexpr (TransferFunction::IsReading() || TransferFunction::IsRemapPPtrTransfer())
            scripts = {elements.begin(), elements.end()};
    }
};
