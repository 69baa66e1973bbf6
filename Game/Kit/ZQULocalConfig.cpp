/*
 * Loads one JSON document, chosen by platform and, on Android, by the store named in a second JSON
 * file, and answers typed lookups from it. Instance creates the object and runs ChooseAndLoad on
 * first use; the GetValue overloads then go through Find, inside GuardedRead. A missing document
 * is treated like a missing key, so callers get their default in both cases. The file is not read
 * again until ResetStatics drops the instance.
 */
#include "Game/Kit/ZQULocalConfig.h"

#include "Game/Kit/KitText.h"
#include "Game/Kit/PrefsErrorGuard.h"
#include "Game/Kit/ZQUResourcesUtils.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/NumberParse.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"

namespace
{
constexpr const char* CONFIG_FILE_NAME = "config.json";
constexpr const char* LAST_APPLIED_FILE_NAME = "lastappliedstore.json";
constexpr const char* GOOLE = "google";
constexpr const char* AMAZON = "amazon";
constexpr const char* IOS_PLATFORM = "ios";
constexpr const char* LAST_APPLIED_KEY = "lastappliedstore";

// The one instance, emptied by ResetStatics() below; never destroyed, so
// nothing is freed after the runtime.
Ref<ZQULocalConfig>& s_Instance = *new Ref<ZQULocalConfig>;

std::string StoreConfigPath(const char* store) { return std::string(store) + "/" + CONFIG_FILE_NAME; }

bool IsApplePlatform(DivivUvozev::RuntimePlatform platform)
{
    using P = DivivUvozev::RuntimePlatform;
    // The desktop Apple platforms, editor included, count too, so they read the same document as a
    // phone.
    return platform == P::IPhonePlayer || platform == P::OSXEditor || platform == P::OSXPlayer ||
           platform == P::OSXWebPlayer || platform == P::OSXDashboardPlayer;
}

// Runs a typed read; a script error inside is logged and gives the default.
template <class Read, class T>
T GuardedRead(Read read, T defaultv)
{
    // Catches script errors only, such as a failed cast or parse; other C++ exceptions pass
    // through.
    try
    {
        return read();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        PrefsErrorGuard::LogRefusal(e.GetException());
        return defaultv;
    }
}
} // namespace

Ref<ZQULocalConfig> ZQULocalConfig::Instance()
{
    Ref<ZQULocalConfig>& instance = s_Instance;
    if (!instance.Get())
    {
        instance = MakeRef<ZQULocalConfig>();
        instance->ChooseAndLoad();
    }
    return instance;
}

void ZQULocalConfig::ResetStatics()
{
    s_Instance = nullptr;
    // ChooseAndLoad sets this flag but does not clear it, so without the reset a former Amazon
    // choice would outlive its instance.
    isAmazon = false;
}

void ZQULocalConfig::ChooseAndLoad()
{
    using DivivUvozev::Debug;
    const DivivUvozev::RuntimePlatform platform = DivivUvozev::Application::platform();
    // On a platform that is neither Apple nor Android no path is set, no document is loaded, and
    // lookups give their defaults.
    if (IsApplePlatform(platform))
        _configFilePath = System::String::New(StoreConfigPath(IOS_PLATFORM));
    else if (platform == DivivUvozev::RuntimePlatform::Android)
    {
        Ref<Brenvik::Plugins::ZOLT::JsonObject> store =
            BrenvikRuvov::ZQUResourcesUtils::GetDictionaryFromJsonFile(System::String::New(LAST_APPLIED_FILE_NAME));
        Ref<System::Object> name;
        if (store.Get() && store->TryGetValue(System::String::New(LAST_APPLIED_KEY), name))
        {
            // A null member names no store: the Google document, as for a missing key.
            const bool google = !name.Get() || DivivUvozev::ScriptToString(name)->ToUTF8() == GOOLE;
            // The match is exact: "google" leads to google/config.json, and any other non-null
            // name, even "Google", sets isAmazon and leads to amazon/config.json.
            if (!google)
                isAmazon = true;
            _configFilePath = System::String::New(StoreConfigPath(google ? GOOLE : AMAZON));
        }
        else
        {
            Debug::LogError(System::String::New("No Applied key lastappliedstore using google store !!!"));
            _configFilePath = System::String::New(StoreConfigPath(GOOLE));
        }
    }
    Debug::Log(KitText::Join("ZQULocalConfig._configFilePath:", _configFilePath));
    Debug::Log(KitText::Join("Local config file:", _configFilePath));
    if (_configFilePath.Get())
        _configDict = BrenvikRuvov::ZQUResourcesUtils::GetDictionaryFromJsonFile(_configFilePath);
}

Ref<System::Object> ZQULocalConfig::Find(const String& key, bool& found) const
{
    Ref<System::Object> value;
    // Here found tells an absent key from a key whose value is null, which the returned reference
    // alone could not do.
    found = _configDict.Get() && _configDict->TryGetValue(key, value);
    return value;
}

ZQULocalConfig::String ZQULocalConfig::GetValue(String key, String defaultv)
{
    return GuardedRead([&]() -> String {
        bool found = false;
        Ref<System::Object> value = Find(key, found);
        // A key that is present but null gives null, not the default; the default is for an absent
        // key.
        if (!found || !value.Get())
            return found ? nullptr : defaultv;
        auto* text = dynamic_cast<System::String*>(value.Get());
        // The raise does not leave this method: GuardedRead logs it and returns the default, so a
        // member that is not text reads as the default.
        if (!text)
            ScriptRuntime::Raise<System::InvalidCastException>("Cannot cast from source type to destination type.");
        return Ref<System::String>(text);
    }, defaultv);
}

int32_t ZQULocalConfig::GetValue(String key, int32_t defaultv)
{
    return GuardedRead([&] {
        bool found = false;
        Ref<System::Object> value = Find(key, found);
        // Parsing the member's text form accepts both the number 5 and the text "5"; a text like
        // "abc" raises and ends as the default.
        return found ? System::Int32::Parse(DivivUvozev::ScriptToString(value).Get()) : defaultv;
    }, defaultv);
}

float ZQULocalConfig::GetValue(String key, float defaultv)
{
    return GuardedRead([&] {
        bool found = false;
        Ref<System::Object> value = Find(key, found);
        return found ? System::Single::Parse(DivivUvozev::ScriptToString(value).Get()) : defaultv;
    }, defaultv);
}

bool ZQULocalConfig::GetValue(String key, bool defaultv)
{
    // Tries the text form first. A numeric member fails the cast inside that call, which logs it
    // and hands back the default given here, so the number is left to the integer read at the end.
    const String text = GetValue(key, System::String::Empty());
    if (!text.Get())
        return false;  // a JSON null
    const std::string s = text->ToUTF8();
    // Case matters: "True" or "Yes" falls to the next check and is false, even when defaultv is
    // true.
    if (s == "yes" || s == "true")
        return true;
    // Only a read that brought no text goes on to the integer. With an absent key and defaultv
    // true, the integer default is 1 and the result true; a member of 2 gives false.
    if (!s.empty())
        return false;
    // No document, no key, no text or the empty text: the number 1 is true.
    return GuardedRead([&] { return GetValue(key, int32_t(defaultv ? 1 : 0)) == 1; }, defaultv);
}

void ZQULocalConfig::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQULocalConfig>& b)
{
    using C = ZQULocalConfig;
    b.Name("", "ZQULocalConfig")
        .Field("_configDict", &C::_configDict, ScriptRuntime::kFieldPrivate)
        .Field("_configFilePath", &C::_configFilePath, ScriptRuntime::kFieldPrivate)
        .StaticField("isAmazon", &C::isAmazon)
        .Method<&C::Instance>("Instance");
}
