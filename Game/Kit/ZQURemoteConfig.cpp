#include "Game/Kit/ZQURemoteConfig.h"

#include "Game/Kit/KitText.h"
#include "Game/Kit/PrefsErrorGuard.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/NumberParse.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/PlayerPrefs.h"
#include "ScriptAPI/Core/WWW.h"
#include "Sdk/Scripts/Json.h"

namespace
{
constexpr const char* KEY_STORAGE_PREFIX = "zqurc_";
} // namespace

void ZQURemoteConfig::init(String remoteConfigUrl, String storagePrefix)
{
    _remoteConfigPath = std::move(remoteConfigUrl);
    _specific_prefix = KitText::Join(KEY_STORAGE_PREFIX, storagePrefix, "_");
    StartCoroutine(DownloadConfig());
}

void ZQURemoteConfig::Awake() { DontDestroyOnLoad(gameObject()); }

ZQURemoteConfig::String ZQURemoteConfig::PrefsKey(const String& key) const { return KitText::Join(_specific_prefix, key); }

void ZQURemoteConfig::StoreMember(const String& name, const Ref<System::Object>& value)
{
    using DivivUvozev::Debug;
    System::Object* object = value.Get();
    if (ScriptRuntime::Unbox<int64_t>(object) || ScriptRuntime::Unbox<int32_t>(object) ||
        ScriptRuntime::Unbox<int16_t>(object))
    {
        Debug::Log(KitText::Join("Store int ", name));
        ZQUPlayerPrefsWrapperSc::SetValue(PrefsKey(name), System::Int32::Parse(DivivUvozev::ScriptToString(value).Get()));
    }
    else if (auto* text = dynamic_cast<System::String*>(object))
    {
        Debug::Log(KitText::Join("Store string ", name));
        ZQUPlayerPrefsWrapperSc::SetValue(PrefsKey(name), Ref<System::String>(text));
    }
    else if (float* single = ScriptRuntime::Unbox<float>(object))
    {
        Debug::Log(KitText::Join("Store float ", name));
        ZQUPlayerPrefsWrapperSc::SetValue(PrefsKey(name), *single);
    }
    else if (bool* flag = ScriptRuntime::Unbox<bool>(object))
    {
        Debug::Log(KitText::Join("Store bool ", name));
        ZQUPlayerPrefsWrapperSc::SetValue(PrefsKey(name), int32_t(*flag ? 1 : 0));
    }
}

Ref<System::Collections::IEnumerator> ZQURemoteConfig::DownloadConfig()
{
    Ref<DivivUvozev::WWW> www = DivivUvozev::WWW::New(_remoteConfigPath.Get());
    co_yield www;
    // A failed download stores nothing, whatever its error page holds.
    const String error = www->error();
    if (error.Get() && !error->View().empty())
        co_return;
    Ref<System::Object> tree = Brenvik::Plugins::ZOLT::Json::Deserialize(www->text());
    auto* document = dynamic_cast<Brenvik::Plugins::ZOLT::JsonObject*>(tree.Get());
    if (!document)
        co_return;
    for (const Brenvik::Plugins::ZOLT::JsonObject::Entry& member : *document)
    {
        if (!member.second.Get())
            continue;
        DivivUvozev::Debug::Log(KitText::Join("Resources in dict ", member.first, "-> (",
                                              member.second->GetClass()->FullName(), ") ",
                                              DivivUvozev::ScriptToString(member.second)));
        StoreMember(member.first, member.second);
    }
}

bool ZQURemoteConfig::HasKey(String key) { return DivivUvozev::PlayerPrefs::HasKey(PrefsKey(key)); }

int32_t ZQURemoteConfig::GetValue(String key, int32_t defaultv)
{
    return PrefsErrorGuard::Run([&] { return ZQUPlayerPrefsWrapperSc::GetValue(PrefsKey(key), defaultv); }, defaultv);
}

float ZQURemoteConfig::GetValue(String key, float defaultv)
{
    return PrefsErrorGuard::Run([&] { return ZQUPlayerPrefsWrapperSc::GetValue(PrefsKey(key), defaultv); }, defaultv);
}

ZQURemoteConfig::String ZQURemoteConfig::GetValue(String key, String defaultv)
{
    return PrefsErrorGuard::Run([&] { return ZQUPlayerPrefsWrapperSc::GetValue(PrefsKey(key), defaultv); }, defaultv);
}

bool ZQURemoteConfig::GetValue(String key, bool defaultv) { return GetValue(key, int32_t(defaultv ? 1 : 0)) == 1; }

void ZQURemoteConfig::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQURemoteConfig>& b)
{
    using C = ZQURemoteConfig;
    b.Name("", "ZQURemoteConfig")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_remoteConfigPath", &C::_remoteConfigPath, ScriptRuntime::kFieldPrivate)
        .Field("_specific_prefix", &C::_specific_prefix, ScriptRuntime::kFieldPrivate)
        .Method<&C::init>("init")
        .Method<&C::Awake>("Awake")
        .Method<&C::HasKey>("HasKey")
        .Method<&C::DownloadConfig>("DownloadConfig");
}
