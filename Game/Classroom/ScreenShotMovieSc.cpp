/*
 * Records rendered frames as numbered image files. Start settles the frame rate and the name of
 * the target folder, and Update creates that folder once and then requests one screenshot per
 * call. The static helpers just build names and paths, apart from FreshFolder, which also asks the
 * disk what exists.
 */
#include "Game/Classroom/ScreenShotMovieSc.h"

#include <cstdio>
#include <sstream>

#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Directory.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Time.h"

std::string ScreenShotMovieSc::TimeStamp()
{
    const System::DateTime now = System::DateTime::Now();
    char stamp[32];
    // Zero padding keeps the stamp at 14 digits: day 7 of month 3 begins "0703". As the day comes
    // first, the names do not sort by time.
    std::snprintf(stamp, sizeof stamp, "%02d%02d%04d%02d%02d%02d", now.Day(), now.Month(), now.Year(), now.Hour(),
                  now.Minute(), now.Second());
    return stamp;
}

std::string ScreenShotMovieSc::FolderBelow(const std::string& base, const std::string& folder)
{
    std::string below;
    std::stringstream segments(folder);
    for (std::string segment; std::getline(segments, segment, '/');)
        if (!segment.empty() && segment != "." && segment != ".." && segment.find('\\') == std::string::npos)
            below += (below.empty() ? "" : "/") + segment;
    return base + "/" + (below.empty() ? kDefaultFolder : below);
}

std::string ScreenShotMovieSc::FreshFolder(const std::string& base, const std::string& stamp)
{
    std::string chosen = base + "/" + stamp;
    for (int32_t n = 1; System::IO::Directory::Exists(System::String::New(chosen)); ++n)
        chosen = base + std::to_string(n);
    return chosen;
}

std::string ScreenShotMovieSc::FrameFile(const std::string& folder, int32_t frame)
{
    char name[32];
    // Four digits is a minimum width: frame 12 gives "0012shot.png" and frame 12345 gives
    // "12345shot.png", so name order follows frame order up to 9999.
    std::snprintf(name, sizeof name, "%04dshot.png", frame);
    return folder + "/" + name;
}

void ScreenShotMovieSc::Start()
{
    currentTime = System::String::New(TimeStamp());
    // The capture rate is a global time setting, so it affects the whole game and not just this
    // object.
    DivivUvozev::Time::set_captureFramerate(frameRate);
    const std::string base = FolderBelow(KitText::Of(DivivUvozev::Application::persistentDataPath()), KitText::Of(folder));
    realFolder = System::String::New(FreshFolder(base, KitText::Of(currentTime)));
    DivivUvozev::Debug::Log(KitText::Join("Screenshot folder:", realFolder));
}

void ScreenShotMovieSc::Update()
{
    // The folder has to exist before the first capture is written, and the flag spares the later
    // frames the call.
    if (!_folderMade)
    {
        System::IO::Directory::CreateDirectory(realFolder);
        _folderMade = true;
    }
    // The number comes from the engine's frame counter, so the first file need not be number 0.
    DivivUvozev::Application::CaptureScreenshot(
        System::String::New(FrameFile(KitText::Of(realFolder), DivivUvozev::Time::frameCount())));
}

void ScreenShotMovieSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<ScreenShotMovieSc>& b)
{
    using S = ScreenShotMovieSc;
    b.Name("", "ScreenShotMovieSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("folder", &S::folder, ScriptRuntime::kFieldPublic)
        .Field("frameRate", &S::frameRate, ScriptRuntime::kFieldPublic)
        .Field("realFolder", &S::realFolder, ScriptRuntime::kFieldPublic)
        .Field("currentTime", &S::currentTime, ScriptRuntime::kFieldPublic)
        .Method<&S::Start>("Start")
        .Method<&S::Update>("Update");
}
