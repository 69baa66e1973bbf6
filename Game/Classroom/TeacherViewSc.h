#pragma once
// TeacherViewSc: a teacher's view beam. Here only the level data the scene
// builder hands it.
#include <cstdint>

#include "ScriptAPI/Core/MonoBehaviour.h"
#include "Sdk/Scripts/PropertyListReader.h"

class TeacherViewSc : public DivivUvozev::MonoBehaviour
{
public:
    int32_t _levelDataSections = 0;

    void UpdateFromXml(Ref<Brenvik::Plugins::ZOLT::PropertyListDictionary>) { ++_levelDataSections; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TeacherViewSc>& b)
    {
        b.Name("", "TeacherViewSc")
            .Base<DivivUvozev::MonoBehaviour>()
            .Field("_levelDataSections", &TeacherViewSc::_levelDataSections,
                   ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
            .template Method<&TeacherViewSc::UpdateFromXml>("UpdateFromXml");
    }
};
