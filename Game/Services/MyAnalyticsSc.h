#pragma once
// MyAnalyticsSc: a recorder of play events in a level. Each event becomes
// one comma-separated line, appended to a file named after the day the
// recorder was set up (under the persistent data folder's "/analytics/"),
// posted as a form to the log script and written to the log. The script's
// address is the local configuration's "myAnalyticsScriptUrl"; without it
// the post is skipped with a warning and the line stays in the file.
#include <string>

#include "Game/Kit/ZQFileHandlerSc.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class GameController;

// One line to post and the name sent with it.
class MAFileAndLine : public System::Object
{
public:
    Ref<System::String> filename;
    Ref<System::String> line;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MAFileAndLine>& b);
};

class MyAnalyticsSc : public DivivUvozev::MonoBehaviour
{
public:
    using String = Ref<System::String>;

    static inline const char* const separator = ",";
    static inline const char* const _myTag = "MyAnalytics";
    static constexpr const char* kScriptUrlKey = "myAnalyticsScriptUrl";

    // The cached recorder, else the one on the object tagged "MyAnalytics"
    // (a null-reference error when there is none).
    static Ref<MyAnalyticsSc> GetInstance();
    static void ResetStatics();

    void Start() { Init(); }
    void Update() {}
    // Once: the level controller (tagged "GameController") and today's file.
    void Init();
    void AddEvent(String objectName, String action, String value, String freeText);
    static String GetRealPlayerName();
    void WriteToWWW(String line);
    Ref<System::Collections::IEnumerator> WriteToWWWCoro(Ref<MAFileAndLine> fl);

    // The thirteen values of one event, joined; raises before anything is
    // written when the level name has no number after its fifth character.
    String EventLine(const String& objectName, const String& action, const String& value,
                     const String& freeText) const;
    // The device's identifier, type and name, each of ' " \ backspace, tab,
    // line feed and carriage return replaced by "-".
    static String PostedFileName() { return PostableFileName(DeviceFileName()); }
    // The device's identifier, type and name joined by "_".
    static std::string DeviceFileName();
    // The name with each of ' " \ backspace, tab, line feed and carriage return replaced by "-".
    static String PostableFileName(std::string name);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MyAnalyticsSc>& b);

    Ref<GameController> _gameController;
    Ref<ZQFileHandlerSc> _fileHandler;
    bool _initialized = false;
};
