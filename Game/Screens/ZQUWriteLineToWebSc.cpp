/*
 * Posts each line as its own web request from a coroutine. WriteToWWW builds the record, gets the
 * shared instance and starts WriteToWWWCoro on it, so the caller neither waits for the reply nor
 * learns the result. The instance is there to host these coroutines; it is created on first use
 * and held in a static.
 */
#include "Game/Screens/ZQUWriteLineToWebSc.h"

#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQULocalConfig.h"
#include "Game/Services/MyAnalyticsSc.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/WWW.h"
#include "ScriptAPI/Network/WWWForm.h"

void ZQUWriteLineToWebSc::ResetStatics()
{
    _instance = nullptr;
    // Lets the warning about the unset address appear once more after a reset.
    _warnedUnset = false;
}

Ref<ZQUWriteLineToWebSc> ZQUWriteLineToWebSc::Instance()
{
    if (!_instance)
    {
        Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::New(System::String::New("ZQUWriteLineToWebSc"));
        // Keeps the holder across scene changes, so that posts still under way are not cut off
        // with the old scene.
        DivivUvozev::Object::DontDestroyOnLoad(holder);
        _instance = holder->AddComponent<ZQUWriteLineToWebSc>();
    }
    return _instance;
}

Ref<ZQUWLTWFileAndLine> ZQUWriteLineToWebSc::Record(Ref<System::String> line, Ref<System::String> path,
                                                    Ref<System::String> filename)
{
    std::string name = KitText::Of(filename);
    // A null or empty name is replaced before the clean-up below, so the device's name goes
    // through PostableFileName as well.
    if (name.empty())
        name = MyAnalyticsSc::DeviceFileName();
    // The constructor takes path, file name, line, which is not this method's order. All three are
    // strings, so the compiler would not notice a swap.
    return MakeRef<ZQUWLTWFileAndLine>(std::move(path), MyAnalyticsSc::PostableFileName(std::move(name)),
                                       std::move(line));
}

void ZQUWriteLineToWebSc::WriteToWWW(Ref<System::String> line, Ref<System::String> path, Ref<System::String> filename)
{
    Ref<ZQUWLTWFileAndLine> record = Record(std::move(line), std::move(path), std::move(filename));
    Ref<ZQUWriteLineToWebSc> poster = Instance();
    poster->StartCoroutine(poster->WriteToWWWCoro(std::move(record)));
}

// The record is taken by value so that the coroutine's frame holds its own reference after
// WriteToWWW has returned.
Ref<System::Collections::IEnumerator> ZQUWriteLineToWebSc::WriteToWWWCoro(Ref<ZQUWLTWFileAndLine> record)
{
    const std::string url =
        KitText::Of(ZQULocalConfig::Instance()->GetValue(System::String::New(kScriptUrlKey), System::String::Empty()));
    if (url.empty())
    {
        // Once a run: the warning is itself a log line that may come back here.
        if (!_warnedUnset)
        {
            // Set before logging: if the warning comes back here as a log line, the flag already
            // stops a second warning.
            _warnedUnset = true;
            DivivUvozev::Debug::LogWarning(KitText::Join("ZQUWriteLineToWebSc: \"", kScriptUrlKey,
                                                         "\" is not set; log lines are not posted"));
        }
        co_return;
    }
    Ref<DivivUvozev::WWWForm> form = MakeRef<DivivUvozev::WWWForm>();
    form->AddField(System::String::New("filename").Get(), record->filename.Get());
    form->AddField(System::String::New("line").Get(), record->line.Get());
    form->AddField(System::String::New("path").Get(), record->path.Get());
    Ref<DivivUvozev::WWW> www = DivivUvozev::WWW::New(System::String::New(url).Get(), form.Get());
    // Suspends until the request has finished; the error is meaningful only after that.
    co_yield www;
    const std::string error = KitText::Of(www->error());
    // A failed post is logged and not tried again, so that line is lost to the collection script.
    if (!error.empty())
        DivivUvozev::Debug::Log(System::String::New(error));
}

void ZQUWLTWFileAndLine::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUWLTWFileAndLine>& b)
{
    b.Name("", "ZQUWLTWFileAndLine")
        .Field("filename", &ZQUWLTWFileAndLine::filename, ScriptRuntime::kFieldPublic)
        .Field("line", &ZQUWLTWFileAndLine::line, ScriptRuntime::kFieldPublic)
        .Field("path", &ZQUWLTWFileAndLine::path, ScriptRuntime::kFieldPublic);
}

void ZQUWriteLineToWebSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUWriteLineToWebSc>& b)
{
    using Z = ZQUWriteLineToWebSc;
    b.Name("", "ZQUWriteLineToWebSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&Z::Instance>("Instance")
        .Method<&Z::WriteToWWW>("WriteToWWW")
        .Method<&Z::WriteToWWWCoro>("WriteToWWWCoro");
}
