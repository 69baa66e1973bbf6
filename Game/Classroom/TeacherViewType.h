#pragma once
// TeacherViewType: a named settings set of the view beam, read from the
// level data's "TeacherView" "types". A teacher names the set its beam
// takes; its values and beam types then override the beam's own.
//
// BeamSettingsReader reads one settings section (the beam's own or a
// set's) into the fields it is given: the five values, "beamTypes" and the
// two weight tables of "triggers".
#include <cstdint>

#include "Game/Classroom/BeamType.h"
#include "Game/Screens/MyProbabilityGeneratorSc.h"
#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Sdk/Scripts/PropertyListReader.h"

using BeamTypes = System::Collections::Generic::Dictionary<Ref<System::String>, Ref<BeamType>>;

struct BeamSettingsReader
{
    using Dictionary = Brenvik::Plugins::ZOLT::PropertyListDictionary;

    int32_t& rotationPace;
    float& catchingColorDist;
    float& timeToRed;
    float& viewBeamPace;
    float& beamBlissSeconds;
    BeamTypes& beamTypesDict;
    MyProbabilityGeneratorSc& angryProbability;
    MyProbabilityGeneratorSc& nextRegularProbability;

    // Entries that cannot be read (a beam type or weight table that is not
    // a dictionary) are logged under `owner` and skipped.
    void Read(const Ref<Dictionary>& section, const Ref<System::String>& owner) const;

private:
    void ReadBeamTypes(const Ref<Dictionary>& beamTypes, const Ref<System::String>& owner) const;
    void ReadTriggers(const Ref<Dictionary>& triggers, const Ref<System::String>& owner) const;
};

class TeacherViewType : public System::Object
{
public:
    int32_t rotationPace = 0;
    float catchingColorDist = 0;
    float timeToRed = 0;
    float viewBeamPace = 0;
    float beamBlissSeconds = 0;
    static inline Ref<System::String> nullProbabilityString;
    Ref<MyProbabilityGeneratorSc> angryProbability;
    Ref<MyProbabilityGeneratorSc> nextRegularProbability;
    Ref<BeamTypes> beamTypesDict;

    static Ref<TeacherViewType> New();
    BeamSettingsReader Settings();
    Ref<System::String> ToString();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TeacherViewType>& b);
};
