// libFuzzer entry over the tome loader and a query on what it accepts.
#include "Platform/Occlusion/OcclusionQuery.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Occlusion::Tome* tome = Occlusion::LoadTome(data, size);
    if (tome == nullptr)
        return 0;
    // Static, so the 102400 bytes stay off the stack and serve every run.
    alignas(16) static unsigned char queryMemory[Occlusion::kQueryMemorySize];
    Occlusion::Query* query = Occlusion::CreateQuery(queryMemory, sizeof queryMemory, *tome);
    // The spare element keeps the array non-empty for a tome without objects; the list is still
    // given the exact count, the smallest capacity the query accepts.
    std::vector<int> objects(std::size_t(tome->GetStaticObjectCount()) + 1);
    Occlusion::IndexList list(objects.data(), tome->GetStaticObjectCount());
    Occlusion::Visibility visibility(&list, nullptr);
    Occlusion::Frustum frustum;
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float origin[3] = {0, 0, 0};
    Occlusion::BuildFrustum(frustum, identity, origin);
    Occlusion::QueryFrustumVisibility(*query, 2, visibility, frustum, -1.0f);
    // The query holds a reference to the tome, so it goes first.
    Occlusion::DestroyQuery(query);
    Occlusion::FreeTome(tome);
    return 0;
}
