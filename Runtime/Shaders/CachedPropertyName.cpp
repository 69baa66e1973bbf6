/*
 * Compares the remembered generation, 0 at first, with the table's, which starts at 1, so the
 * first call interns.
 */
#include "Runtime/Shaders/CachedPropertyName.h"

FastPropertyName CachedPropertyName::Get() const
{
    const uint32_t generation = GetFastPropertyNameTableGeneration();
    if (m_TableGeneration != generation)
    {
        m_Name.Init(m_Text);
        m_TableGeneration = generation;
    }
    return m_Name;
}
