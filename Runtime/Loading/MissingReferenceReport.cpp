#include "Runtime/Loading/MissingReferenceReport.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/SceneLoad/AwakeFromLoadQueue.h"
#include "Runtime/Core/Serialize/GenerateIDFunctor.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/PersistentManager/PersistentManager.h"

#include <set>
#include <string>
#include <vector>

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
class MissingReferenceFinder final : public GenerateIDFunctor
{
public:
    explicit MissingReferenceFinder(PersistentManager& persistent) : m_Persistent(persistent) {}

    void Visit(Object& object)
    {
        if (m_Visited.insert(object.GetInstanceID()).second)
            m_Pending.push_back(&object);
        while (!m_Pending.empty())
        {
            m_Referrer = m_Pending.back();
            m_Pending.pop_back();
            PPtrRemapTransfer transfer(kNoTransferInstructionFlags, false);
            transfer.SetGenerateIDFunctor(this);
            m_Referrer->VirtualTransfer(transfer);
        }
    }

    int GenerateInstanceID(int instanceID, TransferMetaFlags) override
    {
        if (instanceID == 0)
            return instanceID;
        if (Object* object = Object::IDToPointer(instanceID))
        {
            if (m_Visited.insert(instanceID).second)
                m_Pending.push_back(object);
            return instanceID;
        }
        if (!m_Reported.contains(instanceID) && !m_Persistent.IsObjectAvailable(instanceID))
            Report(instanceID);
        return instanceID;
    }

    int ReportedCount() const { return int(m_Reported.size()); }

private:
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
                           int(identity.localIdentifierInFile), path.c_str(), DescribeReferrer(*m_Referrer).c_str()),
                    m_Referrer->GetInstanceID());
    }

    PersistentManager& m_Persistent;
    Object* m_Referrer = nullptr;
    std::set<int> m_Visited, m_Reported;
    std::vector<Object*> m_Pending;
};
} // namespace

int ReportMissingReferences(const AwakeFromLoadQueue& queue)
{
    PersistentManager* persistent = GetPersistentManager();
    if (persistent == nullptr)
        return 0;
    MissingReferenceFinder finder(*persistent);
    for (int index = 0; index < AwakeFromLoadQueue::kQueueCount; ++index)
        for (const AwakeFromLoadQueue::Item& item : queue.GetQueue(index))
            finder.Visit(*item.object);
    return finder.ReportedCount();
}
