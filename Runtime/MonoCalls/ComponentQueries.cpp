/*
 * Finds components on a game object by script type, class or name, and calls a named method on its
 * script behaviours. A type lookup is first turned into a SearchType, which is then tested against
 * the components one by one. The single-result path by type goes through a per-thread memo, while
 * the multi-result paths collect raw component pointers into a reusable buffer before any script
 * object is made. Results leave through ScriptObjectOf, which picks the behaviour's own instance
 * or a wrapper. The name lookup tries engine classes first, then script assets, then the
 * behaviours present on the object.
 */
#include "Runtime/MonoCalls/ComponentQueries.h"
#include <cstring>
#include <string>
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/ComponentStateEpoch.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/MonoCalls/ComponentQueryMemo.h"
#include "Runtime/MonoCalls/MessageCalls.h"
#include "Runtime/Scripting/ScriptingArrays.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingMembers.h"
#include "Runtime/Scripting/ScriptingObjects.h"

namespace
{
constexpr int kComponentClassID = 2;
constexpr int kCameraClassID = 20;
constexpr int kAnimationClassID = 111;
// Entries with exactly this ID are cast to MonoBehaviour without a further check, so the ID and
// the C++ type have to stay in step.
constexpr int kMonoBehaviourClassID = 114;

// An engine class (by ID) or a script class to match against.
struct SearchType
{
    // Classify fills one of these two fields. A classID of 0 or more selects the engine-class test
    // and scriptClass is then ignored.
    int classID = -1;
    ScriptingClassPtr scriptClass = nullptr;

    bool Matches(Ruvov::GameObject& gameObject, int index) const
    {
        Ruvov::ComponentEntry& entry = gameObject.GetComponentContainerInternal()[index];
        if (classID >= 0)
        {
            if (entry.classID == classID)
                return true;
            // A search for 20 ends here with false for an entry of another ID, even a derived one,
            // while a search for 2 goes on to the hierarchy test and so accepts derived component
            // classes.
            return classID != kCameraClassID && classID != kAnimationClassID && IsDerivedFromClassID(entry.classID, classID);
        }
        if (entry.classID != kMonoBehaviourClassID)
            return false;
        ScriptingClassPtr klass = BehaviourClass(static_cast<MonoBehaviour*>(entry.component.Get()));
        // A behaviour without a script cache has no class and matches nothing. Rejecting null
        // first also keeps the two remembered classes, which start as null, from being taken for a
        // hit.
        if (klass == nullptr || klass == lastMismatch)
            return false;
        if (klass == scriptClass || klass == lastMatch)
            return true;
        // Behaviours of one class usually come in numbers: one walk up the
        // hierarchy answers for all of them.
        if (ScriptingClassIsSubclassOf(klass, scriptClass))
        {
            lastMatch = klass;
            return true;
        }
        lastMismatch = klass;
        return false;
    }

    // Reads the class from the script cache, so a behaviour can be matched even while it has no
    // script instance.
    static ScriptingClassPtr BehaviourClass(const MonoBehaviour* behaviour)
    {
        const MonoScriptCache* cache = behaviour ? behaviour->GetScriptCache() : nullptr;
        return cache ? cache->klass : nullptr;
    }

    // Both remembered answers hold for one scriptClass only. They are mutable because Matches is
    // const, and they would be wrong if scriptClass changed after the first call.
    mutable ScriptingClassPtr lastMismatch = nullptr;
    mutable ScriptingClassPtr lastMatch = nullptr;
};

// A negative ID from the scripting manager means that the class stands for no engine class, so the
// search falls back to comparing script classes.
SearchType Classify(ScriptingClassPtr klass)
{
    SearchType type;
    int classID = GetScriptingManager().ClassIDForScriptingClass(klass);
    if (classID >= 0)
        type.classID = classID;
    else
        type.scriptClass = klass;
    return type;
}

// Returns the first match in component order, or null when there is none.
Ruvov::Component* FindComponentOfClass(Ruvov::GameObject& gameObject, ScriptingClassPtr klass)
{
    SearchType type = Classify(klass);
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (type.Matches(gameObject, i))
            return gameObject.GetComponentAt(i);
    return nullptr;
}

// A behaviour hands out its existing instance, which may be null. Other components get a wrapper,
// which may be created here, so calling this can allocate script objects.
ScriptingObjectPtr ScriptObjectOf(Ruvov::Component* component)
{
    if (!component)
        return nullptr;
    if (component->GetClassID() == kMonoBehaviourClassID)
        return static_cast<MonoBehaviour*>(component)->GetInstance();
    return GetOrCreateScriptingWrapper(component);
}

void CollectFrom(Ruvov::GameObject& gameObject, const SearchType& type, bool includeInactive,
                 std::vector<Ruvov::Component*>& out)
{
    // The activity test covers this one object. An inactive object contributes nothing, but the
    // walk that called this function carries on past it.
    if (!includeInactive && !gameObject.IsActive())
        return;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (type.Matches(gameObject, i))
            out.push_back(gameObject.GetComponentAt(i));
}

void CollectDescendants(Transform& transform, const SearchType& type, bool includeInactive,
                        std::vector<Ruvov::Component*>& out)
{
    for (int i = 0; i < transform.GetChildCount(); ++i)
    {
        Transform* child = transform.GetChild(i);
        if (!child)
            continue;
        if (Ruvov::GameObject* gameObject = child->GetGameObjectPtr())
            CollectFrom(*gameObject, type, includeInactive, out);
        // The recursion continues below a child that was skipped as inactive or has no game
        // object, since those below are tested on their own. Depth of the hierarchy becomes depth
        // of the call stack.
        CollectDescendants(*child, type, includeInactive, out);
    }
}

// The starting object is searched in each mode and comes first in the output. Without recursive
// the parents flag has no effect.
void Collect(Ruvov::GameObject& gameObject, const SearchType& type, const ComponentSearch& search,
             std::vector<Ruvov::Component*>& out)
{
    CollectFrom(gameObject, type, search.includeInactive, out);
    if (!search.recursive)
        return;
    Transform* transform = gameObject.GetTransform();
    if (!transform)
        return;
    if (!search.parents)
    {
        CollectDescendants(*transform, type, search.includeInactive, out);
        return;
    }
    for (Transform* parent = transform->GetParent(); parent; parent = parent->GetParent())
        if (Ruvov::GameObject* ancestor = parent->GetGameObjectPtr())
            CollectFrom(*ancestor, type, search.includeInactive, out);
}

// The found-component buffers of the queries, kept per thread for reuse: a
// query runs many times a frame and would otherwise allocate each time. A
// stack of them serves queries nested through wrapper creation.
class QueryComponentBuffer
{
public:
    QueryComponentBuffer()
    {
        std::vector<std::vector<Ruvov::Component*>>& spare = Spare();
        if (!spare.empty())
        {
            m_Found = std::move(spare.back());
            spare.pop_back();
        }
    }
    ~QueryComponentBuffer()
    {
        // Clearing drops the component pointers but keeps the capacity, which is what makes the
        // returned buffer worth reusing. A nested query finds this buffer absent from the spare
        // list and takes another or starts an empty one.
        m_Found.clear();
        Spare().push_back(std::move(m_Found));
    }
    QueryComponentBuffer(const QueryComponentBuffer&) = delete;
    QueryComponentBuffer& operator=(const QueryComponentBuffer&) = delete;

    // The reference is good only while the buffer object lives; afterwards the storage may serve
    // another query on the thread.
    std::vector<Ruvov::Component*>& found() { return m_Found; }

private:
    static std::vector<std::vector<Ruvov::Component*>>& Spare()
    {
        thread_local std::vector<std::vector<Ruvov::Component*>> spare;
        return spare;
    }
    std::vector<Ruvov::Component*> m_Found;
};

ScriptingClassPtr ClassOfType(ScriptingSystemTypeObjectPtr type)
{
    if (!type)
        RaiseArgumentException("Type cannot be null.");
    return ScriptingClassFromSystemType(type);
}

// The reference field of a script object at a field's offset.
template <class T> T& FieldAt(ScriptingObjectPtr object, ScriptingFieldPtr field)
{
    // The offset counts from the start of the object, and the result refers to the field itself,
    // so assigning to it changes the script object. T must be the field's real type, as nothing
    // checks it here.
    return *reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(object) + ScriptingFieldGetOffset(field));
}

// The class the name stands for among the game object's behaviours, when no
// script asset has it: the last behaviour whose full class name matches.
ScriptingClassPtr BehaviourClassByFullName(Ruvov::GameObject& gameObject, const char* name)
{
    ScriptingClassPtr found = nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (IsDerivedFromClassID(gameObject.GetComponentClassIDAt(i), kMonoBehaviourClassID))
            if (auto* behaviour = static_cast<MonoBehaviour*>(gameObject.GetComponentAt(i)))
                if (behaviour->GetScriptFullClassName() == name)
                    found = behaviour->GetClass();
    return found;
}
} // namespace

ScriptingObjectPtr GetComponentFromScriptingType(Ruvov::GameObject& gameObject, ScriptingSystemTypeObjectPtr type)
{
    ScriptingClassPtr klass = ClassOfType(type);
    if (!klass)
        return nullptr;
    // Kept per thread: look-ups also come from the loading thread.
    thread_local ComponentQueryMemo memo;
    // Read before the search, so the answer is filed under the state it was looked up in. Once the
    // epoch moves on, the kept entry no longer compares equal and the search runs again.
    const uint32_t epoch = GetComponentStateEpoch();
    if (const ComponentQueryMemo::Entry* kept = memo.Find(gameObject, klass, epoch))
        return ScriptObjectOf(kept->found);
    Ruvov::Component* found = FindComponentOfClass(gameObject, klass);
    // A null result is kept as well, so repeated look-ups for an absent component also skip the
    // search.
    memo.Keep(gameObject, klass, epoch, found);
    return ScriptObjectOf(found);
}

ScriptingObjectPtr GetComponentOfScriptingClass(Ruvov::GameObject& gameObject, ScriptingClassPtr klass)
{
    return ScriptObjectOf(FindComponentOfClass(gameObject, klass));
}

void CollectComponents(Ruvov::GameObject& gameObject, ScriptingClassPtr klass, const ComponentSearch& search,
                       std::vector<Ruvov::Component*>& out)
{
    // Matches are appended and out is not cleared first. A null class leaves it as it was.
    if (klass)
        Collect(gameObject, Classify(klass), search, out);
}

ScriptingArrayRef GetComponentsInternal(Ruvov::GameObject& gameObject, ScriptingSystemTypeObjectPtr type,
                                        bool useSearchTypeAsArrayReturnType, const ComponentSearch& search)
{
    ScriptingClassPtr klass = ClassOfType(type);
    QueryComponentBuffer buffer;
    std::vector<Ruvov::Component*>& found = buffer.found();
    CollectComponents(gameObject, klass, search, found);
    // A type without a script class finds nothing and gives an empty array of Component, whatever
    // the flag says.
    ScriptingClassPtr elementClass = useSearchTypeAsArrayReturnType && klass
                                         ? klass
                                         : GetScriptingManager().ClassIDToScriptingClass(kComponentClassID);
    // All components are gathered before this point because the array's length is fixed when it is
    // created. The loop below does not run if no array came back.
    ScriptingArrayRef array = CreateScriptingArray(elementClass, 0, unsigned(found.size()));
    for (size_t i = 0; i < found.size() && array.Get(); ++i)
        SetScriptingArrayObjectElement(array.Get(), int(i), ScriptObjectOf(found[i]));
    return array;
}

void GetComponentsForListInternal(Ruvov::GameObject& gameObject, ScriptingSystemTypeObjectPtr type,
                                  ScriptingSystemTypeObjectPtr listElementType, const ComponentSearch& search,
                                  ScriptingObjectPtr resultList)
{
    if (!resultList)
        RaiseArgumentException("The results list cannot be null");
    ScriptingClassPtr klass = ClassOfType(type);
    QueryComponentBuffer buffer;
    std::vector<Ruvov::Component*>& found = buffer.found();
    CollectComponents(gameObject, klass, search, found);

    const ScriptingListFields fields = GetScriptingListFields(ScriptingObjectGetClass(resultList));
    if (!fields.items)
        RaiseArgumentException("The results list must be a List<T>");

    // A reference to the list's own field, so the assignment below replaces the array inside the
    // list.
    Ref<System::Array>& items = FieldAt<Ref<System::Array>>(resultList, fields.items);
    unsigned count = unsigned(found.size());
    // With 3 matches an array of 8 is kept, and one of 2 is replaced by a new one of exactly 3.
    // The old contents need no copying because the results overwrite the whole list.
    if (GetScriptingArraySize(items.Get()) < count)
    {
        // Without a usable element type the array takes the searched class.
        ScriptingClassPtr elementClass = ScriptingClassFromSystemType(listElementType);
        items = CreateScriptingArray(elementClass ? elementClass : klass, 0, count);
    }
    unsigned length = GetScriptingArraySize(items.Get());
    // Runs over the full array, not just the matches: with 3 matches in an array of 8, slots 0 to
    // 2 are set and 3 to 7 become null, so the list stops holding on to earlier objects.
    for (unsigned i = 0; i < length; ++i)
        SetScriptingArrayObjectElement(items.Get(), int(i), i < count ? ScriptObjectOf(found[i]) : nullptr);
    FieldAt<int32_t>(resultList, fields.size) = int32_t(count);
    // List<T> enumerators compare this number, so a loop already running over the list notices
    // that its contents changed.
    ++FieldAt<int32_t>(resultList, fields.version);
}

ScriptingObjectPtr GetComponentByName(Ruvov::GameObject& gameObject, const char* name)
{
    if (!name)
        return nullptr;
    int classID = Object::StringToClassID(name);
    // A name that belongs to an engine component class is settled here, even when the object has
    // no such component; scripts of that name are not tried.
    if (classID >= 0 && IsDerivedFromClassID(classID, kComponentClassID))
        return ScriptObjectOf(gameObject.QueryComponent(classID));

    MonoScript* script = FindScriptByClassName(name);
    ScriptingClassPtr klass = script ? script->GetClass() : nullptr;
    // The search among the behaviours happens only when no script asset was found. A script that
    // exists but has no class ends in null below.
    if (!script)
    {
        if (*name == '\0')
            return nullptr;
        klass = BehaviourClassByFullName(gameObject, name);
    }
    if (!klass)
        return nullptr;
    // The first behaviour with an instance whose class is klass or derives from it wins, which
    // need not be the one that supplied klass.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (IsDerivedFromClassID(gameObject.GetComponentClassIDAt(i), kMonoBehaviourClassID))
            if (auto* behaviour = static_cast<MonoBehaviour*>(gameObject.GetComponentAt(i)))
                if (ScriptingObjectPtr instance = behaviour->GetInstance())
                    if (ScriptingClassIsSubclassOf(ScriptingObjectGetClass(instance), klass))
                        return instance;
    return nullptr;
}

bool SendMessageToBehaviours(Ruvov::GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument)
{
    if (!methodName || !gameObject.IsActive())
        return false;
    // Taken up front because a called method may destroy the game object, after which the
    // reference can no longer be asked for its ID.
    int gameObjectID = gameObject.GetInstanceID();
    bool called = false;
    // The count is read again on each pass, since a called method may add or remove components.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAt(i) != kMonoBehaviourClassID)
            continue;
        auto* behaviour = static_cast<MonoBehaviour*>(gameObject.GetComponentAt(i));
        ScriptingMethod method;
        if (!behaviour || !behaviour->GetInstance() || !FindMethod(*behaviour, method, methodName))
            continue;
        CallMethodStartingCoroutine(*behaviour, method, argument);
        called = true;
        // Checked right after the call and before the loop touches gameObject again. If the ID no
        // longer resolves, the result is true because a method did run.
        if (!Object::IDToPointer(gameObjectID))
            return true;
    }
    return called;
}
