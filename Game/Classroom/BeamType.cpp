/*
 * Builds a beam type from its name and an optional level data entry. The object starts with its
 * declared defaults, each key is read through SceneBuilderSc with the field's present value as the
 * fallback, and the table number is worked out last from the name.
 */
#include "Game/Classroom/BeamType.h"

#include "Game/Classroom/SceneBuilderSc.h"

namespace
{
Ref<System::String> BeamTypeKey(const char* text) { return System::String::New(text); }
} // namespace

// A null entry still gives a usable object: it has the given name, the mode "random" and zeros for
// the numbers.
Ref<BeamType> BeamType::New(Ref<System::String> name, const Ref<Dictionary>& entry)
{
    using B = SceneBuilderSc;
    Ref<BeamType> bt = MakeRef<BeamType>();
    // name is moved from here on, so later code has to read bt->type instead.
    bt->type = std::move(name);
    if (entry != nullptr)
    {
        bt->mode = B::GetPref(entry, BeamTypeKey("mode"), bt->mode);
        bt->warningDelay = B::GetPref(entry, BeamTypeKey("warningDelay"), bt->warningDelay);
        bt->warningNumber = B::GetPref(entry, BeamTypeKey("warningNumber"), bt->warningNumber);
        bt->beamSpanTime = B::GetPref(entry, BeamTypeKey("beamSpanTime"), bt->beamSpanTime);
        bt->rotationStartDelay = B::GetPref(entry, BeamTypeKey("rotationStartDelay"), bt->rotationStartDelay);
        bt->rotationNumber = B::GetPref(entry, BeamTypeKey("rotationNumber"), bt->rotationNumber);
        bt->rotationEndDelay = B::GetPref(entry, BeamTypeKey("rotationEndDelay"), bt->rotationEndDelay);
        bt->rotationTime = B::GetPref(entry, BeamTypeKey("rotationTime"), bt->rotationTime);
        bt->rotationRangeAngle = B::GetPref(entry, BeamTypeKey("rotationRangeAngle"), bt->rotationRangeAngle);
        bt->beamXscale = B::GetPref(entry, BeamTypeKey("beamXscale"), bt->beamXscale);
        bt->beamYscale = B::GetPref(entry, BeamTypeKey("beamYscale"), bt->beamYscale);
    }
    // Taken from the name, not the mode, and outside the entry check, so a type without an entry
    // gets its table too. The name "7" gives 7, while "10" and "random" give 0, which means no
    // specific table.
    bt->_lookingAtSpecificPlace = TableNumberOf(bt->type);
    return bt;
}

void BeamType::DescribeScriptClass(ScriptRuntime::ClassBuilder<BeamType>& b)
{
    using T = BeamType;
    // The table number is registered as private; scripts read it through the two methods at the
    // end.
    b.Name("", "BeamType")
        .Field("type", &T::type)
        .Field("mode", &T::mode)
        .Field("warningDelay", &T::warningDelay)
        .Field("warningNumber", &T::warningNumber)
        .Field("beamSpanTime", &T::beamSpanTime)
        .Field("rotationStartDelay", &T::rotationStartDelay)
        .Field("rotationNumber", &T::rotationNumber)
        .Field("rotationEndDelay", &T::rotationEndDelay)
        .Field("rotationTime", &T::rotationTime)
        .Field("rotationRangeAngle", &T::rotationRangeAngle)
        .Field("beamXscale", &T::beamXscale)
        .Field("beamYscale", &T::beamYscale)
        .Field("_lookingAtSpecificPlace", &T::_lookingAtSpecificPlace, ScriptRuntime::kFieldPrivate)
        .Method<&T::LookingAtSpecificPlace>("LookingAtSpecificPlace")
        .Method<&T::GetSpecificPlace>("GetSpecificPlace");
}
