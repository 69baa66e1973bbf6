#pragma once
// The last components script look-ups by type found, per game object and
// class, with the component-state epoch they were found at: a script asks
// for the same component of the same object frame after frame, and the
// answer holds while no component came, went or was switched anywhere.
#include <cstddef>
#include <cstdint>

#include "Runtime/Scripting/ScriptingTypes.h"

namespace Ruvov
{
class Component;
class GameObject;
} // namespace Ruvov

class ComponentQueryMemo
{
public:
    struct Entry
    {
        const Ruvov::GameObject* gameObject = nullptr;
        ScriptingClassPtr klass = nullptr;
        uint32_t epoch = 0;
        Ruvov::Component* found = nullptr;
    };

    // The kept answer, or null when there is none for the epoch.
    const Entry* Find(const Ruvov::GameObject& gameObject, ScriptingClassPtr klass, uint32_t epoch) const
    {
        const Entry& entry = m_Entries[Slot(gameObject, klass)];
        if (entry.gameObject == &gameObject && entry.klass == klass && entry.epoch == epoch)
            return &entry;
        return nullptr;
    }

    void Keep(const Ruvov::GameObject& gameObject, ScriptingClassPtr klass, uint32_t epoch, Ruvov::Component* found)
    {
        m_Entries[Slot(gameObject, klass)] = Entry{&gameObject, klass, epoch, found};
    }

private:
    static constexpr size_t kSize = 64;
    static size_t Slot(const Ruvov::GameObject& gameObject, ScriptingClassPtr klass)
    {
        const auto a = reinterpret_cast<uintptr_t>(&gameObject);
        const auto b = reinterpret_cast<uintptr_t>(klass);
        return ((a >> 4) ^ (a >> 10) ^ (b >> 4)) % kSize;
    }
    Entry m_Entries[kSize];
};
