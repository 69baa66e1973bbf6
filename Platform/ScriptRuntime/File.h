#pragma once
// System.IO.File: whole-file operations on UTF-8 text. Null paths raise
// ArgumentNullException, empty ones ArgumentException; failures of the file
// system raise the IO exceptions (IOErrors.h).
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

namespace System::IO
{
class File : public Object
{
public:
    // False for null, empty and anything that is not a regular file.
    static bool Exists(Ref<String> path);
    // The file's bytes as UTF-8 (a leading byte-order mark dropped).
    static Ref<String> ReadAllText(Ref<String> path);
    // Creates or truncates the file, writes the text as UTF-8 and flushes it
    // to the disk before returning, so a later rename publishes whole data.
    static void WriteAllText(Ref<String> path, Ref<String> contents);
    // A missing file is fine.
    static void Delete(Ref<String> path);
    // IOException when the destination exists.
    static void Move(Ref<String> sourceFileName, Ref<String> destFileName);
    // Puts the source in the destination's place in one rename, after the
    // destination's contents were copied to the backup (replaced if there).
    // The destination therefore never goes missing. IOException when the
    // destination does not exist.
    static void Replace(Ref<String> sourceFileName, Ref<String> destinationFileName,
                        Ref<String> destinationBackupFileName);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<File>& builder);
};
} // namespace System::IO
