/*
 * Copies objects in stages that share one TempRemapTable of source and copy instance IDs.
 * CollectAndProduceClones first creates every copy empty and records its pair; CloneObjectImpl
 * then carries each source's serialized fields over through memory and redirects references with
 * the table. The table has to be complete before the first redirect, because a field may refer to
 * any object of the set. Name and pose are set after that, and AwakeClonedObjects comes last,
 * since waking can run script code that expects finished objects. CloneObject and
 * InstantiateObject run the whole sequence, while CloneObjectWithPose stops before waking.
 */
#include "Runtime/Core/Lifecycle/CloneObject.h"

#include <deque>
#include <string>

#include "Runtime/Core/Lifecycle/ScriptBehaviourSupport.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneObjectLookup.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/SceneLoad/AwakeFromLoadQueue.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacherReadBlocks.h"

using Ruvov::Component;
using Ruvov::GameObject;

namespace
{
// A starting size, not a limit: a prefab of 100 game objects with 300 components fills 400 pairs.
constexpr size_t kReservedPairs = 64;

void AddCloneSuffix(Object& copy)
{
    // The new name is built in its own string, so SetName does not read from the name it replaces.
    // Copying a copy adds the suffix again: "node(Clone)" becomes "node(Clone)(Clone)".
    const std::string name = std::string(copy.GetName()) + "(Clone)";
    copy.SetName(name.c_str());
}

// Null for an object that is neither a game object nor a component on one; CloneObjectWithPose
// then leaves the pose out.
Transform* TransformOfCopy(Object& copy)
{
    if (copy.IsDerivedFrom(GameObject::kClassID))
        return static_cast<GameObject&>(copy).GetTransform();
    if (copy.IsDerivedFrom(Component::kClassID))
        if (GameObject* gameObject = static_cast<Component&>(copy).GetGameObjectPtr())
            return gameObject->GetTransform();
    return nullptr;
}

// Produces the game object copy and its component copies, linked.
GameObject* CloneGameObjectAndComponents(GameObject& source, TempRemapTable& table)
{
    Object* produced = Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    if (produced == nullptr)
        return nullptr;
    auto& copy = static_cast<GameObject&>(*produced);
    table.Insert(source.GetInstanceID(), copy.GetInstanceID());
    GameObject::Container& entries = copy.GetComponentContainerInternal();
    entries.reserve(size_t(source.GetComponentCount()));
    for (int i = 0; i < source.GetComponentCount(); ++i)
    {
        Component* component = source.GetComponentAt(i);
        Object* componentCopy = component != nullptr ? ProduceClone(*component) : nullptr;
        if (componentCopy == nullptr)
            continue; // a broken entry or no memory: the copy leaves it out
        auto& typed = static_cast<Component&>(*componentCopy);
        // The link is made in both directions here, entry and back pointer, because
        // CloneGameObjectHierarchy asks the copy for its transform before any fields are read.
        entries.push_back(Ruvov::ComponentEntry{source.GetComponentClassIDAt(i), CachedPPtr<Component>(&typed)});
        typed.SetGameObjectInternal(&copy);
        table.Insert(component->GetInstanceID(), typed.GetInstanceID());
    }
    return &copy;
}

// One memory writer and one remap transfer serve all pairs in turn, so a call must finish reading
// before the next one writes.
void CopySerializedFields(Object& source, Object& copy, BlockMemoryCacheWriter& memory, PPtrRemapTransfer& remap)
{
    BinaryWriteTransfer write(kTransferForCloning);
    write.GetCachedWriter().InitWrite(memory);
    source.VirtualTransfer(write);
    write.GetCachedWriter().CompleteWriting();

    const size_t length = memory.GetFileLength();
    // With nothing written there are no blocks to ask for, so the reader gets null and length 0.
    MemoryCacherReadBlocks blocks(memory.GetBlockCount() != 0 ? memory.GetBlocks() : nullptr, length,
                                  BlockMemoryCacheWriter::kBlockSize);
    BinaryReadTransfer read(kTransferForCloning);
    read.GetCachedReader().InitRead(blocks, 0, length);
    copy.VirtualTransfer(read);
    read.GetCachedReader().End();

    // The fields just read still hold the source's references. This third transfer swaps those
    // found in the table for the copies, so it has to follow the read.
    copy.VirtualTransfer(remap);
}
} // namespace

Object* ProduceClone(Object& object)
{
    Object* copy = Object::Produce(object.GetClassID(), 0, kMemBaseObject, kCreateObjectDefault);
    if (copy == nullptr)
        return nullptr;
    const ScriptBehaviourSupport& support = GetScriptBehaviourSupport();
    // The script is taken over at production, before CopySerializedFields reads any fields into
    // the copy. The hook is optional and is tested before the call.
    if (IsScriptBehaviour(copy) && support.copyScriptFrom)
        support.copyScriptFrom(static_cast<Component&>(*copy), static_cast<Component&>(object));
    return copy;
}

Transform* CloneGameObjectHierarchy(GameObject& root, Transform* rootTransform, TempRemapTable& table)
{
    // Breadth first without recursion, so very deep hierarchies cannot
    // exhaust the stack and each parent's children are appended in order.
    struct Work
    {
        GameObject* source;
        Transform* transform;
        Transform* parentCopy;
    };
    Transform* rootCopy = nullptr;
    std::deque<Work> work{{&root, rootTransform, nullptr}};
    while (!work.empty())
    {
        // Taken by value, because pop_front destroys the queue's element.
        Work item = work.front();
        work.pop_front();
        GameObject* copy = CloneGameObjectAndComponents(*item.source, table);
        // A failed copy drops its whole subtree, since its children are never queued. With a null
        // root transform the game object and its components are still copied, but the result is
        // null.
        if (copy == nullptr || item.transform == nullptr)
            continue;
        Transform* transformCopy = copy->GetTransform();
        if (transformCopy == nullptr)
            continue;
        // Only the root is queued without a parent copy. For a root with children A and B, and C
        // under A, the order is root, A, B, C, so a parent's copy exists before its children need
        // it.
        if (item.parentCopy == nullptr)
            rootCopy = transformCopy;
        else
        {
            transformCopy->SetParentInternal(item.parentCopy);
            item.parentCopy->GetChildrenInternal().push_back(CachedPPtr<Transform>(transformCopy));
        }
        transformCopy->GetChildrenInternal().reserve(size_t(item.transform->GetChildCount()));
        for (int i = 0; i < item.transform->GetChildCount(); ++i)
        {
            Transform* child = item.transform->GetChild(i);
            GameObject* childObject = child != nullptr ? child->GetGameObjectPtr() : nullptr;
            if (childObject != nullptr)
                work.push_back({childObject, child, transformCopy});
        }
    }
    return rootCopy;
}

void CollectAndProduceClones(Object& source, TempRemapTable& table)
{
    table.Reserve(kReservedPairs);
    GameObject* gameObject = nullptr;
    if (source.IsDerivedFrom(GameObject::kClassID))
        gameObject = static_cast<GameObject*>(&source);
    else if (source.IsDerivedFrom(Component::kClassID))
        gameObject = static_cast<Component&>(source).GetGameObjectPtr();

    if (gameObject != nullptr)
    {
        // The returned transform is not needed: the table already leads from the source, even when
        // that is a component, to its copy.
        CloneGameObjectHierarchy(*gameObject, gameObject->GetTransform(), table);
        return;
    }
    if (Object* copy = ProduceClone(source))
        table.Insert(source.GetInstanceID(), copy->GetInstanceID());
}

Object* CloneObjectImpl(Object& source, TempRemapTable& table)
{
    const int sourceID = source.GetInstanceID();
    CollectAndProduceClones(source, table);

    BlockMemoryCacheWriter memory(kMemTempAlloc);
    RemapFunctorTempRemapTable functor(table);
    PPtrRemapTransfer remap(kTransferForCloning, true);
    remap.SetGenerateIDFunctor(&functor);
    // Objects are looked up by ID for each pair, and a pair with either side gone is skipped.
    for (const TempRemapTable::Pair& pair : table)
    {
        Object* original = Object::IDToPointer(pair.first);
        Object* copy = Object::IDToPointer(pair.second);
        if (original != nullptr && copy != nullptr)
            CopySerializedFields(*original, *copy, memory, remap);
    }
    // Find answers 0 when the source itself got no copy, for example when its production failed;
    // others in the table may still exist.
    const int copyID = table.Find(sourceID);
    return copyID != 0 ? Object::IDToPointer(copyID) : nullptr;
}

void AwakeClonedObjects(const TempRemapTable& table)
{
    AwakeFromLoadQueue queue(kMemTempAlloc);
    queue.Reserve(table.size());
    for (const TempRemapTable::Pair& pair : table)
        if (Object* copy = Object::IDToPointer(pair.second))
        {
            // Copies start with no hide flags, whatever the source has.
            copy->SetHideFlags(0);
            queue.Add(*copy);
        }
    // All copies are queued before any is woken, so the queue can order them as one set.
    queue.AwakeInScriptOrder(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

Object* CloneObject(Object& source)
{
    TempRemapTable table;
    Object* copy = CloneObjectImpl(source, table);
    if (copy != nullptr)
        AddCloneSuffix(*copy);
    // Only the ID is kept across the waking. The table is woken even when this copy is null,
    // because other objects of the set may have been produced.
    const int copyID = copy != nullptr ? copy->GetInstanceID() : 0;
    AwakeClonedObjects(table);
    // Waking runs script code, which may destroy the copy.
    return LookUpAgain<Object>(copyID);
}

Object* CloneObjectWithPose(Object& source, const Vector3f& position, const Quaternionf& rotation,
                            TempRemapTable& table)
{
    Object* copy = CloneObjectImpl(source, table);
    if (copy == nullptr)
        return nullptr;
    AddCloneSuffix(*copy);
    if (Transform* transform = TransformOfCopy(*copy))
    {
        // A rect transform is woken by itself before the pose is set; the later AwakeClonedObjects
        // covers it again with the rest.
        if (transform->IsRectTransform())
            transform->AwakeFromLoad(kDefaultAwakeFromLoad);
        transform->SetPosition(position);
        transform->SetRotation(rotation);
    }
    return copy;
}

Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation)
{
    // The table outlives the placing, because the same pairs name the objects to wake.
    TempRemapTable table;
    Object* copy = CloneObjectWithPose(source, position, rotation, table);
    const int copyID = copy != nullptr ? copy->GetInstanceID() : 0;
    AwakeClonedObjects(table);
    return LookUpAgain<Object>(copyID);
}
