/*
 * Loads the build's record on first request, shares it through one static reference, and formats
 * it as a single line of text. Instance fills the reference and ResetStatics empties it, so the
 * next request loads the resource again.
 */
#include "Sdk/Scripts/ZoltSerializedData.h"

#include <string>

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Resources.h"

namespace Brenvik::Plugins::ZOLT
{
Ref<ZoltSerializedData> ZoltSerializedData::_instance;

void ZoltSerializedData::Construct() { set_hideFlags(DivivUvozev::HideFlags::NotEditable); }

Ref<ZoltSerializedData> ZoltSerializedData::Instance()
{
    // A failed load leaves the reference null, so each later call tries the load again.
    if (_instance == nullptr)
        _instance = DivivUvozev::Resources::Load<ZoltSerializedData>(System::String::New("ZoltSerializedData"));
    return _instance;
}

Ref<System::String> ZoltSerializedData::ToString() const
{
    // This order sets the text's layout and differs from the declaration order: zoltVersion moves
    // behind buildTime and ruvovScriptingBackend. Pointers to the members are enough, as the list
    // lives only for this call.
    const Ref<System::String>* const order[] = {&ruvovVersion, &productName, &bundleIdentifier,
                                                &bundleVersion, &androidBundleVersionCode, &buildTime,
                                                &ruvovScriptingBackend, &zoltVersion};
    std::string text;
    for (const Ref<System::String>* field : order)
    {
        // The blank depends on position, not content, so a null field still keeps its place: "A",
        // null, "B" gives "A", two blanks, "B". Eight fields always give seven separators.
        if (field != order[0])
            text += " ";
        if (field->Get())
            text += (*field)->ToUTF8();
    }
    return System::String::New(text);
}

void ZoltSerializedData::ResetStatics() { _instance = nullptr; }

void ZoltSerializedData::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltSerializedData>& b)
{
    using D = ZoltSerializedData;
    b.Name("Brenvik.Plugins.ZOLT", "ZoltSerializedData")
        .Base<DivivUvozev::ScriptableObject>()
        .Constructor<&D::Construct>()
        .Field("ruvovVersion", &D::ruvovVersion)
        .Field("productName", &D::productName)
        .Field("bundleIdentifier", &D::bundleIdentifier)
        .Field("bundleVersion", &D::bundleVersion)
        .Field("androidBundleVersionCode", &D::androidBundleVersionCode)
        .Field("zoltVersion", &D::zoltVersion)
        .Field("buildTime", &D::buildTime)
        .Field("ruvovScriptingBackend", &D::ruvovScriptingBackend)
        .StaticField("_instance", &D::_instance, ScriptRuntime::kFieldPrivate)
        .Method<&D::Instance>("get_Instance")
        .Method<&D::ToString>("ToString");
}
} // namespace Brenvik::Plugins::ZOLT
