#pragma once
// BeamType: one kind of look of the view beam, read from the level data's
// "beamTypes": how the table is chosen (its mode), the warning, the opening
// time, the sweeps and the open beam's size.
#include <cstdint>

#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"
#include "Sdk/Scripts/PropertyListReader.h"

class BeamType : public System::Object
{
public:
    using Dictionary = Brenvik::Plugins::ZOLT::PropertyListDictionary;

    Ref<System::String> type = System::String::New("random");
    Ref<System::String> mode = System::String::New("random");
    float warningDelay = 0;
    int32_t warningNumber = 0;
    float beamSpanTime = 0;
    float rotationStartDelay = 0;
    int32_t rotationNumber = 0;
    float rotationEndDelay = 0;
    float rotationTime = 0;
    int32_t rotationRangeAngle = 0;
    float beamXscale = 0;
    float beamYscale = 0;
    int32_t _lookingAtSpecificPlace = 0;

    // A type named name; its keys from entry when entry is given.
    static Ref<BeamType> New(Ref<System::String> name, const Ref<Dictionary>& entry);
    bool LookingAtSpecificPlace() const { return _lookingAtSpecificPlace != 0; }
    int32_t GetSpecificPlace() const { return _lookingAtSpecificPlace; }
    // The table number 1 to 9 whose decimal text is the text; 0 for any other.
    static int32_t TableNumberOf(const Ref<System::String>& text)
    {
        // The decimal texts of 1 to 9 are their single digits.
        if (text == nullptr || text->Length() != 1)
            return 0;
        const char16_t digit = text->Chars()[0];
        return digit >= u'1' && digit <= u'9' ? digit - u'0' : 0;
    }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<BeamType>& b);
};
