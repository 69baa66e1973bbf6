/*
 * Turns the name of an exported build value into a path, reads the text behind it and hands it to
 * scripts as a string. The form of the path decides between a direct file read and a blocking
 * download. Script exceptions, timeouts and download errors end in the log and leave an empty
 * string as the answer. The bundle version is kept in a static after its first read, until
 * ResetStatics drops it.
 */
#include "Sdk/Scripts/PlayerSettingsReader.h"

#include <string>

#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Debug.h"
#include "Sdk/Scripts/ZoltUtils.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
// The text up to the first line end; a missing file raises the runtime's error.
std::string FirstLineOf(const std::string& path)
{
    const std::string text = System::IO::File::ReadAllText(System::String::New(path))->ToUTF8();
    // With no line end in the text, find_first_of gives npos and substr keeps everything;
    // "1.4\r\nnotes" gives "1.4".
    return text.substr(0, text.find_first_of("\r\n"));
}
} // namespace

Ref<System::String> PlayerSettingsReader::_bundleVersion;

Ref<System::String> PlayerSettingsReader::bundleVersion()
{
    // Null means not read yet. A failed read stores an empty string object, not null, so the
    // failure is kept too and the file is not tried again before ResetStatics.
    if (_bundleVersion.Get() == nullptr)
        _bundleVersion = readingFileIntoString(System::String::New("bundleVersion"));
    return _bundleVersion;
}

Ref<System::String> PlayerSettingsReader::PlayerSettingsPath() { return StreamingAssetsPathOf("PlayerSettings"); }

Ref<System::String> PlayerSettingsReader::readingFileIntoString(Ref<System::String> attributeName)
{
    std::string result;
    try
    {
        // Built inside the try, so a script exception raised while forming the path is logged like
        // one from the read.
        const std::string path = PlayerSettingsPath()->ToUTF8() + "/" + attributeName->ToUTF8() + ".txt";
        if (!IsUrlPath(path))
        {
            result = FirstLineOf(path);
        }
        else
        {
            bool timedOut = false;
            Ref<System::String> error;
            Ref<System::String> body = DownloadTextBlocking(path, timedOut, error);
            if (timedOut)
                DivivUvozev::Debug::LogWarning(System::String::New("Timout reading PlayerSettingsReader file  " + path));
            else if (body.Get())
                result = body->ToUTF8();
            else
                DivivUvozev::Debug::Log(System::String::New("PlayerSettingsReader::readingFileIntoString Error reading " +
                                                            path + ":" + ScriptRuntime::ToUTF8(error.Get())));
        }
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        DivivUvozev::Debug::LogException(e.GetException());
    }
    // Matters for a downloaded body: "1.4\r\n" loses both bytes, while line ends inside the text
    // stay.
    while (!result.empty() && (result.back() == '\r' || result.back() == '\n'))
        result.pop_back();
    return System::String::New(result);
}

void PlayerSettingsReader::ResetStatics() { _bundleVersion = nullptr; }

void PlayerSettingsReader::DescribeScriptClass(ScriptRuntime::ClassBuilder<PlayerSettingsReader>& b)
{
    b.Name("", "PlayerSettingsReader")
        .Method<&PlayerSettingsReader::bundleVersion>("get_bundleVersion")
        .Method<&PlayerSettingsReader::PlayerSettingsPath>("get_PlayerSettingsPath")
        .Method<&PlayerSettingsReader::readingFileIntoString>("readingFileIntoString");
}
} // namespace Brenvik::Plugins::ZOLT
