/*
 * Pops events in arrival order from a queue that GetInputEventQueue creates on first use.
 */
#include "Runtime/Input/InputEventQueue.h"

bool InputEventQueue::Pop(InputEvent& event)
{
    if (m_Events.empty())
        return false;
    event = m_Events.front();
    m_Events.pop_front();
    return true;
}

InputEventQueue& GetInputEventQueue()
{
    static InputEventQueue queue;
    return queue;
}
