/*
 * Keeps one dictionary of settings, filled from JSON files on the disk and refreshed from web
 * addresses. Create seeds copy 0 from a packaged resource, and AddConfigUrl numbers an address,
 * makes its folder and merges its stored copy, so values can be read before a download. Redownload
 * starts a coroutine that fetches the addresses in list order and hands each valid text to SwapIn,
 * which stores it and merges it through LoadDataFromFile. The getters read _configDict and not the
 * disk. An address's place in _remoteConfigUrl is also its folder number, so the order of that
 * list must not change.
 */
#include "Game/Kit/ZQURemoteConfigAsFile.h"

#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQUResourcesUtils.h"
#include "Platform/ScriptRuntime/Directory.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/NumberParse.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/WWW.h"

namespace
{
using DivivUvozev::Debug;
using System::IO::Directory;
using System::IO::File;

Ref<System::String> RemoteText(const std::string& text) { return System::String::New(text); }

std::string PersistentConfigRoot() { return DivivUvozev::Application::persistentDataPath()->ToUTF8() + "/config"; }

void CreateLocalDirIfNeeded(const std::string& localDir)
{
    if (!Directory::Exists(RemoteText(localDir)))
        Directory::CreateDirectory(RemoteText(localDir));
}
} // namespace

Ref<ZQURemoteConfigAsFile> ZQURemoteConfigAsFile::Create(String remoteConfigUrl, String rc)
{
    Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::New(RemoteText("RemoteConfig"));
    Ref<ZQURemoteConfigAsFile> config = holder->AddComponent<ZQURemoteConfigAsFile>();
    // A null prefix is stored as an empty string, because ConfigFolder and AddConfigUrl call
    // ToUTF8 on it without a check.
    config->_localConfigPathPrefix = rc.Get() ? rc : System::String::Empty();
    // The prefix must be set and the seed written before AddConfigUrl runs, since that call builds
    // its path from the prefix and reads copy 0 at once.
    if (!config->_localConfigPathPrefix->ToUTF8().empty())
        config->PutFileInPersistentLocation(config->_localConfigPathPrefix);
    config->AddConfigUrl(std::move(remoteConfigUrl));
    return config;
}

// The merged dictionary and a running download pass both live on this object, so a scene load must
// not destroy it.
void ZQURemoteConfigAsFile::Awake() { DontDestroyOnLoad(gameObject()); }

// With prefix "ab" and n 1 the folder is root/ab/1; with an empty prefix the middle part and its
// slash drop out, giving root/1.
std::string ZQURemoteConfigAsFile::ConfigFolder(int32_t n) const
{
    const std::string prefix = _localConfigPathPrefix->ToUTF8();
    return PersistentConfigRoot() + "/" + (prefix.empty() ? "" : prefix + "/") + std::to_string(n);
}

std::string ZQURemoteConfigAsFile::StoredCopyPath(int32_t n) const
{
    return ConfigFolder(n) + "/" + CONFIG_FILE_NAME;
}

void ZQURemoteConfigAsFile::AddConfigUrl(String remoteConfigUrl)
{
    Debug::Log(KitText::Join("Remote config url: ", remoteConfigUrl));
    // The count before the add is the index the new address gets: with two addresses held, the
    // third is number 2 and lives in folder 2, the same number the download loop passes to SwapIn.
    const int32_t n = _remoteConfigUrl->Count();
    _remoteConfigUrl->Add(remoteConfigUrl);
    const std::string prefix = _localConfigPathPrefix->ToUTF8();
    CreateLocalDirIfNeeded(PersistentConfigRoot());
    // Parents come before children. With an empty prefix this path is the root again, which exists
    // by now, so nothing is made.
    CreateLocalDirIfNeeded(PersistentConfigRoot() + "/" + prefix);
    CreateLocalDirIfNeeded(ConfigFolder(n));
    Debug::Log(KitText::Join("Config location:", StoredCopyPath(n)));
    LoadDataFromFile(StoredCopyPath(n));
}

void ZQURemoteConfigAsFile::PutFileInPersistentLocation(String rc)
{
    const std::string folder = PersistentConfigRoot() + "/" + rc->ToUTF8();
    const std::string file = folder + "/0/" + CONFIG_FILE_NAME;
    // A copy that is already there wins over the packaged default, so a document downloaded in an
    // earlier run is not overwritten by the seed.
    if (File::Exists(RemoteText(file)))
        return;
    Ref<System::IO::StringReader> reader =
        BrenvikRuvov::ZQUResourcesUtils::OpenTextFile(RemoteText(rc->ToUTF8() + "/default/config"));
    if (!reader.Get())
        return;
    CreateLocalDirIfNeeded(PersistentConfigRoot());
    CreateLocalDirIfNeeded(folder);
    CreateLocalDirIfNeeded(folder + "/0");
    File::WriteAllText(RemoteText(file), reader->ReadToEnd());
    reader->Close();
    LoadDataFromFile(file);
}

void ZQURemoteConfigAsFile::LoadDataFromFile(const std::string& path)
{
    if (!File::Exists(RemoteText(path)))
    {
        Debug::Log(KitText::Join("didn't find config local file:", path));
        return;
    }
    if (!MergeJson(*_configDict, ReadFileToString(path)))
        Debug::Log(KitText::Join("dict is null ", path));
}

Ref<System::String> ZQURemoteConfigAsFile::ReadFileToString(const std::string& path)
{
    if (!File::Exists(RemoteText(path)))
    {
        Debug::LogError(KitText::Join("File does not exist ", path));
        return System::String::Empty();
    }
    // A failed read is logged and becomes an empty string, so the exception does not reach Create,
    // AddConfigUrl or the download coroutine.
    try
    {
        return File::ReadAllText(RemoteText(path));
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        Debug::LogException(e.GetException());
        return System::String::Empty();
    }
}

bool ZQURemoteConfigAsFile::MergeJson(JsonObject& into, const String& json)
{
    Ref<System::Object> tree = Brenvik::Plugins::ZOLT::Json::Deserialize(json);
    auto* object = dynamic_cast<JsonObject*>(tree.Get());
    // Invalid text and a top-level array both end here, before the first Set. Otherwise members
    // are only set, so a key that the new document lacks keeps its earlier value in the
    // dictionary.
    if (!object)
        return false;
    for (const JsonObject::Entry& member : *object)
        into.Set(member.first, member.second);
    return true;
}

// Applies the same test as MergeJson, but without touching a dictionary, so a download can be
// refused before it reaches the disk.
bool ZQURemoteConfigAsFile::ValidateJsonString(const String& json)
{
    return dynamic_cast<JsonObject*>(Brenvik::Plugins::ZOLT::Json::Deserialize(json).Get()) != nullptr;
}

// A small scanner with two flags: inString flips at each unescaped quote, and escaped skips the
// character after a backslash, so \" does not end a string. {"a":"x,y","b":1} gives {"a":"x,y",
// and "b":1} because the first comma lies inside a string. Joined again, the segments are the
// input; empty input gives one empty segment.
std::vector<std::string> ZQURemoteConfigAsFile::SplitJsonString(const std::string& json)
{
    std::vector<std::string> segments(1);
    bool inString = false, escaped = false;
    for (char c : json)
    {
        segments.back() += c;
        if (escaped)
            escaped = false;
        else if (inString && c == '\\')
            escaped = true;
        else if (c == '"')
            inString = !inString;
        else if (c == ',' && !inString)
            segments.emplace_back();
    }
    return segments;
}

void ZQURemoteConfigAsFile::Redownload() { StartCoroutine(downloadAndUpdateUrlCoro()); }

void ZQURemoteConfigAsFile::SwapIn(int32_t n, const Ref<System::String>& downloaded)
{
    const std::string file = StoredCopyPath(n), fresh = file + ".new", old = file + ".old";
    std::string lines;
    // The line breaks fall only after commas outside strings and at the end, where JSON allows
    // white space, so the document's values are unchanged.
    for (const std::string& segment : SplitJsonString(downloaded->ToUTF8()))
        lines += segment + "\n";
    // Only the ".new" file is written here, so a write that fails part way leaves the current copy
    // as it was.
    File::WriteAllText(RemoteText(fresh), RemoteText(lines));
    if (File::Exists(RemoteText(file)))
        File::Replace(RemoteText(fresh), RemoteText(file), RemoteText(old));
    else
    {
        File::Delete(RemoteText(old));
        File::Move(RemoteText(fresh), RemoteText(file));
    }
    LoadDataFromFile(file);
}

Ref<System::Collections::IEnumerator> ZQURemoteConfigAsFile::downloadAndUpdateUrlCoro()
{
    const std::string name = gameObject()->name()->ToUTF8();
    Debug::Log(KitText::Join(name, " downloadAndUpdateUrlCoro"));
    // One request is awaited at a time, so documents merge in list order. Count is read again on
    // each turn, so an address added during a wait is still fetched in this pass. A failed or
    // invalid download moves on to the next address and leaves its stored copy and the dictionary
    // alone.
    for (int32_t i = 0; i < _remoteConfigUrl->Count(); ++i)
    {
        const String url = (*_remoteConfigUrl)[i];
        Ref<DivivUvozev::WWW> www = DivivUvozev::WWW::New(url.Get());
        co_yield www;
        const String error = www->error();
        if (error.Get() && !error->ToUTF8().empty())
        {
            Debug::LogWarning(KitText::Join(name, ": ", error, ", url = ", url));
            continue;
        }
        const String text = www->text();
        if (!ValidateJsonString(text))
        {
            Debug::LogWarning(KitText::Join(name, ": url content not valid: ", url));
            continue;
        }
        SwapIn(i, text);
    }
}

bool ZQURemoteConfigAsFile::HasKey(String key) { return _configDict->ContainsKey(key); }

namespace
{
// The member's value, null when missing or null.
Ref<System::Object> RemoteMember(ZQURemoteConfigAsFile::JsonObject& dict, const Ref<System::String>& key)
{
    Ref<System::Object> value;
    dict.TryGetValue(key, value);
    return value;
}
} // namespace

int32_t ZQURemoteConfigAsFile::GetValue(String key, int32_t defaultv)
{
    // The value goes through text, so both the number 12 and the string "12" read as 12, while
    // "abc" gives defaultv.
    Ref<System::Object> value = RemoteMember(*_configDict, key);
    int32_t parsed = 0;
    if (value.Get() && System::Int32::TryParse(DivivUvozev::ScriptToString(value).Get(), parsed))
        return parsed;
    return defaultv;
}

float ZQURemoteConfigAsFile::GetValue(String key, float defaultv)
{
    Ref<System::Object> value = RemoteMember(*_configDict, key);
    float parsed = 0;
    if (value.Get() && System::Single::TryParse(DivivUvozev::ScriptToString(value).Get(), parsed))
        return parsed;
    return defaultv;
}

ZQURemoteConfigAsFile::String ZQURemoteConfigAsFile::GetValue(String key, String defaultv)
{
    Ref<System::Object> value = RemoteMember(*_configDict, key);
    // Nothing is converted here, unlike in the numeric overloads: a member that holds a number
    // gives defaultv, not its digits.
    if (auto* text = dynamic_cast<System::String*>(value.Get()))
        return Ref<System::String>(text);
    return defaultv;
}

bool ZQURemoteConfigAsFile::GetValue(String key, bool defaultv)
{
    // The default travels as 1 or 0 through the int32_t overload, so a value that does not parse
    // gives the default back. Of the numbers only 1 is true: a stored 0 or 2 gives false even when
    // defaultv is true.
    int32_t number = defaultv ? 1 : 0;
    if (_configDict->ContainsKey(key))
        number = GetValue(key, number);
    return number == 1;
}

Ref<ZQURemoteConfigAsFile::JsonObject> ZQURemoteConfigAsFile::GetDict(String key)
{
    // The cast gives null for a member of another type as well as for a missing one, so callers
    // must check the result.
    return Ref<JsonObject>(dynamic_cast<JsonObject*>(RemoteMember(*_configDict, key).Get()));
}

Ref<ZQURemoteConfigAsFile::JsonArray> ZQURemoteConfigAsFile::GetArray(String key)
{
    return Ref<JsonArray>(dynamic_cast<JsonArray*>(RemoteMember(*_configDict, key).Get()));
}

void ZQURemoteConfigAsFile::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQURemoteConfigAsFile>& b)
{
    using C = ZQURemoteConfigAsFile;
    b.Name("", "ZQURemoteConfigAsFile")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_remoteConfigUrl", &C::_remoteConfigUrl, ScriptRuntime::kFieldPrivate)
        .Field("_localConfigPathPrefix", &C::_localConfigPathPrefix, ScriptRuntime::kFieldPrivate)
        .Field("_configDict", &C::_configDict, ScriptRuntime::kFieldPrivate)
        .Method<&C::Create>("Create")
        .Method<&C::AddConfigUrl>("AddConfigUrl")
        .Method<&C::Redownload>("Redownload")
        .Method<&C::HasKey>("HasKey")
        .Method<&C::Awake>("Awake")
        .Method<&C::Start>("Start")
        .Method<&C::Update>("Update")
        .Method<&C::downloadAndUpdateUrlCoro>("downloadAndUpdateUrlCoro");
}
