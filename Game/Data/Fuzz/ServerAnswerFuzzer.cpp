// libFuzzer entry: any text as an answer of the game server: read by the
// mapper into the registration answer, a synchronisation, a user and the
// install's conversion data, and as the friends answer by the SDK's JSON
// reader. A refusal is a script error; anything the mapper reads writes back
// to a text that reads to the same text.
#include <cstdlib>
#include <string>

#include "Game/Data/ConnectionManager.h"
#include "Game/Data/JsonMapper.h"
#include "Game/GameImage.h"
#include "Game/Services/DeltaDNAHelper.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Sdk/Scripts/Json.h"

namespace
{
void ReadAndRewrite(const std::string& text, ScriptRuntime::Class* recordClass)
{
    Ref<System::Object> record;
    try
    {
        record = JsonMapper::ToObject(text, recordClass);
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        return;
    }
    const std::string written = JsonMapper::ToJsonUTF8(record.Get());
    Ref<System::Object> again = JsonMapper::ToObject(written, recordClass);
    if (JsonMapper::ToJsonUTF8(again.Get()) != written)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        ScriptRuntime::Initialize("fuzz");
        RegisterGameImages();
        return true;
    }();
    (void)started;
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadAndRewrite(text, ScriptRuntime::ClassOf<ConnectionManager::UserServerResponse>());
    ReadAndRewrite(text, ScriptRuntime::ClassOf<SyncDataObject>());
    ReadAndRewrite(text, ScriptRuntime::ClassOf<User>());
    ReadAndRewrite(text, ScriptRuntime::ClassOf<DeltaDNA::DeltaDNAHelper::AFJsonFormat>());
    Brenvik::Plugins::ZOLT::Json::Serialize(Brenvik::Plugins::ZOLT::Json::Deserialize(System::String::New(text)));
    return 0;
}
