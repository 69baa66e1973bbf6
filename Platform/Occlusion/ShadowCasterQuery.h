#pragma once
// Which objects can throw a shadow onto what a camera sees, for a light whose
// rays all run one way. The receivers are the camera's visible static objects
// (its visibility's object list) and its visible dynamic objects; an object is
// a caster when its box, swept away from the light, meets a receiver's box.
// Everything lives in caller memory, like the other query objects.
#include <cstddef>

#include "Platform/Occlusion/OcclusionQuery.h"

namespace Occlusion
{
constexpr std::size_t kShadowCasterQueryMemorySize = 40960;

class ShadowCasterQuery;
// lightDirection: towards the light (shadows fall the other way).
// dynamicBounds: min and max corners (six floats) of each of dynamicCount
// dynamic objects; visibleDynamic: the numbers of those the camera sees. The
// arrays are read by the queries, not copied. Null when the memory is too
// small or misaligned. flags: none defined, pass 0.
ShadowCasterQuery* CreateShadowCasterQuery(void* memory, std::size_t size, const Tome& tome,
                                           const Visibility& cameraVisibility, const float lightDirection[3],
                                           const float* dynamicBounds, int dynamicCount,
                                           const IndexList* visibleDynamic, std::uint32_t flags);
void DestroyShadowCasterQuery(ShadowCasterQuery* casters);

// Fills `out` with the static objects (tome indices) of part `part` of
// `partCount` equal parts that cast onto a receiver. kQueryFailed when the
// list is too small or the part is out of range; what fitted stays.
int QueryStaticShadowCasters(Query& query, const ShadowCasterQuery& casters, IndexList& out, int part, int partCount);
// Fills `out` with the numbers of the dynamic objects (boxes as for the
// constructor) that cast onto a receiver.
int QueryDynamicShadowCasters(Query& query, const ShadowCasterQuery& casters, IndexList& out, const float* bounds,
                              int count);
} // namespace Occlusion
