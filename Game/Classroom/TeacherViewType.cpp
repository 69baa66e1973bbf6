/*
 * Reads view beam settings out of level-data dictionaries and keeps them as a settings set. The
 * reader owns nothing: it holds references, so Read writes straight into the fields of whoever
 * made it, and Settings binds it to a set's own fields. New has to come first, because Settings
 * dereferences the tables that New creates. Keys a section lacks leave the present values alone,
 * so one section can be read over another.
 */
#include "Game/Classroom/TeacherViewType.h"

#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Kit/KitText.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"

namespace
{
using ViewTypeDictionary = BeamSettingsReader::Dictionary;

Ref<System::String> ViewTypeText(const char* text) { return System::String::New(text); }

// Gives null both for a missing key and for a value that is not a dictionary, so Read passes over
// either one without a log line.
Ref<ViewTypeDictionary> DictionaryAt(const Ref<ViewTypeDictionary>& section, const char* key)
{
    Ref<System::Object> value;
    if (!section->TryGetValue(ViewTypeText(key), value))
        return nullptr;
    return DivivUvozev::As<ViewTypeDictionary>(value);
}

// Clears the table and adds every (beam type, weight) pair of the dictionary.
void ReadWeights(const Ref<ViewTypeDictionary>& weights, MyProbabilityGeneratorSc& table)
{
    // Weights are replaced as a whole, not merged: an empty dictionary leaves the table empty.
    table.Clear();
    for (const auto& [name, weight] : *weights)
    {
        (void)weight;
        // The weight is looked up again by name through GetPref, with 0 as its fallback, and the
        // pair's own object is not used.
        table.Add(name, SceneBuilderSc::GetPref(weights, name, 0));
    }
}
} // namespace

void BeamSettingsReader::Read(const Ref<Dictionary>& section, const Ref<System::String>& owner) const
{
    using B = SceneBuilderSc;
    // The current value is passed as the fallback. With rotationPace at 30, a section without that
    // key leaves 30 in place.
    rotationPace = B::GetPref(section, ViewTypeText("rotationPace"), rotationPace);
    catchingColorDist = B::GetPref(section, ViewTypeText("catchingColorDist"), catchingColorDist);
    timeToRed = B::GetPref(section, ViewTypeText("timeToRed"), timeToRed);
    viewBeamPace = B::GetPref(section, ViewTypeText("viewBeamPace"), viewBeamPace);
    beamBlissSeconds = B::GetPref(section, ViewTypeText("beamBlissSeconds"), beamBlissSeconds);
    if (Ref<Dictionary> beamTypes = DictionaryAt(section, "beamTypes"); beamTypes != nullptr)
        ReadBeamTypes(beamTypes, owner);
    if (Ref<Dictionary> triggers = DictionaryAt(section, "triggers"); triggers != nullptr)
        ReadTriggers(triggers, owner);
}

void BeamSettingsReader::ReadBeamTypes(const Ref<Dictionary>& beamTypes, const Ref<System::String>& owner) const
{
    for (const auto& [name, value] : *beamTypes)
    {
        // A null entry is skipped silently; only a value of another kind is logged.
        if (value == nullptr)
            continue;
        Ref<Dictionary> entry = DivivUvozev::As<Dictionary>(value);
        if (entry == nullptr)
        {
            DivivUvozev::Debug::LogError(KitText::Join(owner, " beam type ", name, " is not a dictionary"));
            continue;
        }
        // Beam types merge by name: reading b and c over a and b keeps a, replaces b and adds c.
        beamTypesDict.Set(name, BeamType::New(name, entry));
    }
}

void BeamSettingsReader::ReadTriggers(const Ref<Dictionary>& triggers, const Ref<System::String>& owner) const
{
    for (const auto& [key, value] : *triggers)
    {
        const std::string trigger = KitText::Of(key);
        // Other trigger names are dropped before their value is looked at, so they are never
        // logged.
        if (trigger != "angry" && trigger != "nextTime")
            continue;
        Ref<Dictionary> weights = DivivUvozev::As<Dictionary>(value);
        if (weights == nullptr)
        {
            DivivUvozev::Debug::LogError(KitText::Join(owner, " trigger ", key, " is not a dictionary"));
            continue;
        }
        // Reached only with a real dictionary, so a trigger that is absent or malformed keeps the
        // weights its table had.
        ReadWeights(weights, trigger == "angry" ? angryProbability : nextRegularProbability);
    }
}

Ref<TeacherViewType> TeacherViewType::New()
{
    // The string is static and made once, by the first call; later sets share it.
    if (nullProbabilityString == nullptr)
        nullProbabilityString = ViewTypeText("");
    Ref<TeacherViewType> set = MakeRef<TeacherViewType>();
    set->angryProbability = MyProbabilityGeneratorSc::New(ViewTypeText(""));
    set->nextRegularProbability = MyProbabilityGeneratorSc::New(ViewTypeText(""));
    set->beamTypesDict = MakeRef<BeamTypes>();
    return set;
}

// The reader refers into this set and must not outlive it. The values fill the struct in its
// declaration order, and the two generators have the same type, so swapping them would compile and
// exchange the triggers.
BeamSettingsReader TeacherViewType::Settings()
{
    return {rotationPace,   catchingColorDist, timeToRed, viewBeamPace, beamBlissSeconds, *beamTypesDict,
            *angryProbability, *nextRegularProbability};
}

// A summary for logs. Beam type names each end in a comma and a space, so two types a and b give
// "types 2 beamTypes:", a new line and "a, b, ". The bliss time and the weights are left out.
Ref<System::String> TeacherViewType::ToString()
{
    std::string text = "rotPace " + KitText::Of(rotationPace) + ", colorDist " + KitText::Of(catchingColorDist) +
                       ", toRed " + KitText::Of(timeToRed) + ", beamPace " + KitText::Of(viewBeamPace) + ", types " +
                       KitText::Of(beamTypesDict->Count()) + " beamTypes:\n";
    for (const auto& [name, bt] : *beamTypesDict)
    {
        (void)bt;
        text += KitText::Of(name) + ", ";
    }
    return System::String::New(text);
}

// Every field is registered without flags. New and Settings have no entry, so they are for C++
// callers.
void TeacherViewType::DescribeScriptClass(ScriptRuntime::ClassBuilder<TeacherViewType>& b)
{
    using T = TeacherViewType;
    b.Name("", "TeacherViewType")
        .Field("rotationPace", &T::rotationPace)
        .Field("catchingColorDist", &T::catchingColorDist)
        .Field("timeToRed", &T::timeToRed)
        .Field("viewBeamPace", &T::viewBeamPace)
        .Field("beamBlissSeconds", &T::beamBlissSeconds)
        .StaticField("nullProbabilityString", &T::nullProbabilityString)
        .Field("angryProbability", &T::angryProbability)
        .Field("nextRegularProbability", &T::nextRegularProbability)
        .Field("beamTypesDict", &T::beamTypesDict)
        .Method<&T::ToString>("ToString");
}
