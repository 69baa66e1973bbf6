/*
 * Gives the SDK its file, log and text helpers, callable without an object. Streaming-assets reads
 * join the relative path to the root and then split on IsUrlPath: plain paths go through the file
 * system, URLs through one blocking download shared by the text read and the byte copy. Unzip
 * builds on the byte copy. The bundle texts come from the native side and stay in two static
 * caches until ResetStatics clears them. Read and copy failures come back as null or false, while
 * DirectoryCopy raises.
 */
#include "Sdk/Scripts/ZoltUtils.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <cstdio>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/IOErrors.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/WWW.h"
#include "Sdk/Scripts/EventJson.h"
#include "Sdk/Scripts/ZoltNativeCall.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
// The native entries are named by text and typed by the signature written here; the compiler
// cannot check either against the native side.
ZoltNativeCall<int32_t(const char*, const char*)> s_UtilsUnzip{"zoltRuvovUnzip"};
ZoltNativeCall<char*()> s_UtilsCacheDir{"zoltUtilsGetCacheDir"};
ZoltNativeCall<char*()> s_UtilsBundleVersion{"zoltUtilsGetBundleVersion"};
ZoltNativeCall<char*()> s_UtilsBundleIdentifier{"zoltUtilsGetBundleIdentifier"};
ZoltNativeCall<void(const char*)> s_UtilsNativeLog{"zoltUtilsNativeLog"};
// NativeCalls hands out this table, so a newly declared entry has to be added here as well to be
// listed.
ZoltNativeSlot* const kUtilsNativeCalls[] = {&s_UtilsUnzip, &s_UtilsCacheDir, &s_UtilsBundleVersion,
                                             &s_UtilsBundleIdentifier, &s_UtilsNativeLog};

void LogUtilsText(const std::string& text) { DivivUvozev::Debug::Log(System::String::New(text)); }

// "N1": group separators every three digits, one decimal.
std::string FormatN1(double value)
{
    char digits[64];
    // Formatted without its sign, so that the grouping below counts digits only.
    std::snprintf(digits, sizeof digits, "%.1f", value < 0 ? -value : value);
    std::string whole(digits);
    const size_t point = whole.find('.');
    std::string fraction = whole.substr(point);
    whole.resize(point);
    // Works from the right, so earlier inserts do not shift the later positions: 1234567.89 is
    // printed as "1234567.9", its whole part becomes "1234,567" and then "1,234,567", and the
    // result is "1,234,567.9".
    for (size_t i = whole.size(); i > 3; i -= 3)
        whole.insert(i - 3, ",");
    // A negative value that rounds to zero loses its sign: -0.04 gives "0.0", not "-0.0".
    return (value < 0 && digits != std::string("0.0") ? "-" : "") + whole + fraction;
}

// Asks the native side while the cache is null; logs what it answered.
Ref<System::String> CachedNativeText(Ref<System::String>& cache, Ref<System::String> (*ask)(), const char* what)
{
    // A null answer leaves the cache null, so the next call asks and logs again; a text that did
    // arrive is logged once and then returned from the cache.
    if (cache.Get() == nullptr)
    {
        cache = ask();
        const std::string prefix = std::string("Ruvov native bundle ") + what;
        LogUtilsText(cache.Get() ? prefix + ": " + cache->ToUTF8() : prefix + " NULL");
    }
    return cache;
}
} // namespace

Ref<System::String> ZoltUtils::_bundleVersion;
Ref<System::String> ZoltUtils::_bundleIdentifier;

Ref<System::String> StreamingAssetsPathOf(const std::string& relativePath)
{
    // The separator is added unconditionally, so the relative path is expected without a leading
    // slash.
    return System::String::New(DivivUvozev::Application::streamingAssetsPath()->ToUTF8() + "/" + relativePath);
}

bool IsUrlPath(const std::string& path)
{
    // Either marker counts anywhere in the path, not just at its start. Such a path cannot be
    // opened as an ordinary file, which is why the callers choose between file access and download
    // by this test.
    return path.find("jar:file") != std::string::npos || path.find("://") != std::string::npos;
}

// Blocks the calling thread until the download ends or the limit passes. An empty optional means
// failure, either timed out or with an error text; an empty string means a finished download
// without content.
std::optional<std::string> DownloadBytesBlocking(const std::string& url, bool& timedOut, Ref<System::String>& error,
                                                 const char* attemptLine = "trying to read file: ")
{
    // The player's clock may stand still while this thread waits, so the
    // limit runs on the monotonic clock; the download goes on by itself.
    const auto start = std::chrono::steady_clock::now();
    Ref<System::String> path = System::String::New(url);
    Ref<DivivUvozev::WWW> download = DivivUvozev::WWW::New(path.Get());
    if (attemptLine)
        LogUtilsText(attemptLine + url);
    timedOut = false;
    while (!download->isDone())
    {
        // The clock is looked at only after isDone has said no, so a download that has finished is
        // accepted even if the limit has passed meanwhile.
        if (std::chrono::steady_clock::now() - start >= std::chrono::seconds(ZoltUtils::kUrlReadSeconds))
        {
            // On this path `error` keeps whatever the caller put in it; only `timedOut` tells what
            // happened.
            timedOut = true;
            return std::nullopt;
        }
    }
    error = download->error();
    if (error.Get() && error->Length() > 0)
        return std::nullopt;
    DivivUvozev::WWW::Bytes bytes = download->bytes();
    // No byte array and no error counts as an empty body, not as a failure, so callers that test
    // for existence still see the file.
    if (bytes.IsNull())
        return std::string();
    // Built with an explicit length, so zero bytes in binary content such as an archive do not cut
    // it short.
    return std::string(reinterpret_cast<const char*>(bytes.begin()), bytes.Length());
}

Ref<System::String> DownloadTextBlocking(const std::string& url, bool& timedOut, Ref<System::String>& error,
                                         const char* attemptLine)
{
    std::optional<std::string> bytes = DownloadBytesBlocking(url, timedOut, error, attemptLine);
    // An empty body becomes an empty string object; null is kept for failure.
    return bytes ? System::String::New(std::string_view(*bytes)) : nullptr;
}

Ref<System::String> ZoltUtils::ReadStreamingAssetsFile(Ref<System::String> fileRelativePath)
{
    try
    {
        Ref<System::String> path = StreamingAssetsPathOf(fileRelativePath->ToUTF8());
        // Testing for the file first makes a missing one an ordinary null, without an exception in
        // the log.
        if (!IsUrlPath(path->ToUTF8()))
            return System::IO::File::Exists(path) ? System::IO::File::ReadAllText(path) : nullptr;
        bool timedOut = false;
        Ref<System::String> error;
        // The timeout flag and the error text end here: the caller sees null for both kinds of
        // failure.
        return DownloadTextBlocking(path->ToUTF8(), timedOut, error);
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        // Only script exceptions are turned into null; a C++ exception of another type still
        // reaches the caller.
        DivivUvozev::Debug::LogException(e.GetException());
        return nullptr;
    }
}

bool ZoltUtils::CopyStreamingAssetsFile(Ref<System::String> streamingAssetsfileRelativePath,
                                        Ref<System::String> destinationFilePath)
{
    try
    {
        const std::string path = StreamingAssetsPathOf(streamingAssetsfileRelativePath->ToUTF8())->ToUTF8();
        const std::string destination = destinationFilePath->ToUTF8();
        // The whole content is held in memory before the destination is opened, so a failed read
        // leaves an existing destination file as it was.
        std::optional<std::string> bytes;
        if (!IsUrlPath(path))
        {
            std::ifstream in(path, std::ios::binary);
            if (!in)
                return false;
            // An empty file still fills the optional, with an empty string, and is copied as an
            // empty file instead of being taken for a failed read.
            bytes.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        else
        {
            bool timedOut = false;
            Ref<System::String> error;
            bytes = DownloadBytesBlocking(path, timedOut, error);
        }
        if (!bytes)
            return false;
        // Opening creates the file but no folders, so the destination's folder must exist already.
        std::ofstream out(destination, std::ios::binary | std::ios::trunc);
        out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        // Flushing pushes the buffered bytes out, so a full disk shows up here and not after true
        // was returned. A destination that could not be opened is caught by the same test, as the
        // stream is then already in a failed state.
        if (!out.flush())
        {
            DivivUvozev::Debug::LogError(System::String::New("CopyStreamingAssetsFile:: cannot write " + destination));
            return false;
        }
        return true;
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        DivivUvozev::Debug::LogException(e.GetException());
        return false;
    }
}

void ZoltUtils::Unzip(Ref<System::String> streamingAssetsZipFilePath, Ref<System::String> destinationFolder)
{
    // The archive's copy has a fixed name inside the destination folder, so that folder must
    // exist, and two unzips into the same folder would share the file.
    const std::string tmp = destinationFolder->ToUTF8() + "/tmpzqzolt.zip";
    if (!CopyStreamingAssetsFile(streamingAssetsZipFilePath, System::String::New(tmp)))
    {
        DivivUvozev::Debug::LogError(System::String::New("Unzip:: Didn't read streaming assets zip file " +
                                                         ScriptRuntime::ToUTF8(streamingAssetsZipFilePath.Get())));
        return;
    }
    // Only the phone's native side extracts; its answer is not used.
    if (DivivUvozev::Application::platform() == DivivUvozev::RuntimePlatform::IPhonePlayer)
        zoltRuvovUnzip(System::String::New(tmp), destinationFolder);
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing. This runs on the other
    // platforms too, where the archive is copied and removed with nothing extracted.
    std::filesystem::remove(tmp, ignored);
}

Ref<System::String> ZoltUtils::temporaryCachePath()
{
    Ref<System::String> path = DivivUvozev::Application::temporaryCachePath();
    // An empty path counts as none, just like null, and falls through to the native folder.
    if (path.Get() && path->Length() > 0)
        return path;
    return zoltUtilsGetCacheDir();
}

void ZoltUtils::NativeLog(Ref<System::String> line)
{
    // At 1234.56 seconds the line "ready" becomes "1,234.6:ready"; a null line leaves just the
    // time and the colon.
    const std::string text = FormatN1(DivivUvozev::Time::realtimeSinceStartup()) + ":" +
                             (line.Get() ? line->ToUTF8() : std::string());
    LogUtilsText(text);
    zoltUtilsNativeLog(System::String::New(text));
}

Ref<System::String> ZoltUtils::BundleIdentifier()
{
    // The cache is passed by reference, so the helper fills the static member itself and
    // ResetStatics can empty it again.
    return CachedNativeText(_bundleIdentifier, &zoltUtilsGetBundleIdentifier, "identifier");
}

Ref<System::String> ZoltUtils::bundleVersion()
{
    return CachedNativeText(_bundleVersion, &zoltUtilsGetBundleVersion, "version");
}

Ref<System::String> ZoltUtils::BuildJsonStringFromDict(Ref<TextTable> eventParams)
{
    if (eventParams.Get() == nullptr)
        return nullptr;
    std::string text;
    AppendEventJson(text, *eventParams);
    return System::String::New(text);
}

void ZoltUtils::DirectoryCopy(Ref<System::String> sourceDirName, Ref<System::String> destDirName, bool copySubDirs)
{
    namespace fs = std::filesystem;
    const fs::path source = sourceDirName->ToUTF8();
    const fs::path destination = destDirName->ToUTF8();
    // Passing an error_code makes these calls report through it instead of throwing, so the
    // failures raised below are script exceptions.
    std::error_code error;
    // A source that exists but is a plain file fails this test too and is reported as not found.
    if (!fs::is_directory(source, error))
        ScriptRuntime::Raise<System::IO::DirectoryNotFoundException>(
            "Source directory does not exist or could not be found: " + source.string());
    fs::create_directories(destination, error);
    // Sub-folders are set aside so that the files of one level are copied, and its listing is
    // closed, before the recursion opens the next level.
    std::vector<fs::path> subFolders;
    for (const fs::directory_entry& entry : fs::directory_iterator(source, error))
    {
        if (entry.is_directory(error))
        {
            subFolders.push_back(entry.path());
            continue;
        }
        const fs::path target = destination / entry.path().filename();
        // Files copied before the clash stay at the destination; nothing is rolled back.
        if (fs::exists(target, error))
            ScriptRuntime::Raise<System::IO::IOException>("The file '" + target.string() + "' already exists.");
        if (!fs::copy_file(entry.path(), target, fs::copy_options::none, error))
            ScriptRuntime::Raise<System::IO::IOException>("Could not copy '" + entry.path().string() + "' to '" +
                                                          target.string() + "': " + error.message());
    }
    if (!copySubDirs)
        return;
    // The recursive call creates the sub-folder itself, so empty ones are copied too:
    // "src/a/b.txt" ends up as "dst/a/b.txt".
    for (const fs::path& folder : subFolders)
        DirectoryCopy(System::String::New(folder.string()),
                      System::String::New((destination / folder.filename()).string()), true);
}

int64_t ZoltUtils::MatchEnumValue(const ScriptRuntime::Class* enumClass, size_t valueSize,
                                  const Ref<System::String>& text)
{
    auto lower = [](std::string value) {
        // Taken as unsigned char because std::tolower is undefined for negative values, which the
        // bytes of non-ASCII UTF-8 text can be as plain char.
        std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
        return value;
    };
    const std::string wanted = lower(text->ToUTF8());
    std::vector<std::pair<int64_t, std::string>> values;
    for (const ScriptRuntime::Field& field : enumClass->fields)
    {
        // Skips fields that are not enumeration constants, such as instance fields, and constants
        // without storage to read.
        if (!field.IsStatic() || (field.flags & ScriptRuntime::kFieldLiteral) == 0 || !field.staticAddress)
            continue;
        int64_t value = 0;
        // Read at the enumeration's own width, as eight bytes would run past a four-byte constant;
        // widening keeps the sign, so negative values still sort first.
        if (valueSize == sizeof(int32_t))
            value = *static_cast<const int32_t*>(field.staticAddress);
        else if (valueSize == sizeof(int64_t))
            value = *static_cast<const int64_t*>(field.staticAddress);
        values.emplace_back(value, lower(field.name));
    }
    // Fields may be registered in any order, so they are sorted by value; names sharing a value
    // keep their registered order.
    std::stable_sort(values.begin(), values.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The first hit wins, not the closest: with Off = 0, Banner = 1 and BannerTop = 2, the text
    // "BannerTop" returns 1, because it contains "banner". Empty text is contained in every name
    // and gives the lowest value.
    for (const auto& [value, name] : values)
        if (name.find(wanted) != std::string::npos || wanted.find(name) != std::string::npos)
            return value;
    DivivUvozev::Debug::LogError(
        System::String::New("Didn't match enum " + enumClass->FullName() + " value of " + text->ToUTF8()));
    return 0;
}

bool ZoltUtils::zoltRuvovUnzip(Ref<System::String> zippedFilePath, Ref<System::String> destinationPath)
{
    // The converted texts are temporaries that live until the end of this statement, so the
    // pointers are valid during the call only.
    return s_UtilsUnzip(NativeText(zippedFilePath).get(), NativeText(destinationPath).get()) != 0;
}

Ref<System::String> ZoltUtils::zoltUtilsGetCacheDir() { return TakeNativeText(s_UtilsCacheDir()); }
Ref<System::String> ZoltUtils::zoltUtilsGetBundleVersion() { return TakeNativeText(s_UtilsBundleVersion()); }
Ref<System::String> ZoltUtils::zoltUtilsGetBundleIdentifier() { return TakeNativeText(s_UtilsBundleIdentifier()); }
void ZoltUtils::zoltUtilsNativeLog(Ref<System::String> line) { s_UtilsNativeLog(NativeText(line).get()); }

std::span<ZoltNativeSlot* const> ZoltUtils::NativeCalls() { return kUtilsNativeCalls; }

void ZoltUtils::ResetStatics()
{
    // After this the next read of either text asks the native side and logs its answer again.
    _bundleVersion = nullptr;
    _bundleIdentifier = nullptr;
}

void ZoltUtils::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltUtils>& b)
{
    // The three property getters are registered under "get_" names; these texts are what script
    // looks up, so renaming a C++ method must leave them alone.
    b.Name("Brenvik.Plugins.ZOLT", "ZoltUtils")
        .Method<&ZoltUtils::ReadStreamingAssetsFile>("ReadStreamingAssetsFile")
        .Method<&ZoltUtils::CopyStreamingAssetsFile>("CopyStreamingAssetsFile")
        .Method<&ZoltUtils::Unzip>("Unzip")
        .Method<&ZoltUtils::temporaryCachePath>("get_temporaryCachePath")
        .Method<&ZoltUtils::NativeLog>("NativeLog")
        .Method<&ZoltUtils::BundleIdentifier>("get_BundleIdentifier")
        .Method<&ZoltUtils::bundleVersion>("get_bundleVersion")
        .Method<&ZoltUtils::BuildJsonStringFromDict>("BuildJsonStringFromDict")
        .Method<&ZoltUtils::DirectoryCopy>("DirectoryCopy");
}
} // namespace Brenvik::Plugins::ZOLT
