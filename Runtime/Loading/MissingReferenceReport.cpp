#include "Runtime/Loading/MissingReferenceReport.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/ReferenceWalk.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/SceneLoad/AwakeFromLoadQueue.h"
#include "Runtime/PersistentManager/PersistentManager.h"

#include <set>
#include <string>

namespace
{
// "SpriteRenderer of 'Hero'" for a component, "Material 'Lit'" for the rest.
std::string DescribeReferrer(Object& object)
{
    if (auto* component = dynamic_cast<Ruvov::Component*>(&object))
        if (Ruvov::GameObject* gameObject = component->GetGameObjectPtr())
            return Format("%s of '%s'", object.GetClassName(), gameObject->GetName());
    return Format("%s '%s'", object.GetClassName(), object.GetName());
}

// Follows every reference of the objects it is given; a reference into a
// file that lacks its object is reported once. Objects not loaded yet but
// present in their files are left unloaded and unvisited.
class MissingReferenceFinder final : public ReferenceWalk
{
public:
    explicit MissingReferenceFinder(PersistentManager& persistent) : m_Persistent(persistent) {}

    int ReportedCount() const { return int(m_Reported.size()); }

private:
    Object* Follow(int instanceID, TransferMetaFlags) override
    {
        if (Object* object = Object::IDToPointer(instanceID))
            return object;
        if (!m_Reported.contains(instanceID) && !m_Persistent.IsObjectAvailable(instanceID))
            Report(instanceID);
        return nullptr;
    }

    void Report(int instanceID)
    {
        SerializedObjectIdentifier identity;
        std::string path;
        {
            MutexLock lock(m_Persistent.GetMutex());
            if (!m_Persistent.GetRemapper().InstanceIDToSerializedObjectIdentifier(instanceID, identity))
                return; // an object made at run time and gone: not a file's
            path = m_Persistent.PathIndexToPathName(identity.serializedFileIndex);
        }
        m_Reported.insert(instanceID);
        ErrorString(Format("The object with local identifier %d in '%s' is missing; %s refers to it.",
                           int(identity.localIdentifierInFile), path.c_str(), DescribeReferrer(*Referrer()).c_str()),
                    Referrer()->GetInstanceID());
    }

    PersistentManager& m_Persistent;
    std::set<int> m_Reported;
};
} // namespace

int ReportMissingReferences(const AwakeFromLoadQueue& queue)
{
    PersistentManager* persistent = GetPersistentManager();
    if (persistent == nullptr)
        return 0;
    MissingReferenceFinder finder(*persistent);
    size_t objects = 0;
    for (int index = 0; index < AwakeFromLoadQueue::kQueueCount; ++index)
        objects += queue.GetQueue(index).size();
    finder.ReserveVisited(objects);
    for (int index = 0; index < AwakeFromLoadQueue::kQueueCount; ++index)
        for (const AwakeFromLoadQueue::Item& item : queue.GetQueue(index))
            finder.Walk(*item.object);
    return finder.ReportedCount();
}
