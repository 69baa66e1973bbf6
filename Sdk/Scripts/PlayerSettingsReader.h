#pragma once
// PlayerSettingsReader: values the build exported as text files under the
// streaming assets' "PlayerSettings" folder, one "<name>.txt" per value.
#include "Platform/ScriptRuntime/String.h"

namespace Brenvik::Plugins::ZOLT
{
class PlayerSettingsReader : public System::Object
{
public:
    // Read once; an empty text when the file is missing.
    static Ref<System::String> bundleVersion();
    static Ref<System::String> PlayerSettingsPath();
    // A plain file's first line, or a URL's whole body; never null, trailing
    // carriage returns and line feeds removed.
    static Ref<System::String> readingFileIntoString(Ref<System::String> attributeName);

    static void ResetStatics();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PlayerSettingsReader>& b);

private:
    static Ref<System::String> _bundleVersion;
};
} // namespace Brenvik::Plugins::ZOLT
