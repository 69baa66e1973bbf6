#pragma once
// PersistenceManager: the player's progress while the game runs: the user
// record and the regular and extra level lists, loaded from and written to
// the three save files ("User.dat", "Levels.dat", "ExtraLevels.dat" in the
// persistent data folder) after every change, repaired when the regular list
// is broken, and kept in step with the game server: changed levels are
// marked for the next synchronisation, whose answer may replace the local
// copy. Every save is atomic: a failed write keeps the old file and raises
// the IO error. Main thread only; server answers arrive as callbacks.
#include <optional>
#include <vector>
#include "Game/Data/Level.h"
#include "Game/Data/LevelWrapper.h"
#include "Game/Data/SyncDataObject.h"
#include "Game/Data/UserWrapper.h"
#include "Game/Kit/ZQUSingleton.h"
#include "Platform/ScriptRuntime/Action.h"
#include "Platform/ScriptRuntime/SortedDictionary.h"
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/Events/RuvovAction.h"

class PersistenceManager : public ZQUSingleton<PersistenceManager>
{
public:
    using String = Ref<System::String>;
    using LevelList = System::Collections::Generic::List<Ref<Level>>;
    using LevelArray = System::ArrayOf<Ref<Level>>;
    // Levels by identity, in the order they were first added.
    using LevelSet = std::vector<Ref<Level>>;
    using UserHandler = DivivUvozev::Events::RuvovActionOf<Ref<UserWrapper>>;
    using LevelsLoadedHandler = DivivUvozev::Events::RuvovActionOf<bool>;
    using Action = DivivUvozev::Events::RuvovAction;
    using TextCallback = System::Action<Ref<System::String>>;

    int32_t lastVanquishedLevel = 0;
    bool initializing = false;
    bool remotelyPersisted = false;
    int32_t numberOfwin = 0;
    DivivUvozev::ScriptEvent<UserHandler> UserUpdated;
    DivivUvozev::ScriptEvent<LevelsLoadedHandler> LevelsLoadedEvent;
    Ref<UserWrapper> User;
    Ref<LevelList> Levels;
    Ref<LevelList> ExtraLevels;
    std::optional<LevelSet> LevelsToSave;
    std::optional<LevelSet> ExtraLevelsToSave;

    // --- start-up and files ---
    void Init();
    bool Initialized() const { return Levels.Get() != nullptr; }
    void LoadData();
    // Null when no file is at path; the script error of a failed read.
    template <class T>
    Ref<T> LoadLocally(const String& path);
    // Atomic: the old file stays whole when writing fails (IO error raised).
    void SaveLocally(System::Object* obj, const String& path);
    void Save();
    void LogData(const std::string& msg, const Ref<LevelList>& levels, const Ref<UserWrapper>& user);
    static String UserFilePath();
    static String LevelsFilePath();
    static String ExtraLevelsFilePath();

    // --- events ---
    // Ignores a handler whose method is subscribed already, whatever its target.
    void add_OnUserUpdated(const Ref<UserHandler>& handler);
    void remove_OnUserUpdated(const Ref<UserHandler>& handler) { UserUpdated -= handler; }
    // Lets go of the handlers: Init's own one targets this manager.
    void OnDestroy() override;

    // --- the level service ---
    // Index -> a copy of each regular level; two levels of one index raise.
    Ref<System::Collections::Generic::SortedDictionary<int32_t, Ref<LevelWrapper>>> LevelsMap() const;
    Ref<LevelWrapper> GetLevel(int32_t levelNum) const;
    Ref<LevelWrapper> CreateLevel(int32_t levelNum);
    void UpdateLevel(BrenvikRuvov::Map::IMapLevel* levelParams, bool saveRemotely = true);
    void SaveLevelScore(int32_t levelNumber, int32_t grade, bool saveRemotely);
    void MarkLevelAsOpen(int32_t level);
    // Reads the manager's list first; only then asks the gates, which run
    // other code, and uses the manager no more after that.
    int32_t MaxOpenNoneFinishedLevel() const;
    int32_t LastCompletedExtraLevel() const;
    // Asks the map's gates alone: it reads nothing of any manager.
    static bool IsLevelBlockedByGate(int32_t lvlNumber);
    void ValidateData();
    void FindLastVanquishedLevel();
    void DebugSaveLevels(int32_t levelGrade, int32_t maxLevel);

    // --- the game server ---
    void SyncData();
    void SyncData(const Ref<Action>& afterSync, const Ref<TextCallback>& errorCallback);
    void SaveRemoteUser() { SyncData(); }
    void SaveRemoteLevels();
    void SaveRemoteLevels(int32_t levelIndex);
    void ClearLevelsToSave();
    void Register(const Ref<Action>& callback) { Register(callback, nullptr); }
    // A failed registration goes to ErrorCallback, then to errorCallback when set.
    void Register(const Ref<Action>& callback, const Ref<TextCallback>& errorCallback);
    void RegisterAndSync();
    void ErrorCallback(String err);
    void MergeData(const Ref<::User>& otheruser, LevelArray otherlevels, LevelArray otherExtraLevels,
                   bool authorative, bool toRemote);
    void GetLosePopupType();
    void GetDL3ReleaseStatus();
    bool ShowDL3_CrossPromotionBanner();

    // --- the older version's local database ---
    // The legacy user row (PersistenceManagerDbUser.h).
    class dbUser;
    // Merges the older version's progress into the current one, once per
    // installation ("Restored"); false when skipped or when the database
    // cannot be read (nothing merged, a later call tries again).
    bool RestoreLegacyData();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PersistenceManager>& b);
    static void RegisterHelperClasses(ScriptRuntime::Image& image);

private:
    class SyncRequest;
    class RegisterRequest;

    void DoNothing() {}
    void DoNothingWithUser(Ref<UserWrapper>) {}
    void RaiseLevelsLoaded() { LevelsLoadedEvent.Invoke(true); }
    void OnInitRegistered();
    void OnInitRegistrationFailed(String err);
    void OnReRegistered();
    void OnReRegistrationFailed(String err);
    void OnLosePopupType(int32_t type);
    void OnShowPromo(bool showPromo, String linkAndroid, String linkIOS, String promoImageURL);
    void ApplySyncAnswer(const Ref<SyncDataObject>& answer, const Ref<Action>& afterSync);
    void CopyServerUsername();
    void WriteAllFiles();
    // Reads one save file; an unreadable one is moved aside, logged and
    // taken as missing.
    template <class T>
    Ref<T> LoadOrSetAside(const String& path);
    static void Mark(std::optional<LevelSet>& set, const Ref<Level>& level);
    static Ref<LevelList> SortedByIndex(const LevelArray& levels);
    static void RemapMarks(std::optional<LevelSet>& set, const Ref<LevelList>& list);
};
