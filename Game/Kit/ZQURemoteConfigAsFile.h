#pragma once
// ZQURemoteConfigAsFile: configuration documents downloaded from one or more
// addresses, each kept as a stored copy under the persistent data folder
// (P + "/config/" + prefix + "/" + n + "/config.json.txt"), all merged into
// one dictionary read by key; a later address wins over an earlier one. A
// packaged default (resource prefix + "/default/config") seeds the first
// copy. A download replaces its copy only when it reads as a JSON object;
// the swap writes ".new" to the disk, keeps the current copy as ".old" and
// renames ".new" over the copy in one step, so an address never lacks one.
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "Sdk/Scripts/Json.h"

class ZQURemoteConfigAsFile : public DivivUvozev::MonoBehaviour
{
public:
    using String = Ref<System::String>;
    using JsonObject = Brenvik::Plugins::ZOLT::JsonObject;
    using JsonArray = Brenvik::Plugins::ZOLT::JsonArray;

    static constexpr const char* CONFIG_FILE_NAME = "config.json.txt";
    static constexpr const char* S3_CLOUD_FRONT_ENABLED_KEY = "s3CloudFrontEnabled";
    static constexpr const char* S3_CLOUD_FRONT_DOMAIN_KEY = "s3CloudFrontDomain";
    static constexpr const char* BUNDLE_IDENTIFIER = "bundleIdentifier";
    static constexpr const char* CHARTBOOST_ID = "chartboostId";
    static constexpr const char* CHARTBOOST_SIGNATURE = "chartboostSignature";

    Ref<System::Collections::Generic::List<String>> _remoteConfigUrl =
        MakeRef<System::Collections::Generic::List<String>>();
    String _localConfigPathPrefix = System::String::Empty();
    Ref<JsonObject> _configDict = MakeRef<JsonObject>();

    // A new "RemoteConfig" object kept across scene loads, seeded and with
    // the first address's copy loaded; no download yet.
    static Ref<ZQURemoteConfigAsFile> Create(String remoteConfigUrl, String rc);
    void AddConfigUrl(String remoteConfigUrl);
    // Starts a new download pass over every address.
    void Redownload();

    bool HasKey(String key);
    int32_t GetValue(String key, int32_t defaultv);
    float GetValue(String key, float defaultv);
    String GetValue(String key, String defaultv);
    bool GetValue(String key, bool defaultv);
    Ref<JsonObject> GetDict(String key);
    Ref<JsonArray> GetArray(String key);

    void Awake();
    void Start() {}
    void Update() {}

    // The text cut after every comma outside a string, "," kept on each
    // segment but the last.
    static std::vector<std::string> SplitJsonString(const std::string& json);
    static bool ValidateJsonString(const String& json);
    // Sets or adds every member of the document's object; false (and no
    // change) when the text is no object.
    static bool MergeJson(JsonObject& into, const String& json);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQURemoteConfigAsFile>& b);

private:
    std::string StoredCopyPath(int32_t n) const;
    std::string ConfigFolder(int32_t n) const;
    void PutFileInPersistentLocation(String rc);
    void LoadDataFromFile(const std::string& path);
    Ref<System::String> ReadFileToString(const std::string& path);
    void SwapIn(int32_t n, const Ref<System::String>& downloaded);
    Ref<System::Collections::IEnumerator> downloadAndUpdateUrlCoro();
};
