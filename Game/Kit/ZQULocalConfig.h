#pragma once
// ZQULocalConfig: the packaged configuration document of the running
// platform and store ("ios/config.json", "google/config.json",
// "amazon/config.json"), chosen and loaded on the first Instance() and read
// by key with a default. A read never raises: a value that does not convert
// is logged and answers the default; no document or no key answers it
// silently.
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"
#include "Sdk/Scripts/Json.h"

class ZQULocalConfig : public System::Object
{
public:
    using String = Ref<System::String>;

    static inline bool isAmazon = false;  // set when the Amazon document is chosen

    static Ref<ZQULocalConfig> Instance();

    String GetValue(String key, String defaultv);
    int32_t GetValue(String key, int32_t defaultv);
    float GetValue(String key, float defaultv);
    bool GetValue(String key, bool defaultv);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQULocalConfig>& b);
    // The game image's reset: no instance, isAmazon false.
    static void ResetStatics();

    Ref<Brenvik::Plugins::ZOLT::JsonObject> _configDict;
    String _configFilePath;

private:
    void ChooseAndLoad();
    // The stored value (null for a JSON null); found false without document or key.
    Ref<System::Object> Find(const String& key, bool& found) const;
};
