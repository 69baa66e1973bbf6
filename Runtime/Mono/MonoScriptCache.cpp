/*
 * Builds the engine's view of one script class: it classifies the class, gathers its instance
 * methods by name, checks their signatures and stores the accepted ones in a table indexed by
 * lifecycle slot or engine message. Build first asks the manager for a cache with the same key;
 * only on a miss does it make one, fill the table and report RPC methods to the engine hook. A
 * rejected method leaves its slot empty and the rest of the table is still filled. Retain and
 * Release count the users and keep the manager informed.
 */
#include "Runtime/Mono/MonoScriptCache.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Type.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/MurmurHash.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingMethodLookup.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingMembers.h"

namespace
{
constexpr const char* kSourceFile = "Runtime/Mono/MonoScriptCache";
// The line each diagnostic names on the console, beside its message.
constexpr int kSignatureCountLine = 133;    // "The function must have exactly %i parameters."
constexpr int kSignatureTypesLine = 161;    // "The function parameters have to be of type: "
constexpr int kMessageCountLine = 202;      // "The message must have 0 or 1 parameters."
constexpr int kMessageNoParameterLine = 215; // "The message may not have any parameters."
constexpr int kMessageTypeLine = 284;       // "This message parameter has to be of type: "
constexpr int kTakesParametersLine = 391;   // "() can not take parameters."
constexpr int kCoroutineLine = 401;         // "() can not be a coroutine."

// Position is the slot number, so the order must match ScriptMethodIndex. Start and Main are
// listed twice on purpose: slots 4 and 5 keep them only when they are plain methods, while slots
// 10 and 11 also accept coroutines.
const char* const kFixedMethodNames[kFixedMethodCount] = {
    "Update", "LateUpdate", "FixedUpdate", "Awake", "Start", "Main", "OnRenderObject", "OnEnable", "OnDisable",
    "OnDisableINTERNAL", "Start", "Main", "OnRenderImage", "OnDrawGizmos", "OnGUI", "OnValidate",
    "OnSerializeNetworkView", "OnNetworkInstantiate", "OnDestroy", "OnAudioFilterRead", "OnDidApplyAnimationProperties",
};

// An absent context or manager is logged as instance ID 0, so errors can be reported before a
// manager exists.
void LogScriptError(const std::string& text, int line, const Object* context)
{
    MonoManager* manager = GetMonoManagerIfExists();
    LogAt(text, {line, kSourceFile}, kLogModeScriptCompileError, context ? context->GetInstanceID() : 0,
          manager ? manager->GetInstanceID() : 0);
}

// The parameter's own class: an array parameter gives the array class.
ScriptingClassPtr ParameterClass(ScriptingMethodPtr method, int index)
{
    ScriptingTypePtr type = ScriptingMethodGetParameterType(method, nullptr, index);
    return type ? type->klass : nullptr;
}

// Only a return type of exactly the common iEnumerator class counts; a class that implements it
// does not. Without that common class nothing is treated as a coroutine.
bool ReturnsEnumerator(ScriptingMethodPtr method, const CommonScriptClasses& common)
{
    ScriptingTypePtr type = ScriptingMethodGetReturnType(method);
    return type && common.iEnumerator && type->klass == common.iEnumerator;
}

int ScriptTypeOf(ScriptingClassPtr klass, const CommonScriptClasses& common)
{
    if (!klass)
        return kScriptTypeNoClass;
    // Abstract and generic are tested before the base classes, so an abstract class derived from
    // MonoBehaviour yields -4, not 0, and gets no method table.
    if (ScriptingClassIsAbstract(klass))
        return kScriptTypeAbstract;
    if (ScriptingClassIsGeneric(klass))
        return kScriptTypeGeneric;
    if (common.monoBehaviour && ScriptingClassIsSubclassOf(klass, common.monoBehaviour))
        return kScriptTypeBehaviour;
    if (common.scriptableObject && ScriptingClassIsSubclassOf(klass, common.scriptableObject))
        return kScriptTypeScriptableObject;
    return kScriptTypeNotDerived;
}

// Returns the method when it suits its slot, or an empty ScriptingMethod that keeps the slot
// unused. Slots with typed parameters are settled in the switch and never reach the no-parameter
// and coroutine checks below it.
ScriptingMethod CheckFixedEntry(int index, const ScriptingMethod& method, MonoScriptCache& cache,
                                const CommonScriptClasses& common, const Object* context)
{
    ScriptingMethodPtr m = method.method;
    int count = ScriptingMethodGetArgumentCount(m);
    auto checked = [&](std::initializer_list<ScriptingClassPtr> expected) {
        return MonoScriptCache::CheckMethodSignature(m, cache.klass, expected.begin(), int(expected.size()), context)
                   ? method
                   : ScriptingMethod{};
    };
    switch (index)
    {
    case kOnRenderImageMethod: return checked({common.renderTexture, common.renderTexture});
    case kOnSerializeNetworkViewMethod:
        // The second parameter is optional. A count of 0 or 3 also takes the two-parameter branch,
        // so the logged error asks for exactly 2.
        return count == 1 ? checked({common.bitStream}) : checked({common.bitStream, common.networkMessageInfo});
    case kOnNetworkInstantiateMethod: return checked({common.networkMessageInfo});
    case kOnAudioFilterReadMethod: return checked({common.floatSingleArray, common.int32});
    default: break;
    }
    const std::string prefix = "Script error (" + cache.klass->name + "): " + kFixedMethodNames[index];
    if (count != 0)
    {
        LogScriptError(prefix + "() can not take parameters.", kTakesParametersLine, context);
        return {};
    }
    // Slots 10 and 11 take Start and Main whether or not they return an enumerator; the other
    // slots that get here need a plain method.
    if (!ReturnsEnumerator(m, common) || index == kStartMethod || index == kMainMethod)
        return method;
    // A coroutine Start is no error: slot 4 stays empty without a message, and slot 10 holds the
    // same method.
    if (index != kStartPlainMethod && index != kMainPlainMethod)
        LogScriptError(prefix + "() can not be a coroutine.", kCoroutineLine, context);
    return {};
}

// Whether parameter class P suits a message whose parameter kind is k.
bool MessageParameterFits(ScriptingClassPtr p, const MessageIdentifier& message, const CommonScriptClasses& common)
{
    int k = message.parameterClassId;
    // A message that names a script class accepts that class by exact match, looked up in the
    // image that holds the engine's core Object.
    if (message.scriptParamName && common.engineObject && p ==
        ScriptingClassFromName(ScriptingClassGetImage(common.engineObject), "DivivUvozev", message.scriptParamName))
        return true;
    if (p == common.systemObject)
        return true;
    if ((k == kCollision2DParameter && p == common.collision2D) || (k == kCollisionParameter && p == common.collision))
        return true;
    // Both the message's kind and the parameter's class ID must lie within the class ID range
    // before they are compared for derivation, because special kinds share the same integer field.
    if (k >= 0 && k < kMaxClassID)
    {
        int classID = ScriptingClassToClassID(p);
        if (classID >= 0 && classID < kMaxClassID && IsDerivedFromClassID(k, classID))
            return true;
    }
    if (k == kScriptObjectParameter)
        return true;
    return (p == common.boolean && k == kBoolParameter) || (p == common.int32 && k == kIntParameter) ||
           (p == common.floatSingle && k == kFloatParameter);
}

std::string MessageParameterTypeName(const MessageIdentifier& message)
{
    int k = message.parameterClassId;
    if (k == kCollision2DParameter)
        return "Collision2D";
    if (k == kCollisionParameter)
        return "Collision";
    if (k >= 0 && k < kMaxClassID)
        return Object::ClassIDToString(k);
    return message.scriptParamName ? message.scriptParamName : "";
}

// A method without parameters is accepted for every message, even one that carries a value. With
// one parameter the message must carry something and the type must fit; two or more are always
// refused. A refusal is logged and returns an empty entry.
ScriptingMethod CheckMessageEntry(const MessageIdentifier& message, const ScriptingMethod& method,
                                  const CommonScriptClasses& common, const Object* context)
{
    int count = ScriptingMethodGetArgumentCount(method.method);
    const std::string prefix = std::string("Script error: ") + message.messageName + "\n";
    const std::string suffix = "The message will be ignored.";
    if (count == 0)
        return method;
    if (count >= 2)
        LogScriptError(prefix + "The message must have 0 or 1 parameters.\n" + suffix, kMessageCountLine, context);
    else if (message.parameterClassId == kNoParameter)
        LogScriptError(prefix + "The message may not have any parameters.\n" + suffix, kMessageNoParameterLine, context);
    else if (MessageParameterFits(ParameterClass(method.method, 0), message, common))
        return method;
    else
        LogScriptError(prefix + "This message parameter has to be of type: " + MessageParameterTypeName(message) + "\n" +
                           suffix,
                       kMessageTypeLine, context);
    return {};
}

// Fills the name map first, since both loops below and RegisterRPCs look methods up there.
// Signature errors are logged here, while the table is built, not when a method is called.
void FillMethodTable(MonoScriptCache& cache, const CommonScriptClasses& common, const Object* context)
{
    std::vector<ScriptingMethod> instanceMethods;
    CollectScriptingMethods(cache.klass, instanceMethods, kMethodSearchInstanceOnly);
    // emplace keeps the first entry for a name, so the nearest class's method hides a base method,
    // and of several overloads only the first one collected is considered.
    for (const ScriptingMethod& m : instanceMethods)
        cache.methodsByName.emplace(ScriptingMethodGetName(m.method), m);

    MessageHandler& handler = Ruvov::GameObject::GetMessageHandler();
    int messageCount = handler.GetMessageCount();
    // Sizing the table up front with empty entries gives each message a slot even if the script
    // lacks the method. With 21 fixed slots, message 3 sits at index 24.
    cache.methods.assign(kFixedMethodCount + messageCount, ScriptingMethod{});
    for (int i = 0; i < kFixedMethodCount; ++i)
    {
        auto it = cache.methodsByName.find(kFixedMethodNames[i]);
        if (it != cache.methodsByName.end())
            cache.methods[i] = CheckFixedEntry(i, it->second, cache, common, context);
    }
    for (int i = 0; i < messageCount; ++i)
    {
        MessageIdentifier message = handler.MessageIDToMessageIdentifier(i);
        // A skipped message keeps its empty slot, so the indices of later messages do not shift.
        if (!message.HasOption(MessageIdentifier::kSendToScripts))
            continue;
        auto it = cache.methodsByName.find(message.messageName);
        if (it != cache.methodsByName.end())
            cache.methods[kFixedMethodCount + i] = CheckMessageEntry(message, it->second, common, context);
    }
}

void RegisterRPCs(const MonoScriptCache& cache, const CommonScriptClasses& common)
{
    // The hook is optional. Only names are passed on, and only for instance methods, because
    // methodsByName holds no others.
    auto rpcMethodFound = GetEngineHooks().rpcMethodFound;
    if (!rpcMethodFound || !common.rpc)
        return;
    for (const auto& [name, method] : cache.methodsByName)
        if (ScriptingMethodHasAttribute(method.method, common.rpc))
            rpcMethodFound(name.c_str());
}
} // namespace

std::string GetScriptClassKey(ScriptingClassPtr klass)
{
    if (!klass)
        return "ClassNotFound";
    // An empty namespace leaves two colons in a row, as in "Game.dll::Player", so the three parts
    // keep their places.
    return Format("%s:%s:%s", ScriptingClassGetImageName(klass), klass->nameSpace.c_str(), klass->name.c_str());
}

uint32_t HashScriptClassKey(const std::string& key) { return MurmurHash2A(key.data(), key.size(), 0xd00dd00d); }

MonoScriptCache* MonoScriptCache::Build(ScriptingClassPtr klass, const Object* context)
{
    std::string key = GetScriptClassKey(klass);
    uint32_t hash = HashScriptClassKey(key);
    MonoManager* manager = GetMonoManagerIfExists();
    // A cache found here is returned without raising its count, so a caller that keeps it must
    // call Retain itself. The lookup gets the full key beside the hash.
    if (manager)
        if (MonoScriptCache* existing = manager->FindScriptCache(hash, key))
            return existing;

    auto* cache = new MonoScriptCache;
    cache->klass = klass;
    cache->key = std::move(key);
    cache->keyHash = hash;
    // Static, because the reference below may bind to it when there is no manager.
    static const CommonScriptClasses kNone;
    const CommonScriptClasses& common = manager ? manager->GetCommonClasses() : kNone;
    cache->scriptType = ScriptTypeOf(klass, common);
    // For an invalid type the methods vector stays empty, so GetMethod must not be called on such
    // a cache: it does no bounds check.
    if (!IsValidScriptType(cache->scriptType))
        return cache;
    FillMethodTable(*cache, common, context);
    RegisterRPCs(*cache, common);
    return cache;
}

// A new cache already starts with a count of 1, so the first Retain makes it 2. The manager is
// told on each call, not only the first.
void MonoScriptCache::Retain(MonoScriptCache* cache)
{
    cache->refCount.fetch_add(1, std::memory_order_acq_rel);
    if (MonoManager* manager = GetMonoManagerIfExists())
        manager->RegisterScriptCache(cache);
}

void MonoScriptCache::Release(MonoScriptCache* cache)
{
    // fetch_sub returns the count before the subtraction, so 1 means this was the last reference.
    // Deleting also releases the field command table. From a count of 2 the cache survives and the
    // manager is notified instead.
    if (cache->refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        delete cache;
        return;
    }
    if (MonoManager* manager = GetMonoManagerIfExists())
        manager->ReleaseScriptCache(cache);
}

bool MonoScriptCache::CheckMethodSignature(ScriptingMethodPtr method, ScriptingClassPtr klass,
                                           const ScriptingClassPtr* expected, int count, const Object* context)
{
    const char* className = klass ? klass->name.c_str() : "";
    const char* methodName = ScriptingMethodGetName(method);
    if (ScriptingMethodGetArgumentCount(method) != count)
    {
        std::string head = Format("Script error (%s): %s.\n", className, methodName);
        LogScriptError(Format("%sThe function must have exactly %i parameters.\n%s", head.c_str(), count,
                              "The function will be ignored."),
                       kSignatureCountLine, context);
        return false;
    }
    MonoManager* manager = GetMonoManagerIfExists();
    ScriptingClassPtr anything = manager ? manager->GetCommonClasses().systemObject : nullptr;
    for (int j = 0; j < count; ++j)
    {
        ScriptingClassPtr p = ParameterClass(method, j);
        // A parameter may be wider than the value passed: where a RenderTexture is expected, one
        // of its base classes is fine, but a derived class is not. Testing p first keeps a missing
        // class from matching a null anything.
        bool accepted = p && (p == anything || (expected[j] && ScriptingClassIsSubclassOf(expected[j], p)));
        if (accepted)
            continue;
        std::string text = Format("Script error(%s): %s.\n", className, methodName) +
                           "The function parameters have to be of type: ";
        // The message lists the whole expected signature, such as "RenderTexture and
        // RenderTexture.", and the first mismatch ends the check, so a method logs one error at
        // most.
        for (int e = 0; e < count; ++e)
            text += std::string(expected[e] ? expected[e]->name : "") + (e + 1 < count ? " and " : ".");
        LogScriptError(text + "\nThe function will be ignored.", kSignatureTypesLine, context);
        return false;
    }
    return true;
}

// Failure codes are all negative. Build relies on this test to decide whether a class gets a
// method table.
bool IsValidScriptType(int type) { return type >= 0 && type <= 2; }

// Replaces whatever out held; a type without an error text, such as 0 or 1, leaves it empty.
void GetScriptTypeErrorMessage(std::string& out, int type, const std::string& className)
{
    const char* name = className.empty() ? "Unknown" : className.c_str();
    switch (type)
    {
    case kScriptTypeNotInitialized: out = Format("The class named '%s' is not yet initialized!", name); break;
    case kScriptTypeNotDerived:
        out = Format("The class named '%s' is not derived from MonoBehaviour or ScriptableObject!", name);
        break;
    case kScriptTypeClassNotFound: out = Format("The class named '%s' does not exist!", name); break;
    case kScriptTypeAbstract:
        out = Format("The class named '%s' is abstract. The script class can't be abstract!", name);
        break;
    case kScriptTypeInterface:
        out = Format("The class named '%s' is an interface. The script can't be an interface!", name);
        break;
    case kScriptTypeGeneric:
        out = Format("The class named '%s' is generic. Generic MonoBehaviours are not supported!", name);
        break;
    case kScriptTypeNoClass: out = "The referenced script on this Behaviour is missing!"; break;
    default: out.clear(); break;
    }
}

