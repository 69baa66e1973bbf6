#pragma once
// ZQUAdsManagerSc: the persisted "NoAds" flag (1: ads off) behind a one-way
// cache: switching ads off is seen at once, switching them back on only in
// the next run.
#include "Platform/ScriptRuntime/Registration.h"

class ZQUAdsManagerSc : public System::Object
{
public:
    static bool IsNoAds();
    static void SetNoAds(bool noads);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUAdsManagerSc>& b);

private:
    friend void ResetGameStatics();
    static inline bool _noAds = false;
};
