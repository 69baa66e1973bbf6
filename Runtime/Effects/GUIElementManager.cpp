/*
 * Owns the single registry slot and replays queued changes into the ID set.
 */
#include "Runtime/Effects/GUIElementManager.h"

#include "Runtime/Base/ManagerSlot.h"

namespace
{
ManagerSlot<GUIElementManager> gGUIElementManager;
}

void GUIElementManager::ApplyPendingChanges()
{
    if (m_Pending.empty())
        return;
    ++m_Version;
    // Order decides the result: add then remove leaves an ID out, remove then add keeps it, and a
    // repeated add changes nothing.
    for (const Change& change : m_Pending)
    {
        if (change.add)
            m_Elements.insert(change.instanceID);
        else
            m_Elements.erase(change.instanceID);
    }
    m_Pending.clear();
}

GUIElementManager* GetGUIElementManagerPtr() { return gGUIElementManager.GetIfExists(); }
void CreateGUIElementManager() { gGUIElementManager.Create(); }
void DestroyGUIElementManager() { gGUIElementManager.Destroy(); }
