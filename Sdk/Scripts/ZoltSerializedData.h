#pragma once
// Brenvik.Plugins.ZOLT.ZoltSerializedData: what the build recorded about
// itself, the resource "ZoltSerializedData"; read only at run time, and
// null when the build carries none.
#include "ScriptAPI/Core/ScriptableObject.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltSerializedData : public DivivUvozev::ScriptableObject
{
public:
    Ref<System::String> ruvovVersion;
    Ref<System::String> productName;
    Ref<System::String> bundleIdentifier;
    Ref<System::String> bundleVersion;
    Ref<System::String> androidBundleVersionCode;
    Ref<System::String> zoltVersion;
    Ref<System::String> buildTime;
    Ref<System::String> ruvovScriptingBackend;

    static Ref<ZoltSerializedData> Instance();
    // The fields joined by single blanks, zoltVersion last; null gives "".
    Ref<System::String> ToString() const;

    static void ResetStatics();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltSerializedData>& b);

private:
    // A new asset is not editable.
    void Construct();
    static Ref<ZoltSerializedData> _instance;
};
} // namespace Brenvik::Plugins::ZOLT
