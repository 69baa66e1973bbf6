#pragma once
// What the engine knows about one script class, built once and shared by
// every behaviour and script asset of that class through a reference count
// and the script manager's map: the script type (0 behaviour, 1 scriptable
// object, negative failure codes) and the method table the engine calls by
// index (21 fixed lifecycle entries, then one per engine message).
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "Runtime/MonoSerialize/FieldCommandTable.h"
#include "Runtime/Scripting/ScriptingMethod.h"

class Object;

enum ScriptMethodIndex
{
    kUpdateMethod = 0,
    kLateUpdateMethod,
    kFixedUpdateMethod,
    kAwakeMethod,
    kStartPlainMethod,
    kMainPlainMethod,
    kOnRenderObjectMethod,
    kOnEnableMethod,
    kOnDisableMethod,
    kOnDisableInternalMethod,
    kStartMethod,
    kMainMethod,
    kOnRenderImageMethod,
    kOnDrawGizmosMethod,
    kOnGUIMethod,
    kOnValidateMethod,
    kOnSerializeNetworkViewMethod,
    kOnNetworkInstantiateMethod,
    kOnDestroyMethod,
    kOnAudioFilterReadMethod,
    kOnDidApplyAnimationPropertiesMethod,
    kFixedMethodCount,
};

enum ScriptType
{
    kScriptTypeBehaviour = 0,
    kScriptTypeScriptableObject = 1,
    kScriptTypeScriptableObjectLike = 2,
    kScriptTypeNotInitialized = -1,
    kScriptTypeNotDerived = -2,
    kScriptTypeClassNotFound = -3,
    kScriptTypeAbstract = -4,
    kScriptTypeInterface = -5,
    kScriptTypeGeneric = -6,
    kScriptTypeNoClass = -7,
};

class MonoScriptCache
{
public:
    MonoScriptCache() = default;
    MonoScriptCache(const MonoScriptCache&) = delete;
    MonoScriptCache& operator=(const MonoScriptCache&) = delete;
    ~MonoScriptCache() { ReleaseFieldCommandTable(fieldCommands); }

    // The registered cache of the class's key, or a new one (not yet retained).
    // The context object only names the diagnostics' instance ID.
    static MonoScriptCache* Build(ScriptingClassPtr klass, const Object* context);
    static void Retain(MonoScriptCache* cache);
    static void Release(MonoScriptCache* cache);
    // Exactly count parameters, each the expected class or one of its bases
    // (the core Object accepts anything); logs why not.
    static bool CheckMethodSignature(ScriptingMethodPtr method, ScriptingClassPtr klass, const ScriptingClassPtr* expected,
                                     int count, const Object* context);

    ScriptingClassPtr klass = nullptr;
    std::vector<ScriptingMethod> methods;
    std::map<std::string, ScriptingMethod> methodsByName;  // instance methods, nearest class first
    int scriptType = kScriptTypeNotInitialized;
    std::string key;
    uint32_t keyHash = 0;
    FieldCommandTableSlot fieldCommands{nullptr};  // the class's script-field command lists
    std::atomic<int> refCount{1};

    const ScriptingMethod& GetMethod(int index) const { return methods[size_t(index)]; }
};

// "%s:%s:%s" of image name, namespace and name; "ClassNotFound" for null.
std::string GetScriptClassKey(ScriptingClassPtr klass);
uint32_t HashScriptClassKey(const std::string& key);
bool IsValidScriptType(int type);
void GetScriptTypeErrorMessage(std::string& out, int type, const std::string& className);
