#pragma once
// Brenvik.Plugins.ZOLT.ZoltUtils: the SDK's static helpers for reading the
// streaming assets (plain paths and URLs alike), the native log, the bundle
// identifier and version the native side reports, and a JSON object text
// written from a table of texts.
#include <cstdint>
#include <span>
#include <type_traits>

#include "Platform/ScriptRuntime/ClassOf.h"

#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/String.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltNativeSlot;
using TextTable = System::Collections::Generic::Dictionary<Ref<System::String>, Ref<System::String>>;

class ZoltUtils : public System::Object
{
public:
    // A URL read gives up after this many seconds of real time.
    static constexpr int kUrlReadSeconds = 8;

    // The whole text of the streaming-assets file, or null: missing file,
    // failed or timed-out download, or an error (logged).
    static Ref<System::String> ReadStreamingAssetsFile(Ref<System::String> fileRelativePath);
    // The file's bytes written over the destination; false when it cannot
    // be read (missing, failed or timed-out download) or written.
    static bool CopyStreamingAssetsFile(Ref<System::String> streamingAssetsfileRelativePath,
                                        Ref<System::String> destinationFilePath);
    // Copies the archive into the folder as "tmpzqzolt.zip", has the native
    // side extract it there on the phone, and removes the copy.
    static void Unzip(Ref<System::String> streamingAssetsZipFilePath, Ref<System::String> destinationFolder);
    // The engine's temporary-cache folder, else the native caches folder.
    static Ref<System::String> temporaryCachePath();
    // "<real time, N1>:<line>" to the engine log and the device log.
    static void NativeLog(Ref<System::String> line);
    // As the native side reports them; a null answer is asked again.
    static Ref<System::String> BundleIdentifier();
    static Ref<System::String> bundleVersion();
    // {"k" : "v",...} written as given, without escaping; null for null.
    static Ref<System::String> BuildJsonStringFromDict(Ref<TextTable> eventParams);

    // Copies the folder's files, without overwriting, into the destination
    // (made when missing), and with copySubDirs its sub-folders the same way.
    // A missing source raises DirectoryNotFoundException; an existing file
    // at the destination raises the runtime's IOException.
    static void DirectoryCopy(Ref<System::String> sourceDirName, Ref<System::String> destDirName, bool copySubDirs);
    // T's first value, in ascending order, whose name contains the text or
    // is contained in it, ignoring case; else T's zero value after an error
    // line. T's values are its registered literal fields. Null text raises.
    template <class T>
    static T GetEnumFromString(Ref<System::String> enumValueAsString)
    {
        static_assert(std::is_enum_v<T>, "GetEnumFromString takes an enumeration");
        return static_cast<T>(MatchEnumValue(ScriptRuntime::ClassOf<T>(), sizeof(T), enumValueAsString));
    }

    // The native entries, on the caller's thread.
    static bool zoltRuvovUnzip(Ref<System::String> zippedFilePath, Ref<System::String> destinationPath);
    static Ref<System::String> zoltUtilsGetCacheDir();
    static Ref<System::String> zoltUtilsGetBundleVersion();
    static Ref<System::String> zoltUtilsGetBundleIdentifier();
    static void zoltUtilsNativeLog(Ref<System::String> line);

    // The native entries these utilities call.
    static std::span<ZoltNativeSlot* const> NativeCalls();

    // The caches back to empty, for a new run.
    static void ResetStatics();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltUtils>& b);

private:
    static int64_t MatchEnumValue(const ScriptRuntime::Class* enumClass, size_t valueSize,
                                  const Ref<System::String>& text);
    static Ref<System::String> _bundleVersion;
    static Ref<System::String> _bundleIdentifier;
};

// The streaming-assets path joined with a relative one by the separator.
Ref<System::String> StreamingAssetsPathOf(const std::string& relativePath);
// Whether the path is read by download ("jar:file" or "://" in it).
bool IsUrlPath(const std::string& path);
// The downloaded body of a URL as UTF-8 text, null on error or after
// kUrlReadSeconds of monotonic time; logs attemptLine followed by the URL
// (null: nothing). `timedOut` tells the two nulls apart.
Ref<System::String> DownloadTextBlocking(const std::string& url, bool& timedOut, Ref<System::String>& error,
                                         const char* attemptLine = "trying to read file: ");
} // namespace Brenvik::Plugins::ZOLT
