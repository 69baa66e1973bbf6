#pragma once
// The input events waiting for the GUI, oldest first. Main thread.
#include <deque>
#include "Runtime/Input/InputEvent.h"

class InputEventQueue
{
public:
    void Push(const InputEvent& event) { m_Events.push_back(event); }
    // Copies the oldest event into `event` (its command name too) and
    // removes it; false, leaving `event` alone, when the queue is empty.
    bool Pop(InputEvent& event);
    bool IsEmpty() const { return m_Events.empty(); }
    int GetCount() const { return static_cast<int>(m_Events.size()); }
    // index (0 the oldest) must be below GetCount().
    InputEvent& GetEvent(int index) { return m_Events[static_cast<std::size_t>(index)]; }
    void RemoveEvent(int index) { m_Events.erase(m_Events.begin() + index); }
    void Clear() { m_Events.clear(); }

private:
    std::deque<InputEvent> m_Events;
};

InputEventQueue& GetInputEventQueue();
