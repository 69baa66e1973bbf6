/*
 * Fetches the level data once, in Awake, and passes its list of names to GameController through a
 * static call. ReadLevelList does the work and may return early or raise; Awake is the guard that
 * turns a raised script error into log lines. Progress therefore has two values, 0 until the list
 * is handed over and 1 after. The settings button of the same scene is defined here too and shares
 * no state with the reader.
 */
#include "Game/Classroom/LevelDownloader.h"

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/LevelDownloaderSettingsSc.h"
#include "Game/Kit/KitText.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/StackTraceUtility.h"

namespace
{
void DownloaderLog(const std::string& text) { DivivUvozev::Debug::Log(System::String::New(text)); }
void DownloaderError(const std::string& text) { DivivUvozev::Debug::LogError(System::String::New(text)); }
} // namespace

void LevelDownloader::Awake()
{
    DownloaderLog("LevelDownloader.loading levels.");
    // Just ScriptException is caught; another kind of C++ exception would pass through Awake.
    try
    {
        ReadLevelList();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        const Ref<System::Exception>& error = e.GetException();
        DownloaderError("Exception while downloading levels: " + KitText::Of(error->Message()));
        Ref<System::String> message;
        Ref<System::String> stackTrace;
        // Fills both strings, but the message was already logged above, so the stack trace alone
        // is written here.
        DivivUvozev::StackTraceUtility::ExtractStringFromExceptionInternal(error, message, stackTrace);
        DownloaderError(KitText::Of(stackTrace));
        DivivUvozev::Debug::LogException(error);
    }
}

void LevelDownloader::ReadLevelList()
{
    using Brenvik::Plugins::ZOLT::PropertyListArray;
    Ref<Brenvik::Plugins::ZOLT::PropertyListDictionary> info = ZOLTWrapper::GetGLDInfo();
    if (info.Get() == nullptr)
    {
        DownloaderError("No PLIST Loaded, check the GetGLDInfo() method of ZOLTWrapper");
        return;
    }
    // A missing key raises here, into the guard.
    Ref<PropertyListArray> names = DivivUvozev::As<PropertyListArray>((*info)[System::String::New("levelNames")]);
    // The cast gives null for a value of another type, so a "levelNames" entry that is not an
    // array ends here, while a missing key goes to the catch in Awake.
    if (names.Get() == nullptr)
    {
        DownloaderLog("LevelDownloader.LoadNextLevelCoro: No levels in file !!");
        DownloaderLog(KitText::Of(name()) + " levelNames null !!");
        return;
    }
    GameController::SetLevelManagement(names);
    // Set after the hand-over, so whoever sees Progress at 1 can rely on the controller having
    // been given the list.
    _progress = 1;
    DownloaderLog("Finished reading level file " + KitText::Of(System::DateTime::Now().ToString()));
}

void LevelDownloader::DescribeScriptClass(ScriptRuntime::ClassBuilder<LevelDownloader>& b)
{
    b.Name("", "LevelDownloader")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("levelName", &LevelDownloader::levelName, ScriptRuntime::kFieldPublic)
        .Field("_progress", &LevelDownloader::_progress, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&LevelDownloader::Awake>("Awake")
        .Method<&LevelDownloader::Progress>("get_Progress");
}

void LevelDownloaderSettingsSc::OnMouseUpAsButton()
{
    DivivUvozev::Application::LoadLevel(System::String::New("SettingsScene"));
}

void LevelDownloaderSettingsSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<LevelDownloaderSettingsSc>& b)
{
    using S = LevelDownloaderSettingsSc;
    // The method texts are the names the script side knows, so they must keep matching the methods
    // bound to them.
    b.Name("", "LevelDownloaderSettingsSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&S::Start>("Start")
        .Method<&S::Update>("Update")
        .Method<&S::OnMouseUpAsButton>("OnMouseUpAsButton");
}
