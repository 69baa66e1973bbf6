#pragma once
// ZQURemoteConfig: downloads a JSON object once per init and copies its
// members of simple kinds into the player preferences under "zqurc_" +
// storage prefix + "_" + name (whole numbers as 32-bit integers, text,
// single-precision numbers, booleans as 1 and 0; other kinds are only
// logged). Reads come from the preferences, so the last values survive
// restarts; nothing is ever deleted. A whole number beyond 32 bits ends the
// pass there with the parse error.
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class ZQURemoteConfig : public DivivUvozev::MonoBehaviour
{
public:
    using String = Ref<System::String>;

    static constexpr const char* CONFIG_FILE_NAME = "config.json.txt";
    static constexpr const char* S3_CLOUD_FRONT_ENABLED_KEY = "s3CloudFrontEnabled";
    static constexpr const char* S3_CLOUD_FRONT_DOMAIN_KEY = "s3CloudFrontDomain";
    static constexpr const char* BUNDLE_IDENTIFIER = "bundleIdentifier";
    static constexpr const char* CHARTBOOST_ID = "chartboostId";
    static constexpr const char* CHARTBOOST_SIGNATURE = "chartboostSignature";
    static constexpr const char* STORE_IDENTIFIER = "store";

    String _remoteConfigPath;
    String _specific_prefix;

    void init(String remoteConfigUrl, String storagePrefix);
    void Awake();
    bool HasKey(String key);
    int32_t GetValue(String key, int32_t defaultv);
    float GetValue(String key, float defaultv);
    String GetValue(String key, String defaultv);
    bool GetValue(String key, bool defaultv);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQURemoteConfig>& b);

private:
    String PrefsKey(const String& key) const;
    void StoreMember(const String& name, const Ref<System::Object>& value);
    Ref<System::Collections::IEnumerator> DownloadConfig();
};
