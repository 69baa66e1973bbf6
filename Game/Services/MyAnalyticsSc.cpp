/*
 * Builds a comma-separated line from the state of the device, the clock and the level for each
 * play event, then stores, posts and logs it. AddEvent drives the work: Init makes sure the
 * controller and the file are there, EventLine composes the text, the file handler writes it, and
 * a coroutine sends it to the configured script. GetInstance finds the recorder by its tag and
 * keeps it in a static reference until ResetStatics. Missing objects raise a null-reference error
 * instead of being skipped.
 */
#include "Game/Services/MyAnalyticsSc.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "Game/Classroom/GameController.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQULocalConfig.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/NumberParse.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/WWW.h"
#include "ScriptAPI/Input/SystemInfo.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Network/WWWForm.h"

namespace
{
// Emptied by ResetStatics() below; never destroyed, like any static field.
Ref<MyAnalyticsSc>& s_Recorder = *new Ref<MyAnalyticsSc>();

Ref<System::String> AnalyticsText(const std::string& text) { return System::String::New(text); }

// Raises the script runtime's null-reference error. As it does not return, code after a failed
// check may use the object without testing it again.
[[noreturn]] void RaiseNoObject()
{
    ScriptRuntime::Raise<System::NullReferenceException>("Object reference not set to an instance of an object");
}

std::string TwoDigits(int32_t value)
{
    // Sixteen characters hold any int32_t with its sign and the end mark. 7 becomes "07"; a longer
    // number is not cut.
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// "{0}-{1}-{2}" with a four-digit year.
std::string DayName(const System::DateTime& t)
{
    // Padded to four digits, so that file names sorted as text are also in date order.
    char year[16];
    std::snprintf(year, sizeof year, "%04d", t.Year());
    return std::string(year) + "-" + TwoDigits(t.Month()) + "-" + TwoDigits(t.Day());
}

const char* DeviceTypeName(DivivUvozev::DeviceType type)
{
    // There is no default label: a value outside the enumeration leaves the switch and is named
    // "Unknown" as well.
    switch (type)
    {
    case DivivUvozev::DeviceType::Handheld: return "Handheld";
    case DivivUvozev::DeviceType::Console: return "Console";
    case DivivUvozev::DeviceType::Desktop: return "Desktop";
    case DivivUvozev::DeviceType::Unknown: break;
    }
    return "Unknown";
}

// The level number: the scene name after its first five characters.
int32_t LevelNumber()
{
    // "level12" loses its first five characters and gives 12. A name shorter than five raises here
    // as a script error, before substr could throw a C++ one. A name of exactly five passes the
    // check but leaves Parse no digits, and Parse raises.
    const Ref<System::String> name = GameController::GetCurrentLevelName();
    const std::string text = KitText::Of(name);
    if (text.size() < 5)
        ScriptRuntime::Raise<System::ArgumentOutOfRangeException>(
            "startIndex cannot be larger than length of string.\nParameter name: startIndex");
    return System::Int32::Parse(AnalyticsText(text.substr(5)).Get());
}
} // namespace

void MAFileAndLine::DescribeScriptClass(ScriptRuntime::ClassBuilder<MAFileAndLine>& b)
{
    b.Name("", "MAFileAndLine")
        .Field("filename", &MAFileAndLine::filename)
        .Field("line", &MAFileAndLine::line);
}

Ref<MyAnalyticsSc> MyAnalyticsSc::GetInstance()
{
    Ref<MyAnalyticsSc>& cached = s_Recorder;
    // The tag search runs only while nothing is cached. If the tagged object has no recorder, the
    // null result does not count as cached and the next call searches again.
    if (!cached.Get())
    {
        Ref<DivivUvozev::GameObject> owner = DivivUvozev::GameObject::FindGameObjectWithTag(AnalyticsText(_myTag));
        if (!owner.Get())
            RaiseNoObject();
        cached = owner->GetComponent<MyAnalyticsSc>();
    }
    return cached;
}

// Drops the reference, so the next GetInstance searches by tag again.
void MyAnalyticsSc::ResetStatics() { s_Recorder = nullptr; }

void MyAnalyticsSc::Init()
{
    // Called from Start and again from each AddEvent, so an event sent before Start still finds
    // the recorder set up, and later calls cost one test.
    if (_initialized)
        return;
    _initialized = true;  // first: a failure below is not tried again
    // When this lookup raises, the controller and the file handler stay null. Later events then
    // stop at the null check in EventLine.
    Ref<DivivUvozev::GameObject> owner = DivivUvozev::GameObject::FindGameObjectWithTag(AnalyticsText("GameController"));
    if (!owner.Get())
        RaiseNoObject();
    _gameController = owner->GetComponent<GameController>();
    // The day is taken once: events after midnight still go to the file of the day on which Init
    // ran.
    _fileHandler = ZQFileHandlerSc::New(AnalyticsText(DayName(System::DateTime::Now())));
}

Ref<System::String> MyAnalyticsSc::GetRealPlayerName() { return System::String::Empty(); }

Ref<System::String> MyAnalyticsSc::EventLine(const String& objectName, const String& action, const String& value,
                                             const String& freeText) const
{
    // Read once, so that the date and the time in the line belong to the same moment.
    const System::DateTime now = System::DateTime::Now();
    const std::string when = DayName(now) + " " + TwoDigits(now.Hour()) + ":" + TwoDigits(now.Minute()) + ":" +
                             TwoDigits(now.Second());
    // May raise for a scene name without a number. Nothing has been written at this point, so such
    // an event leaves no partial line.
    const int32_t level = LevelNumber();
    const int32_t seconds = DivivUvozev::Mathf::RoundToInt(DivivUvozev::Time::realtimeSinceStartup());
    if (!_gameController.Get())
        RaiseNoObject();
    // The order is the format of the line: whoever reads the file or the post tells the values
    // apart by position. Adding or moving one shifts those after it.
    const std::string values[] = {KitText::Of(DivivUvozev::SystemInfo::deviceUniqueIdentifier()),
                                  "levels.xml",
                                  KitText::Of(GetRealPlayerName()),
                                  when,
                                  std::to_string(level),
                                  std::to_string(seconds),
                                  std::to_string(_gameController->GetCurrentSeconds()),
                                  std::to_string(_gameController->GetCurrentNumOfAnswers()),
                                  KitText::Of(_gameController->GetCurrentScore()),
                                  KitText::Of(objectName),
                                  KitText::Of(action),
                                  KitText::Of(value),
                                  KitText::Of(freeText)};
    // Starting with the first value avoids a leading separator. Empty values keep their place, so
    // thirteen values give twelve separators.
    std::string line = values[0];
    for (size_t i = 1; i < std::size(values); ++i)
        line.append(separator).append(values[i]);
    return AnalyticsText(line);
}

void MyAnalyticsSc::AddEvent(String objectName, String action, String value, String freeText)
{
    // Must come before EventLine, which needs the controller that Init looks up.
    Init();
    const String line = EventLine(objectName, action, value, freeText);
    if (!_fileHandler.Get())
        RaiseNoObject();
    // The file comes first, so the line is already stored when the post starts; whether the post
    // succeeds does not matter to it.
    _fileHandler->WriteLine(line);
    WriteToWWW(line);
    DivivUvozev::Debug::Log(line);
}

std::string MyAnalyticsSc::DeviceFileName()
{
    // A handheld with the identifier "abc" and the name "Tab" gives "abc_Handheld_Tab". Only the
    // posted form carries this name; the local file is named after the day.
    return KitText::Of(DivivUvozev::SystemInfo::deviceUniqueIdentifier()) + "_" +
           DeviceTypeName(DivivUvozev::SystemInfo::deviceType()) + "_" +
           KitText::Of(DivivUvozev::SystemInfo::deviceName());
}

Ref<System::String> MyAnalyticsSc::PostableFileName(std::string name)
{
    // Each listed character is replaced one for one, so the length stays the same: Tab "A" becomes
    // Tab -A-.
    for (char& c : name)
        if (c == '\'' || c == '"' || c == '\\' || c == '\b' || c == '\t' || c == '\n' || c == '\r')
            c = '-';
    return AnalyticsText(name);
}

void MyAnalyticsSc::WriteToWWW(String line)
{
    // Each line gets its own object, so posts running at the same time do not share data.
    // StartCoroutine does not wait for the reply, and AddEvent goes on while the request is under
    // way.
    Ref<MAFileAndLine> fl = MakeRef<MAFileAndLine>();
    fl->filename = PostedFileName();
    fl->line = std::move(line);
    StartCoroutine(WriteToWWWCoro(std::move(fl)));
}

Ref<System::Collections::IEnumerator> MyAnalyticsSc::WriteToWWWCoro(Ref<MAFileAndLine> fl)
{
    Ref<DivivUvozev::WWWForm> form = MakeRef<DivivUvozev::WWWForm>();
    form->AddField(AnalyticsText("filename").Get(), fl->filename.Get());
    form->AddField(AnalyticsText("line").Get(), fl->line.Get());
    form->AddField(AnalyticsText("path").Get(), AnalyticsText("analytics").Get());
    // The empty default makes a missing key and an empty setting look alike; both end the
    // coroutine before a request is created.
    const String url = ZQULocalConfig::Instance()->GetValue(AnalyticsText(kScriptUrlKey), System::String::Empty());
    if (KitText::Of(url).empty())
    {
        DivivUvozev::Debug::LogWarning(
            AnalyticsText(std::string("MyAnalyticsSc: \"") + kScriptUrlKey + "\" is not set; the line is not posted"));
        co_return;
    }
    Ref<DivivUvozev::WWW> www = DivivUvozev::WWW::New(url.Get(), form.Get());
    // The coroutine rests here until the request is finished; error is meaningful only after that.
    co_yield www;
    const String error = www->error();
    // A failed post is logged and not repeated.
    if (!KitText::Of(error).empty())
        DivivUvozev::Debug::Log(error);
}

void MyAnalyticsSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<MyAnalyticsSc>& b)
{
    using M = MyAnalyticsSc;
    // The file handler is kept out of serialization; Init creates it when the recorder is set up.
    b.Name("", "MyAnalyticsSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_gameController", &M::_gameController, ScriptRuntime::kFieldPrivate)
        .Field("_initialized", &M::_initialized, ScriptRuntime::kFieldPrivate)
        .Field("_fileHandler", &M::_fileHandler, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&M::GetInstance>("GetInstance")
        .Method<&M::Start>("Start")
        .Method<&M::Update>("Update")
        .Method<&M::Init>("Init")
        .Method<&M::AddEvent>("AddEvent")
        .Method<&M::GetRealPlayerName>("GetRealPlayerName")
        .Method<&M::WriteToWWW>("WriteToWWW")
        .Method<&M::WriteToWWWCoro>("WriteToWWWCoro");
}
