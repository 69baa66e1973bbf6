#include "Runtime/Effects/GUIElementManager.h"

#include <memory>

namespace
{
std::unique_ptr<GUIElementManager> gGUIElementManager;
}

void GUIElementManager::ApplyPendingChanges()
{
    for (const Change& change : m_Pending)
    {
        if (change.add)
            m_Elements.insert(change.instanceID);
        else
            m_Elements.erase(change.instanceID);
    }
    m_Pending.clear();
}

GUIElementManager* GetGUIElementManagerPtr() { return gGUIElementManager.get(); }
void CreateGUIElementManager() { gGUIElementManager = std::make_unique<GUIElementManager>(); }
void DestroyGUIElementManager() { gGUIElementManager.reset(); }
