#pragma once
// PrincipalHandler: the principal's behaviour. Here only the level data the
// scene builder hands it.
#include <cstdint>

#include "ScriptAPI/Core/MonoBehaviour.h"
#include "Sdk/Scripts/PropertyListReader.h"

class PrincipalHandler : public DivivUvozev::MonoBehaviour
{
public:
    int32_t _levelDataSections = 0;

    void UpdateFromXml(Ref<Brenvik::Plugins::ZOLT::PropertyListDictionary>) { ++_levelDataSections; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PrincipalHandler>& b)
    {
        b.Name("", "PrincipalHandler")
            .Base<DivivUvozev::MonoBehaviour>()
            .Field("_levelDataSections", &PrincipalHandler::_levelDataSections,
                   ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
            .template Method<&PrincipalHandler::UpdateFromXml>("UpdateFromXml");
    }
};
