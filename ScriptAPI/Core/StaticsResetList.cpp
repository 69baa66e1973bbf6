#include "ScriptAPI/Core/StaticsResetList.h"

#include <algorithm>

namespace DivivUvozev
{
void StaticsResetList::Add(void (*reset)())
{
    if (std::find(m_Resets.begin(), m_Resets.end(), reset) == m_Resets.end())
        m_Resets.push_back(reset);
}

void StaticsResetList::Run() const
{
    for (void (*reset)() : m_Resets)
        reset();
}
} // namespace DivivUvozev
