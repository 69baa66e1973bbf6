/*
 * Empties a mesh's blend shape set and finds its channels by position, name or hash. Both searches
 * walk the channel list from the front, and the hash search trusts the stored value without
 * comparing names.
 */
#include "Runtime/GfxDevice/BlendShapeData.h"

#include <cstring>

void BlendShapeData::Clear()
{
    vertices.clear_dealloc();
    shapes.clear_dealloc();
    // Names are released while their channels still exist, as clear() removes the entries that
    // hold them.
    for (MeshBlendShapeChannel& channel : channels)
        channel.name.Release();
    channels.clear();
    fullWeights.clear_dealloc();
}

const char* BlendShapeData::GetChannelName(int index) const
{
    if (index < 0 || size_t(index) >= channels.size())
        return "";
    return channels[size_t(index)].name.c_str();
}

int BlendShapeData::GetChannelIndexByName(const char* name) const
{
    for (size_t c = 0; c < channels.size(); ++c)
        if (std::strcmp(channels[c].name.c_str(), name) == 0)
            return int(c);
    return -1;
}

int BlendShapeData::GetChannelIndexByNameHash(uint32_t hash) const
{
    for (size_t c = 0; c < channels.size(); ++c)
        if (channels[c].nameHash == hash)
            return int(c);
    return -1;
}
