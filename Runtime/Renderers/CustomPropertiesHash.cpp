/*
 * Hashes the raw bytes of a block's float values; the names and shapes of its properties do not
 * enter the hash.
 */
#include "Runtime/Renderers/CustomPropertiesHash.h"

#include "Runtime/Base/MurmurHash.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

std::uint32_t HashCustomProperties(const MaterialPropertyBlock& block)
{
    const DynamicArray<float>& values = block.GetValues();
    return MurmurHash2A(values.data(), values.size() * sizeof(float), BaseRenderer::kCustomPropertiesHashSeed);
}
