#pragma once
// Brenvik.Plugins.ZOLT.ZoltSettingsData: the SDK's build settings asset, the
// resource "ZoltSettingsData"; a fresh asset stands in when it is missing.
#include "ScriptAPI/Core/ScriptableObject.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltSettingsData : public DivivUvozev::ScriptableObject
{
public:
    bool universalBuild = false;

    static Ref<ZoltSettingsData> Instance();
    // "universalBuild:True" or "universalBuild:False".
    Ref<System::String> ToString() const;

    static void ResetStatics();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltSettingsData>& b);

private:
    static Ref<ZoltSettingsData> _instance;
};
} // namespace Brenvik::Plugins::ZOLT
