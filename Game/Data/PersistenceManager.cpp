/*
 * Loads the player's record and two level lists from local files, writes them back, and starts
 * registration and syncing with the server when there is a connection. Init fills User, Levels and
 * ExtraLevels from disk or with a new player's values, then raises LevelsLoadedEvent directly or
 * leaves that to the registration callbacks. Save writes the files first and syncs afterwards, so
 * local data does not depend on the network. A file that cannot be read is renamed and replaced by
 * starting values instead of stopping the load.
 */
#include "Game/Data/PersistenceManager.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "Game/Data/ConnectionManager.h"
#include "Game/Screens/InternetVerifier.h"
#include "Platform/Application/WriteFileAtomically.h"
#include "Platform/ScriptRuntime/BinaryFormatter.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/IOErrors.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"

namespace
{
using System::Runtime::Serialization::Formatters::Binary::BinaryFormatter;
using System::Runtime::Serialization::Formatters::Binary::DeserializationReport;

void PersistenceLog(const std::string& text) { DivivUvozev::Debug::Log(System::String::New(text)); }
void PersistenceLogError(const std::string& text) { DivivUvozev::Debug::LogError(System::String::New(text)); }

std::string SaveFilePath(const char* name)
{
    return DivivUvozev::Application::persistentDataPath()->ToUTF8() + "/" + name;
}

std::string StatusText(InternetVerifier::ConnectionStatus status)
{
    switch (status)
    {
    case InternetVerifier::ConnectionStatus::ON: return "ON";
    case InternetVerifier::ConnectionStatus::OFF: return "OFF";
    default: return "TESTING";
    }
}

// The starting list for a player without usable data: one untouched level, so the list is not
// empty.
Ref<PersistenceManager::LevelList> OneLevelList(int32_t index)
{
    auto list = MakeRef<PersistenceManager::LevelList>();
    list->Add(MakeRef<Level>(index, 0, 0, 0));
    return list;
}

// The first name "<path>.unreadable", "<path>.unreadable-2", ... that is free.
std::string AsideName(const std::string& path)
{
    std::string name = path + ".unreadable";
    // Numbering starts at 2 because the plain name counts as the first. If ".unreadable" and
    // ".unreadable-2" exist, the result ends in "-3".
    for (int n = 2; std::filesystem::exists(name); ++n)
        name = path + ".unreadable-" + std::to_string(n);
    return name;
}
} // namespace

PersistenceManager::String PersistenceManager::UserFilePath() { return System::String::New(SaveFilePath("User.dat")); }
PersistenceManager::String PersistenceManager::LevelsFilePath()
{
    return System::String::New(SaveFilePath("Levels.dat"));
}
PersistenceManager::String PersistenceManager::ExtraLevelsFilePath()
{
    return System::String::New(SaveFilePath("ExtraLevels.dat"));
}

void PersistenceManager::Init()
{
    // Stops a nested call, for example from a LevelsLoadedEvent handler, from starting the work
    // again.
    if (initializing)
        return;
    initializing = true;
    // A repeated Init loads nothing; it just tells the listeners again that the levels are there.
    if (Initialized())
    {
        LevelsLoadedEvent.Invoke(true);
        initializing = false;
        return;
    }
    // add_OnUserUpdated skips a method that is already present, so this handler is not added
    // twice.
    add_OnUserUpdated(UserHandler::New<&PersistenceManager::DoNothingWithUser>(Ref<PersistenceManager>(this)));
    remotelyPersisted = false;
    ConnectionManager::Instance()->Init();
    ExtraLevelsToSave.emplace();
    LevelsToSave.emplace();
    // Fresh objects go in before loading, so the three members are never null from here on,
    // whichever branch follows.
    User = MakeRef<UserWrapper>();
    Levels = MakeRef<LevelList>();
    ExtraLevels = MakeRef<LevelList>();
    // User.dat alone decides whether stored data is loaded; without it the level files are not
    // read.
    if (System::IO::File::Exists(UserFilePath()))
    {
        LoadData();
        PersistenceLog("User Loaded: " + User->ToString()->ToUTF8() + ", Levels:" + std::to_string(Levels->Count()) +
                       ", ExtraLevels" + std::to_string(ExtraLevels->Count()));
    }
    else
    {
        // A new player starts with the first regular level and the first extra level.
        Levels->Add(MakeRef<Level>(1, 0, 0, 0));
        ExtraLevels->Add(MakeRef<Level>(101, 0, 0, 0));
    }
    // All levels, loaded or new, are marked as still to be saved, so the first sync is not limited
    // to levels changed in this session.
    for (const Ref<Level>& level : *Levels)
        Mark(LevelsToSave, level);
    for (const Ref<Level>& level : *ExtraLevels)
        Mark(ExtraLevelsToSave, level);
    PersistenceLog("Internet Status == " + StatusText(InternetVerifier::connectionStatus));
    if (InternetVerifier::HasInternetConnection())
    {
        Ref<PersistenceManager> self(this);
        // The load event is now up to the two callbacks: success raises it through SyncData,
        // failure raises it directly. Raising it here as well would notify listeners twice.
        ConnectionManager::Instance()->SendRegistrationRequest(
            User, Action::New<&PersistenceManager::OnInitRegistered>(self),
            TextCallback::New<&PersistenceManager::OnInitRegistrationFailed>(self));
        PersistenceLog("saved to server.");
    }
    else
        LevelsLoadedEvent.Invoke(true);
    initializing = false;
}

void PersistenceManager::OnDestroy()
{
    // The handler added in Init was made with a handle to this object, so emptying the event drops
    // that handle before the base class cleans up.
    UserUpdated = {};
    ZQUSingleton<PersistenceManager>::OnDestroy();
}

void PersistenceManager::OnInitRegistered()
{
    // The name is copied before writing so that User.dat already holds it, and the sync comes
    // last, with the load event as its callback.
    CopyServerUsername();
    WriteAllFiles();
    SyncData(Action::New<&PersistenceManager::RaiseLevelsLoaded>(Ref<PersistenceManager>(this)), nullptr);
}

void PersistenceManager::OnInitRegistrationFailed(String err)
{
    ErrorCallback(std::move(err));
    // Listeners are still told that the levels are loaded, because the local data is usable
    // without the server.
    LevelsLoadedEvent.Invoke(true);
}

void PersistenceManager::CopyServerUsername()
{
    const Ref<::User>& server = ConnectionManager::Instance()->currentUser;
    // Takes over just the username; without a server user the local name stays.
    if (server.Get())
        User->set_Username(server->Username());
}

// Reads one file and checks that it holds a T. Null means the file does not exist; other failures
// raise, which lets LoadOrSetAside tell a new player from a damaged file.
template <class T>
Ref<T> PersistenceManager::LoadLocally(const String& path)
{
    if (!System::IO::File::Exists(path))
        return nullptr;
    const std::string file = path->ToUTF8();
    PersistenceLog("Loading " + file);
    std::ifstream in(file, std::ios::binary);
    if (!in)
        System::IO::RaiseIOError(file, errno);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        System::IO::RaiseIOError(file, EIO);
    DeserializationReport report;
    Ref<System::Object> root = BinaryFormatter::Deserialize(bytes, &report);
    // Accepts T and classes derived from it. The raw pointer is valid because root holds the
    // object until the returned handle takes over.
    auto* result = dynamic_cast<T*>(root.Get());
    if (!result)
        ScriptRuntime::Raise<System::Runtime::Serialization::SerializationException>(
            file + " holds a " + root->GetClass()->FullName() + ", not a " + ScriptRuntime::ClassOf<T>()->FullName() +
            ".");
    // Values absent from the file are no error; the object is still returned and the log tells how
    // many there were.
    if (!report.missingMembers.empty())
        PersistenceLog("Loaded " + file + " of an earlier version: " + std::to_string(report.missingMembers.size()) +
                       " missing values take a new player's values");
    return Ref<T>(result);
}

// Turns a failed load into null, the same answer as for a missing file, so callers need one
// fallback. The old file is moved off the path that WriteAllFiles later writes to.
template <class T>
Ref<T> PersistenceManager::LoadOrSetAside(const String& path)
{
    try
    {
        return LoadLocally<T>(path);
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        const std::string file = path->ToUTF8();
        const std::string aside = AsideName(file);
        // With an error code the rename reports failure by value, so no second exception leaves
        // the handler.
        std::error_code error;
        std::filesystem::rename(file, aside, error);
        PersistenceLogError("Unreadable save file " + file + " kept as " + aside + ": " +
                            ScriptRuntime::ToUTF8(e.GetException()->Message().Get()));
        return nullptr;
    }
}

void PersistenceManager::LoadData()
{
    // The files are loaded independently: an unreadable Levels.dat costs the regular levels their
    // progress but leaves the user and the extra levels as stored.
    Ref<UserWrapper> user = LoadOrSetAside<UserWrapper>(UserFilePath());
    Ref<LevelList> levels = LoadOrSetAside<LevelList>(LevelsFilePath());
    Ref<LevelList> extraLevels = LoadOrSetAside<LevelList>(ExtraLevelsFilePath());
    User = user.Get() ? user : MakeRef<UserWrapper>();
    Levels = levels.Get() ? levels : OneLevelList(1);
    ExtraLevels = extraLevels.Get() ? extraLevels : OneLevelList(101);
    LogData("Loaded the following data: ", Levels, User);
}

void PersistenceManager::SaveLocally(System::Object* obj, const String& path)
{
    const std::string file = path->ToUTF8();
    PersistenceLog("Saving file to " + file);
    // The bytes are complete before the file is touched, so an object that fails to serialize
    // leaves the previous file as it was.
    const std::string bytes = BinaryFormatter::Serialize(obj);
    if (!WriteFileAtomically(file, bytes.data(), bytes.size()))
        System::IO::RaiseIOError(file, errno);
}

void PersistenceManager::WriteAllFiles()
{
    // A failed write raises and skips the files after it, while those before it are already
    // written.
    SaveLocally(User.Get(), UserFilePath());
    SaveLocally(Levels.Get(), LevelsFilePath());
    SaveLocally(ExtraLevels.Get(), ExtraLevelsFilePath());
}

void PersistenceManager::Save()
{
    // Writing comes first: if it raises, nothing is synced and no listener is told of a change
    // that was not stored.
    WriteAllFiles();
    if (InternetVerifier::HasInternetConnection())
        SyncData();
    UserUpdated.Invoke(User);
}

void PersistenceManager::LogData(const std::string& msg, const Ref<LevelList>& levels, const Ref<UserWrapper>& user)
{
    PersistenceLog(msg);
    PersistenceLog(user->ToString()->ToUTF8());
    for (const Ref<Level>& level : *levels)
        PersistenceLog(level->ToString()->ToUTF8());
}

void PersistenceManager::add_OnUserUpdated(const Ref<UserHandler>& handler)
{
    if (!handler.Get())
        return;
    // No delegate means no handlers yet. Handlers are compared by method alone, so one with a
    // method already listed is skipped even when its target is another object.
    if (const Ref<UserHandler>& current = UserUpdated.Delegate(); current.Get())
        for (const auto& call : current->GetInvocationList())
            if (call.method == handler->Method())
                return;
    UserUpdated += handler;
}

// Adds a level to a set of levels to save, creating the set if it is unset. The set is a list in
// marking order.
void PersistenceManager::Mark(std::optional<LevelSet>& set, const Ref<Level>& level)
{
    if (!set)
        set.emplace();
    for (const Ref<Level>& held : *set)
        if (held.Get() == level.Get())
            return;
    set->push_back(level);
}

void PersistenceManager::DescribeScriptClass(ScriptRuntime::ClassBuilder<PersistenceManager>& b)
{
    // The sets of levels to save are not registered as fields; Init builds them anew. The casts at
    // the end pick the overloads of Init and Save that take no parameters.
    b.Name("", "PersistenceManager")
        .Base<ZQUSingleton<PersistenceManager>>()
        .Field("lastVanquishedLevel", &PersistenceManager::lastVanquishedLevel, ScriptRuntime::kFieldPrivate)
        .Field("initializing", &PersistenceManager::initializing, ScriptRuntime::kFieldPrivate)
        .Field("remotelyPersisted", &PersistenceManager::remotelyPersisted, ScriptRuntime::kFieldPrivate)
        .Field("numberOfwin", &PersistenceManager::numberOfwin, ScriptRuntime::kFieldPrivate)
        .Field("User", &PersistenceManager::User)
        .Field("Levels", &PersistenceManager::Levels)
        .Field("ExtraLevels", &PersistenceManager::ExtraLevels)
        .Field("UserUpdated", &PersistenceManager::UserUpdated, DivivUvozev::kEventField)
        .Field("LevelsLoadedEvent", &PersistenceManager::LevelsLoadedEvent, DivivUvozev::kEventField)
        .Method<&PersistenceManager::DoNothing>("DoNothing")
        .Method<&PersistenceManager::DoNothingWithUser>("DoNothingWithUser")
        .Method<&PersistenceManager::RaiseLevelsLoaded>("RaiseLevelsLoaded")
        .Method<&PersistenceManager::OnInitRegistered>("OnInitRegistered")
        .Method<&PersistenceManager::OnInitRegistrationFailed>("OnInitRegistrationFailed")
        .Method<&PersistenceManager::OnReRegistered>("OnReRegistered")
        .Method<&PersistenceManager::OnReRegistrationFailed>("OnReRegistrationFailed")
        .Method<&PersistenceManager::OnLosePopupType>("OnLosePopupType")
        .Method<&PersistenceManager::OnShowPromo>("OnShowPromo")
        .Method<&PersistenceManager::ClearLevelsToSave>("ClearLevelsToSave")
        .Method<&PersistenceManager::ErrorCallback>("ErrorCallback")
        .Method<&PersistenceManager::ShowDL3_CrossPromotionBanner>("ShowDL3_CrossPromotionBanner")
        .Method<&PersistenceManager::GetLosePopupType>("GetLosePopupType")
        .Method<&PersistenceManager::GetDL3ReleaseStatus>("GetDL3ReleaseStatus")
        .Method<&PersistenceManager::FindLastVanquishedLevel>("FindLastVanquishedLevel")
        .Method<&PersistenceManager::ValidateData>("ValidateData")
        .Method<static_cast<void (PersistenceManager::*)()>(&PersistenceManager::Init)>("Init")
        .Method<static_cast<void (PersistenceManager::*)()>(&PersistenceManager::Save)>("Save");
}
