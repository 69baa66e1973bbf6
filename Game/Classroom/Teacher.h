#pragma once
// Teacher: the classroom's teacher. Here only how the level controller
// finds it and starts and stops its looking.
#include "ScriptAPI/Core/MonoBehaviour.h"

class Teacher : public DivivUvozev::MonoBehaviour
{
public:
    // The teacher on the object tagged "Teacher"; none without one.
    static Ref<Teacher> GetInstance();
    virtual void ContinuePlay() {}
    virtual void StopLooking(bool) {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Teacher>& b);
};
