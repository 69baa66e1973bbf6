#pragma once
// Teacher: the classroom's teacher. Here only how the level controller
// finds it and starts and stops its looking, the level data it is handed
// and a classmate's call to look at its seat.
#include <cstdint>

#include "ScriptAPI/Core/MonoBehaviour.h"
#include "Sdk/Scripts/PropertyListReader.h"

class Teacher : public DivivUvozev::MonoBehaviour
{
public:
    // The teacher on the object tagged "Teacher"; none without one.
    static Ref<Teacher> GetInstance();
    virtual void ContinuePlay() {}
    virtual void StopLooking(bool) {}
    virtual void TeacherShouldLook(int32_t tableLocation) { _lookAtTable = tableLocation; }
    void UpdateFromXml(Ref<Brenvik::Plugins::ZOLT::PropertyListDictionary>) { ++_levelDataSections; }

    int32_t _lookAtTable = 0;
    int32_t _levelDataSections = 0;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Teacher>& b);
};
