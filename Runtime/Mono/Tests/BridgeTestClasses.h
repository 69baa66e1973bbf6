#pragma once
// Script classes for the end-to-end tests of behaviours with serialized
// fields and component attributes, and a stand-in for the script side's
// attribute helper (the attribute classes carry no arguments here, so the
// required components of a class come from a table the test fills).
#include <map>
#include <vector>
#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/Method.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/ValueTypes.h"

namespace MonoTests
{
// Serialized fields of every common kind, and one that is not.
class Inventory : public DivivUvozev::MonoBehaviour
{
public:
    int32_t count = 0;
    Ref<System::String> label;
    System::ArrayOf<float> weights;
    Ref<System::Collections::Generic::List<DivivUvozev::Vector3>> path;
    Ref<DivivUvozev::MonoBehaviour> partner;
    int32_t notSerialized = 0;
};

class DisallowMultipleComponent : public System::Attribute {};
class Sensor : public DivivUvozev::MonoBehaviour {};
// One per game object, and needs a Sensor.
class Rig : public DivivUvozev::MonoBehaviour {};
class SportsRig : public Rig {};

// Replaces the helper's two methods while alive.
class AttributeHelperStandIn
{
public:
    AttributeHelperStandIn();
    ~AttributeHelperStandIn();
    static inline std::map<ScriptingClassPtr, std::vector<ScriptingClassPtr>> required;

private:
    ScriptRuntime::Invoker m_Saved[2] = {};
};

void RegisterBridgeTestClasses();
} // namespace MonoTests
