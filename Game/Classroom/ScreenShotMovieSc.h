#pragma once
// ScreenShotMovieSc: a recording aid. It fixes the capture frame rate, so
// game time advances one 1/25 s step a rendered frame, and saves every frame
// as "NNNNshot.png" in a fresh folder below the persistent data folder:
// "{folder}/{start stamp}", or "{folder}1", "{folder}2" ... when that exists.
#include <string>

#include "ScriptAPI/Core/MonoBehaviour.h"

class ScreenShotMovieSc : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr const char* kDefaultFolder = "ScreenshotFolder";

    Ref<System::String> folder = System::String::New(kDefaultFolder);
    int32_t frameRate = 25;
    Ref<System::String> realFolder = System::String::New("");
    Ref<System::String> currentTime = System::String::New("");

    void Start();
    void Update();

    // The local time as "ddMMyyyyHHmmss".
    static std::string TimeStamp();
    // The folder's own segments below the base, without any that climb out
    // of it; the default folder when none is left.
    static std::string FolderBelow(const std::string& base, const std::string& folder);
    // The first of base/stamp, base1, base2 ... that does not exist.
    static std::string FreshFolder(const std::string& base, const std::string& stamp);
    // The file of one frame in the folder.
    static std::string FrameFile(const std::string& folder, int32_t frame);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ScreenShotMovieSc>& b);

private:
    bool _folderMade = false;
};
