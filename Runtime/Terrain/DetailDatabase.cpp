#include "Runtime/Terrain/DetailDatabase.h"

void DetailDatabase::UpdatePrototypesIfDirty()
{
    if (m_PrototypesDirty)
        UpdatePrototypes();
}

void DetailDatabase::UpdatePrototypes() { m_PrototypesDirty = false; }

void DetailDatabase::PackPreloadedAtlas() {}
