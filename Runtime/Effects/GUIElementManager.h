#pragma once
// The registry of GUI elements: their instance IDs in ascending order, and
// the additions and removals queued since the last draw, applied in order
// by the next draw of any GUI layer. One instance, made and destroyed by the
// GUI layer's class callbacks.
#include <cstdint>
#include <set>
#include <vector>

class GUIElementManager
{
public:
    void QueueAdd(std::int32_t instanceID) { m_Pending.push_back({true, instanceID}); }
    void QueueRemove(std::int32_t instanceID) { m_Pending.push_back({false, instanceID}); }
    void ApplyPendingChanges();
    const std::set<std::int32_t>& GetElements() const { return m_Elements; }
    // Moves whenever queued changes are applied.
    std::uint32_t GetVersion() const { return m_Version; }

private:
    struct Change
    {
        bool add;
        std::int32_t instanceID;
    };
    std::set<std::int32_t> m_Elements;
    std::vector<Change> m_Pending;
    std::uint32_t m_Version = 0;
};

// Null outside the GUI layer's class start-up and cleanup.
GUIElementManager* GetGUIElementManagerPtr();
void CreateGUIElementManager();
void DestroyGUIElementManager();
