// The shadow-caster queries: a caster's box swept away from the light against
// the boxes of what the camera sees.
#include "Platform/Occlusion/ShadowCasterQuery.h"
#include "Platform/Occlusion/Testing/TomeWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Occlusion;

namespace
{
struct CasterFixture
{
    // Static objects: 0 the seen ground at the origin, then one caster per box.
    explicit CasterFixture(const std::vector<TomeBox>& casters)
    {
        TomeWriter writer;
        writer.AddObject(0, kNoCluster, writer.Box(-1, -1, -1, 1, 1, 1));
        for (std::size_t i = 0; i < casters.size(); ++i)
            writer.AddObject(std::uint32_t(i + 1), kNoCluster, casters[i]);
        const std::vector<std::uint8_t> bytes = writer.Write();
        tome = LoadTome(bytes.data(), bytes.size());
        query = CreateQuery(queryMemory.get(), kQueryMemorySize, *tome);
        cameraObjects.SetCount(1); // the camera sees the ground
    }
    ~CasterFixture()
    {
        DestroyQuery(query);
        FreeTome(tome);
    }
    std::vector<int> Statics(const float towardsLight[3])
    {
        ShadowCasterQuery* casters = CreateShadowCasterQuery(work.get(), kShadowCasterQueryMemorySize, *tome, visibility,
                                                             towardsLight, nullptr, 0, nullptr, 0);
        std::vector<int> found(std::size_t(tome->GetStaticObjectCount()));
        IndexList out(found.data(), int(found.size()));
        EXPECT_EQ(QueryStaticShadowCasters(*query, *casters, out, 0, 1), kQueryOK);
        DestroyShadowCasterQuery(casters);
        found.resize(std::size_t(out.GetCount()));
        return found;
    }

    std::unique_ptr<std::max_align_t[]> queryMemory{new std::max_align_t[kQueryMemorySize / sizeof(std::max_align_t)]};
    std::unique_ptr<std::max_align_t[]> work{new std::max_align_t[kShadowCasterQueryMemorySize / sizeof(std::max_align_t)]};
    Tome* tome = nullptr;
    Query* query = nullptr;
    std::vector<int> seenStatics{0};
    IndexList cameraObjects{seenStatics.data(), 1};
    Visibility visibility{&cameraObjects, nullptr};
};
} // namespace

TEST(ShadowCasterQuery, StaticCastersAreThoseWhoseShadowsFallOnWhatIsSeen)
{
    TomeWriter w;
    CasterFixture fixture({
        w.Box(-1, 9, -1, 1, 11, 1),    // 1: above
        w.Box(-1, -11, -1, 1, -9, 1),  // 2: below: its shadow falls away
        w.Box(9, 9, -1, 11, 11, 1),    // 3: above and aside
        w.Box(4, 4, -1, 6, 6, 1),      // 4: on the diagonal
    });
    const float down[3] = {0, 1, 0};      // the light straight above
    const float slanted[3] = {1, 1, 0};   // up and to +x: shadows fall down and to -x
    EXPECT_EQ(fixture.Statics(down), (std::vector<int>{0, 1}));
    EXPECT_EQ(fixture.Statics(slanted), (std::vector<int>{0, 3, 4}));
}

TEST(ShadowCasterQuery, DynamicCastersFallOnSeenDynamicsAndAShortListFails)
{
    CasterFixture fixture({});
    // Dynamic 0 is seen far from the static ground; 1 hangs over it, 2 over nothing.
    const std::vector<float> bounds = {20, -1, -1, 22, 1, 1, 20, 9, -1, 22, 11, 1, 40, 9, -1, 42, 11, 1};
    std::vector<int> seen = {0};
    IndexList seenDynamics(seen.data(), 1);
    seenDynamics.SetCount(1);
    const float down[3] = {0, 1, 0};
    ShadowCasterQuery* casters = CreateShadowCasterQuery(fixture.work.get(), kShadowCasterQueryMemorySize,
                                                         *fixture.tome, fixture.visibility, down, bounds.data(), 3,
                                                         &seenDynamics, 0);
    ASSERT_NE(casters, nullptr);
    std::vector<int> found(3);
    IndexList out(found.data(), 3);
    EXPECT_EQ(QueryDynamicShadowCasters(*fixture.query, *casters, out, bounds.data(), 3), kQueryOK);
    found.resize(std::size_t(out.GetCount()));
    EXPECT_EQ(found, (std::vector<int>{0, 1}));
    int one = 0;
    IndexList tooShort(&one, 1);
    EXPECT_EQ(QueryDynamicShadowCasters(*fixture.query, *casters, tooShort, bounds.data(), 3), kQueryFailed);
    EXPECT_EQ(tooShort.GetCount(), 1);
    DestroyShadowCasterQuery(casters);
    EXPECT_EQ(CreateShadowCasterQuery(fixture.work.get(), 16, *fixture.tome, fixture.visibility, down, nullptr, 0,
                                      nullptr, 0),
              nullptr);
}
