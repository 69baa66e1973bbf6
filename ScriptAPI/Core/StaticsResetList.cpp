/*
 * Keeps a mutex-guarded list of distinct reset functions and runs a copy of it.
 */
#include "ScriptAPI/Core/StaticsResetList.h"

#include <algorithm>

namespace DivivUvozev
{
void StaticsResetList::Add(void (*reset)())
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (std::find(m_Resets.begin(), m_Resets.end(), reset) == m_Resets.end())
        m_Resets.push_back(reset);
}

void StaticsResetList::Run() const
{
    // Copied so that no lock is held while a reset runs and perhaps calls Add.
    std::vector<void (*)()> resets;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        resets = m_Resets;
    }
    for (void (*reset)() : resets)
        reset();
}
} // namespace DivivUvozev
