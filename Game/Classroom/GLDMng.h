#pragma once
// GLDMng: the level-data manager, one instance kept across scene loads. It
// takes the SDK wrapper's level data when it wakes and names the classroom
// scene each level plays in.
#include <cstdint>

#include "Game/Kit/ZQUSingleton.h"
#include "Sdk/Scripts/PropertyListReader.h"

class GLDMng : public ZQUSingleton<GLDMng>
{
public:
    using Dictionary = Brenvik::Plugins::ZOLT::PropertyListDictionary;

    static constexpr const char* kDefaultLevelClassType = "TeacherReadingClass";

    Ref<Dictionary> _plist = MakeRef<Dictionary>();

    const Ref<Dictionary>& Plist() const { return _plist; }
    // The "levelClassType" of the level at this position of "levelNames"
    // ("level1"'s entry when the level has none; "TeacherReadingClass" when
    // the key is absent). Without either entry the application quits and
    // the call raises.
    Ref<System::String> GetLevelScene(int32_t index);
    void Start() {}
    void ReadPlistFromFile() {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GLDMng>& b);

protected:
    void Awake() override;
};
