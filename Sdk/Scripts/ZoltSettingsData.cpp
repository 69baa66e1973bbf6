/*
 * Provides one shared settings asset, loaded on first request or created with defaults when the
 * resource is missing. Both kinds are kept in the same static reference until ResetStatics empties
 * it.
 */
#include "Sdk/Scripts/ZoltSettingsData.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Resources.h"

namespace Brenvik::Plugins::ZOLT
{
Ref<ZoltSettingsData> ZoltSettingsData::_instance;

Ref<ZoltSettingsData> ZoltSettingsData::Instance()
{
    if (_instance == nullptr)
    {
        _instance = DivivUvozev::Resources::Load<ZoltSettingsData>(System::String::New("ZoltSettingsData"));
        if (_instance == nullptr)
            _instance = DivivUvozev::ScriptableObject::CreateInstance<ZoltSettingsData>();
    }
    return _instance;
}

Ref<System::String> ZoltSettingsData::ToString() const
{
    return System::String::New(universalBuild ? "universalBuild:True" : "universalBuild:False");
}

// Drops only the shared reference; the next Instance call goes through the load and its fallback
// again.
void ZoltSettingsData::ResetStatics() { _instance = nullptr; }

void ZoltSettingsData::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltSettingsData>& b)
{
    b.Name("Brenvik.Plugins.ZOLT", "ZoltSettingsData")
        .Base<DivivUvozev::ScriptableObject>()
        .Field("universalBuild", &ZoltSettingsData::universalBuild)
        .StaticField("_instance", &ZoltSettingsData::_instance, ScriptRuntime::kFieldPrivate)
        .Method<&ZoltSettingsData::Instance>("get_Instance")
        .Method<&ZoltSettingsData::ToString>("ToString");
}
} // namespace Brenvik::Plugins::ZOLT
