// Height-field shapes: sample (0, 0) at the actor's origin whatever the
// field's range, rows along x and columns along z, samples kept by the
// shape across reloads and release, and static actors only.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/PhysicsKit/HeightField.h"
#include "Platform/PhysicsKit/SDK.h"

using namespace PhysicsKit;

namespace
{
struct HeightFieldFixture : testing::Test
{
    void SetUp() override
    {
        sdk.reset(CreatePhysicsSDK(kSDKVersion, nullptr, nullptr, SDKDesc()));
        scene = sdk->CreateScene(SceneDesc());
    }

    // rows x columns words, row-major, a sample's height f(row, column),
    // material and tessellation bits above as the terrain writes them.
    template<class F> std::vector<uint32_t> Words(uint32_t rows, uint32_t columns, F f)
    {
        std::vector<uint32_t> words;
        for (uint32_t row = 0; row < rows; ++row)
            for (uint32_t column = 0; column < columns; ++column)
                words.push_back(uint32_t(uint16_t(f(row, column))) | (1u << 23) | (3u << 16));
        return words;
    }

    HeightFieldDesc Desc(uint32_t rows, uint32_t columns, const std::vector<uint32_t>& words)
    {
        HeightFieldDesc desc;
        desc.rows = rows;
        desc.columns = columns;
        desc.samples = words.data();
        return desc;
    }

    ShapeDesc FieldShape(HeightField* field, float heightScale, float rowScale, float columnScale)
    {
        ShapeDesc shape;
        shape.type = kShapeHeightField;
        shape.heightField = field;
        shape.heightScale = heightScale;
        shape.rowScale = rowScale;
        shape.columnScale = columnScale;
        return shape;
    }

    Actor* AddStatic(const ShapeDesc& shape, Vec3 position)
    {
        ActorDesc desc;
        desc.shapes.push_back(shape);
        desc.globalPose.position = position;
        return scene->CreateActor(desc);
    }

    // The height the surface has below (x, z), or -1000 when a ray down misses.
    float SurfaceAt(float x, float z)
    {
        RaycastHit hit;
        if (!scene->RaycastClosestShape(Ray{{x, 100.0f, z}, {0, -1, 0}}, kAllShapes, hit, 0xFFFFFFFFu, 500.0f))
            return -1000.0f;
        return hit.point.y;
    }

    std::unique_ptr<SDK> sdk;
    Scene* scene = nullptr;
};

TEST_F(HeightFieldFixture, SampleZeroSitsAtTheActorAndRowsRunAlongX)
{
    // A ramp along the rows only, its low end raised, so Bullet's centring
    // on the bounds would show as an offset in every direction.
    const auto words = Words(5, 3, [](uint32_t row, uint32_t) { return 1000 + 1000 * int(row); });
    std::unique_ptr<HeightField> field(CreateHeightField(Desc(5, 3, words)));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(AddStatic(FieldShape(field.get(), 0.001f, 2.0f, 4.0f), {10, 1, 20}), nullptr);

    const struct
    {
        float x, z, height;
    } cases[] = {
        {10.5f, 20.5f, 1 + 1.0f + 0.25f}, // near sample (0, 0)
        {14.0f, 20.5f, 1 + 3.0f},         // row 2 at x = 10 + 2 * 2
        {17.5f, 27.5f, 1 + 4.75f},        // near the last row and column
        {15.0f, 24.0f, 1 + 3.5f},         // between samples, any column
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SurfaceAt(c.x, c.z), c.height, 1e-3f) << c.x << ", " << c.z;
    EXPECT_EQ(SurfaceAt(9.5f, 21.0f), -1000.0f);  // before the first row
    EXPECT_EQ(SurfaceAt(12.0f, 28.5f), -1000.0f); // past the last column (z = 20 + 2 * 4)
}

TEST_F(HeightFieldFixture, ColumnsRunAlongZ)
{
    const auto words = Words(3, 4, [](uint32_t, uint32_t column) { return 500 * int(column); });
    std::unique_ptr<HeightField> field(CreateHeightField(Desc(3, 4, words)));
    ASSERT_NE(AddStatic(FieldShape(field.get(), 0.01f, 1.0f, 1.0f), {0, 0, 0}), nullptr);
    EXPECT_NEAR(SurfaceAt(1.0f, 2.0f), 10.0f, 1e-3f);
    EXPECT_NEAR(SurfaceAt(1.0f, 2.9f), 14.5f, 1e-3f);
    EXPECT_EQ(SurfaceAt(2.5f, 1.0f), -1000.0f); // only three rows along x
}

TEST_F(HeightFieldFixture, AShapeKeepsItsSamplesWhenTheFieldIsReloadedOrReleased)
{
    const auto flat = Words(3, 3, [](uint32_t, uint32_t) { return 1000; });
    HeightField* field = CreateHeightField(Desc(3, 3, flat));
    ASSERT_NE(AddStatic(FieldShape(field, 0.001f, 1.0f, 1.0f), {0, 0, 0}), nullptr);

    const auto high = Words(9, 9, [](uint32_t, uint32_t) { return 5000; });
    ASSERT_TRUE(field->LoadFromDesc(Desc(9, 9, high)));
    EXPECT_EQ(field->GetRows(), 9u);
    EXPECT_NEAR(SurfaceAt(1.0f, 1.0f), 1.0f, 1e-3f);
    // A shape made now reads the new samples.
    ASSERT_NE(AddStatic(FieldShape(field, 0.001f, 1.0f, 1.0f), {20, 0, 0}), nullptr);
    EXPECT_NEAR(SurfaceAt(25.0f, 1.0f), 5.0f, 1e-3f);

    ReleaseHeightField(field);
    EXPECT_NEAR(SurfaceAt(1.0f, 1.0f), 1.0f, 1e-3f);
}

TEST_F(HeightFieldFixture, BadDescriptionsAndMovingActorsAreRefused)
{
    const auto words = Words(2, 2, [](uint32_t, uint32_t) { return 0; });
    HeightFieldDesc one = Desc(1, 2, words);
    EXPECT_EQ(CreateHeightField(one), nullptr);
    HeightFieldDesc none = Desc(2, 2, words);
    none.samples = nullptr;
    EXPECT_EQ(CreateHeightField(none), nullptr);
    std::unique_ptr<HeightField> field(CreateHeightField(Desc(2, 2, words)));
    EXPECT_FALSE(field->LoadFromDesc(one));
    EXPECT_EQ(field->GetRows(), 2u);

    EXPECT_FALSE(FieldShape(nullptr, 1, 1, 1).IsValid());
    EXPECT_FALSE(FieldShape(field.get(), 1, 0, 1).IsValid());
    EXPECT_FALSE(FieldShape(field.get(), 1, 1, -1).IsValid());

    BodyDesc body;
    ActorDesc moving;
    moving.shapes.push_back(FieldShape(field.get(), 1, 1, 1));
    moving.body = &body;
    EXPECT_EQ(scene->CreateActor(moving), nullptr);
}
} // namespace
