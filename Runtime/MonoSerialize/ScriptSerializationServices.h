#pragma once
// What script-field serialization needs from the script manager: the script
// classes it compares field classes against, and three lookups that belong
// to the behaviour side. The script manager keeps them while it is awake and
// points the engine hooks' entry at them (MakeScriptSerializationClasses
// copies the entries out of its common class table); without them every
// class entry is null and the lookups answer null or 0.
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Scripting/ScriptingMethod.h"

struct ScriptSerializationClasses
{
    ScriptingClassPtr monoBehaviour = nullptr;
    ScriptingClassPtr scriptableObject = nullptr;
    ScriptingClassPtr systemObject = nullptr;  // the core library's root class
    ScriptingClassPtr engineObject = nullptr;  // root of the engine-object classes
    ScriptingClassPtr vector2 = nullptr;
    ScriptingClassPtr vector3 = nullptr;
    ScriptingClassPtr vector4 = nullptr;
    ScriptingClassPtr rect = nullptr;
    ScriptingClassPtr quaternion = nullptr;
    ScriptingClassPtr matrix4x4 = nullptr;
    ScriptingClassPtr bounds = nullptr;
    ScriptingClassPtr color = nullptr;
    ScriptingClassPtr color32 = nullptr;
    ScriptingClassPtr layerMask = nullptr;
    ScriptingClassPtr animationCurve = nullptr;
    ScriptingClassPtr gradient = nullptr;
    ScriptingClassPtr rectOffset = nullptr;
    ScriptingClassPtr guiStyle = nullptr;
    ScriptingClassPtr multicastDelegate = nullptr;
    ScriptingClassPtr serializeField = nullptr;
    ScriptingClassPtr serializePrivateVariables = nullptr;
    ScriptingClassPtr iSerializationCallbackReceiver = nullptr;
    ScriptingClassPtr formerlySerializedAsAttribute = nullptr;  // optional
};

struct ScriptSerializationServices
{
    ScriptSerializationClasses classes;
    // The script object of the engine object with that instance ID (loading
    // it when needed); null for 0 or for none.
    ScriptingObjectPtr (*objectForInstanceID)(int instanceID, TransferInstructionFlags flags) = nullptr;
    // Instance ID of the script asset of a class, the context of the depth
    // message on the main thread; 0 for none.
    int (*scriptAssetInstanceIDForClass)(ScriptingClassPtr klass) = nullptr;
};

// The installed services, or empty ones. Installed before the first
// transfer; read without a lock afterwards.
const ScriptSerializationServices& GetScriptSerializationServices();

// Copies the entries of a table whose members carry the same names (the
// script manager's common script classes).
template<class CommonClasses>
ScriptSerializationClasses MakeScriptSerializationClasses(const CommonClasses& common)
{
    ScriptSerializationClasses c;
    c.monoBehaviour = common.monoBehaviour;
    c.scriptableObject = common.scriptableObject;
    c.systemObject = common.systemObject;
    c.engineObject = common.engineObject;
    c.vector2 = common.vector2;
    c.vector3 = common.vector3;
    c.vector4 = common.vector4;
    c.rect = common.rect;
    c.quaternion = common.quaternion;
    c.matrix4x4 = common.matrix4x4;
    c.bounds = common.bounds;
    c.color = common.color;
    c.color32 = common.color32;
    c.layerMask = common.layerMask;
    c.animationCurve = common.animationCurve;
    c.gradient = common.gradient;
    c.rectOffset = common.rectOffset;
    c.guiStyle = common.guiStyle;
    c.multicastDelegate = common.multicastDelegate;
    c.serializeField = common.serializeField;
    c.serializePrivateVariables = common.serializePrivateVariables;
    c.iSerializationCallbackReceiver = common.iSerializationCallbackReceiver;
    c.formerlySerializedAsAttribute = common.formerlySerializedAsAttribute;
    return c;
}
