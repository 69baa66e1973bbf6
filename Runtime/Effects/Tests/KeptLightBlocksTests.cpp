// Kept light blocks: a frame whose blocks repeat is served from the kept
// bytes, and a change of any one input the builder reads makes the next
// block equal a build from scratch.
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Effects/ForwardLightsBlock.h"
#include "Runtime/Effects/Light.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace
{
// Blocks with their pointers as record indices, so two runs over different
// record storage compare equal.
using BlockImage = std::vector<std::int64_t>;

// A directional main light, then eight point lights spread around three
// renderers, so each block has pixel, vertex and SH lights.
struct KeptBlocksScene
{
    // The scene only lists these objects. The fixture destroys them, so a scene must not be
    // replaced before its objects are gone.
    std::vector<Ruvov::GameObject*> objects;
    // Index 0 is the directional light, 1 to 8 are the point lights, and 9 is the spare.
    std::vector<Light*> lights;
    // Records 0 to 8 belong to the lights of the same index. Record 9 is a copy of record 8 and
    // does not point to the spare light.
    ActiveLights active;
    // For each renderer, positions in active.lights, not in lights.
    std::vector<int> indices[3];
    LitRenderer renderers[3];
    ForwardLightsOptions options;
    float probe[kSHCoefficientFloats] = {};
    bool useProbe = false;
};

// Adds the light and its record together, so both get the same index. The two update calls come
// after the setters, because the builder is to see the cached position and derived values, not the
// defaults.
Light& MakeLight(KeptBlocksScene& scene, int type, const Vector3f& position, float intensity)
{
    Ruvov::GameObject* object = CreateGameObject("light", {"Transform", "Light"});
    scene.objects.push_back(object);
    object->GetTransform()->SetLocalPosition(position);
    Light& light = *object->QueryComponent<Light>();
    light.SetType(type);
    light.SetIntensity(intensity);
    light.SetRange(6);
    light.UpdateTransformCache();
    light.UpdateDerivedValues();
    scene.lights.push_back(&light);
    ActiveLight record;
    record.light = &light;
    record.lightType = type;
    record.cullingMask = 0xFFFFFFFFu;
    scene.active.lights.push_back(record);
    return light;
}

void MakeScene(KeptBlocksScene& scene)
{
    MakeLight(scene, kLightDirectional, {0, 5, 0}, 1);
    scene.active.hasMainLight = true;
    // Integer division and remainders spread the lights over a small grid. For i = 5 that gives x
    // = 1 - 1.5 = -0.5, y = 1 - 0.5 = 0.5, z = 2 and intensity 0.5 + 1.25 = 1.75. The intensities
    // all differ, so no two lights are alike.
    for (int i = 0; i < 8; ++i)
        MakeLight(scene, kLightPoint, {float(i % 4) - 1.5f, float(i / 4) - 0.5f, float(i % 3)}, 0.5f + 0.25f * float(i));
    // A spare light for records to switch to.
    Light& spare = MakeLight(scene, kLightPoint, {2, 2, 2}, 3);
    (void)spare;
    // Takes out only the spare's record. The light itself stays as lights[9], for the "record
    // light" change to use.
    scene.active.lights.pop_back();
    // A record equal to the last one in every field but its place.
    scene.active.lights.push_back(scene.active.lights.back());
    for (int r = 0; r < 3; ++r)
    {
        // Each renderer lists records 1 to 8, rotated by its number: renderer 0 has 2 to 8 and
        // then 1, renderer 1 has 3 to 8 and then 1, 2. Record 0, the main light, and record 9, the
        // copy, are in no list.
        for (int i = 1; i <= 8; ++i)
            scene.indices[r].push_back(1 + (i + r) % 8);
        scene.renderers[r].worldCenter = Vector3f(float(r) - 1, 0.25f * float(r), 0.5f);
        scene.renderers[r].localExtents = Vector3f(0.5f, 0.75f, 0.5f);
        scene.renderers[r].layerMask = 1u;
    }
    scene.options.pixelLightCount = 2;
    scene.options.ambient = ColorRGBAf{0.1f, 0.2f, 0.3f, 1};
    for (int k = 0; k < kSHCoefficientFloats; ++k)
        scene.probe[k] = 0.01f * float(k);
}

void AppendImage(const ForwardLightsBytes& bytes, std::size_t at, std::size_t end, const ActiveLights& active,
                 BlockImage& image)
{
    // The words before mainLight are copied as they are. From there on pointers are turned into
    // positions in active.lights, with -1 for no main light, since addresses differ between scenes
    // whose blocks are equal.
    const auto* words = reinterpret_cast<const std::uint32_t*>(bytes.data() + at);
    const std::size_t header = offsetof(ForwardLightsBlock, mainLight) / 4;
    image.insert(image.end(), words, words + header);
    const ForwardLightsBlock& block = ForwardLightsBlockAt(bytes, at);
    // The number of light pointers follows from the block's size, so `end` must be the end of this
    // very block. With 8-byte pointers, 24 bytes after the struct are three lights.
    const std::size_t pointers = (end - at - sizeof(ForwardLightsBlock)) / sizeof(const ActiveLight*);
    image.push_back(block.mainLight == nullptr ? -1 : block.mainLight - active.lights.data());
    image.insert(image.end(), {block.numAddLights, block.numVertexLights});
    // The fades are compared as raw 32-bit words, so they have to match bit for bit and not just
    // roughly.
    image.insert(image.end(), {std::int64_t(words[(offsetof(ForwardLightsBlock, addLightFade)) / 4]),
                               std::int64_t(words[(offsetof(ForwardLightsBlock, vertexLightFade)) / 4])});
    for (std::size_t p = 0; p < pointers; ++p)
        image.push_back(block.GetLights()[p] - active.lights.data());
}

// One frame: the three blocks into `bytes` from empty.
BlockImage Frame(KeptBlocksScene& scene, ForwardLightsBytes& bytes)
{
    bytes.clear();
    BlockImage image;
    // A copy, so that the probe pointer can be set for this frame from useProbe without changing
    // the scene's options.
    ForwardLightsOptions options = scene.options;
    options.probeSH = scene.useProbe ? scene.probe : nullptr;
    for (int r = 0; r < 3; ++r)
    {
        // The result is an offset into the bytes and not a pointer, so it stays good when the
        // buffer grows for later blocks. The block is read straight away, while bytes.size() is
        // still its end.
        const std::size_t at = BuildForwardLightsBlock(bytes, scene.indices[r].data(), int(scene.indices[r].size()),
                                                       scene.active, scene.renderers[r], options);
        AppendImage(bytes, at, bytes.size(), scene.active, image);
    }
    return image;
}

// The same frame built on a thread that has kept nothing.
BlockImage FreshFrame(KeptBlocksScene& scene)
{
    BlockImage image;
    // Joined at once, so the references captured by the lambda stay valid and the scene is never
    // used by two threads at the same time.
    std::thread([&] {
        ForwardLightsBytes bytes;
        image = Frame(scene, bytes);
    }).join();
    return image;
}

// One edit to a newly made scene, and the name a failure prints. An input added to the builder
// needs an entry here, or a block kept wrongly after it changes would go unnoticed.
struct InputChange
{
    const char* name;
    std::function<void(KeptBlocksScene&)> apply;
};

void MoveLight(Light& light, const Vector3f& by)
{
    Transform* transform = light.GetGameObjectPtr()->GetTransform();
    // Adding to the world position and storing it as the local one works because these lights have
    // no parent. The cache update has to follow, or the light would still report its old place.
    transform->SetLocalPosition(transform->GetPosition() + by);
    light.UpdateTransformCache();
}

const std::vector<InputChange>& InputChanges()
{
    // Some entries change less than it seems. "record storage" moves equal records to a new
    // address, so kept pointers into the old storage would be wrong. "index of an equal record"
    // swaps 8 for 9, whose contents are the same but whose place is not. "index" turns the 6 at
    // position 3 of renderer 1 into 1 + 6 % 8 = 7, so record 7 is listed twice.
    static const std::vector<InputChange> changes = {
        {"light intensity", [](KeptBlocksScene& s) { s.lights[3]->SetIntensity(4); s.lights[3]->UpdateDerivedValues(); }},
        {"light colour", [](KeptBlocksScene& s) { s.lights[5]->SetColor({1, 0, 0, 1}); s.lights[5]->UpdateDerivedValues(); }},
        {"light range", [](KeptBlocksScene& s) { s.lights[7]->SetRange(1); s.lights[7]->UpdateDerivedValues(); }},
        {"light position", [](KeptBlocksScene& s) { MoveLight(*s.lights[8], {0.5f, 0, 0}); }},
        {"record light", [](KeptBlocksScene& s) { s.active.lights[4].light = s.lights[9]; }},
        {"record render mode", [](KeptBlocksScene& s) { s.active.lights[6].renderMode = kLightRenderModeImportant; }},
        {"record type", [](KeptBlocksScene& s) { s.active.lights[2].lightType = kLightSpot; }},
        {"record off screen", [](KeptBlocksScene& s) { s.active.lights[5].offScreen = true; }},
        {"main record cookie", [](KeptBlocksScene& s) { s.active.lights[0].hasCookie = true; }},
        {"main record culling mask", [](KeptBlocksScene& s) { s.active.lights[0].cullingMask = 2; }},
        {"main record lightmapping",
         [](KeptBlocksScene& s) {
             // probesUsed also has an entry of its own, so what this one adds is the lightmapping
             // mode of the main record.
             s.options.probesUsed = true;
             s.active.lights[0].lightmappingMode = kLightmappingAuto;
         }},
        {"main light flag", [](KeptBlocksScene& s) { s.active.hasMainLight = false; }},
        {"record storage", [](KeptBlocksScene& s) { std::vector<ActiveLight> moved(s.active.lights); s.active.lights.swap(moved); }},
        {"index", [](KeptBlocksScene& s) { s.indices[1][3] = 1 + (s.indices[1][3] % 8); }},
        {"index of an equal record",
         [](KeptBlocksScene& s) { *std::find(s.indices[1].begin(), s.indices[1].end(), 8) = 9; }},
        {"count", [](KeptBlocksScene& s) { s.indices[1].pop_back(); }},
        {"renderer centre", [](KeptBlocksScene& s) { s.renderers[1].worldCenter.x += 0.5f; }},
        {"renderer extents", [](KeptBlocksScene& s) { s.renderers[1].localExtents.y = 4; }},
        {"renderer scale", [](KeptBlocksScene& s) { s.renderers[1].invScale = 0.1f; }},
        {"renderer layer", [](KeptBlocksScene& s) { s.renderers[1].layerMask = 2; }},
        {"pixel light count", [](KeptBlocksScene& s) { s.options.pixelLightCount = 3; }},
        {"no add lights", [](KeptBlocksScene& s) { s.options.noAddLights = true; }},
        {"ambient", [](KeptBlocksScene& s) { s.options.ambient.b = 0.5f; }},
        {"probes on", [](KeptBlocksScene& s) { s.useProbe = true; }},
        {"lightmapped", [](KeptBlocksScene& s) { s.options.lightmapped = true; }},
        {"vertex lit", [](KeptBlocksScene& s) { s.options.vertexLit = true; }},
        {"probes used", [](KeptBlocksScene& s) { s.options.probesUsed = true; }},
        {"dual lightmaps",
         [](KeptBlocksScene& s) {
             // Starts from the same two edits as the main record lightmapping entry and adds the
             // dual lightmaps option.
             s.options.probesUsed = true;
             s.active.lights[0].lightmappingMode = kLightmappingAuto;
             s.options.dualLightmaps = true;
         }},
    };
    return changes;
}

class KeptLightBlocksTest : public ::testing::Test
{
protected:
    void SetUp() override { MakeScene(m_Scene); }
    void TearDown() override
    {
        for (Ruvov::GameObject* object : m_Scene.objects)
            DestroyObjectHighLevel(object);
    }
    KeptBlocksScene m_Scene;
    ForwardLightsBytes m_Bytes;
};

TEST_F(KeptLightBlocksTest, RepeatedFramesGiveTheBytesOfAFreshBuild)
{
    const BlockImage fresh = FreshFrame(m_Scene);
    EXPECT_EQ(Frame(m_Scene, m_Bytes), fresh);
    EXPECT_EQ(Frame(m_Scene, m_Bytes), fresh);
    // A copy, because the next Frame clears m_Bytes. The records have not moved, so even the raw
    // pointers must match, which is stricter than comparing images.
    const std::vector<std::uint8_t> first(m_Bytes.data(), m_Bytes.data() + m_Bytes.size());
    Frame(m_Scene, m_Bytes);
    EXPECT_EQ(std::vector<std::uint8_t>(m_Bytes.data(), m_Bytes.data() + m_Bytes.size()), first);
}

TEST_F(KeptLightBlocksTest, AnyChangedInputGivesTheNextFrameAFreshBuild)
{
    for (const InputChange& change : InputChanges())
    {
        // Called by hand to destroy the last scene's objects. The scene is then replaced, so its
        // list no longer names them when TearDown runs again.
        TearDown();
        m_Scene = KeptBlocksScene();
        MakeScene(m_Scene);
        // Two equal frames first, so that blocks are kept and in use before the change. Without
        // them the frame after it would be a plain build and prove nothing.
        Frame(m_Scene, m_Bytes);
        Frame(m_Scene, m_Bytes);
        change.apply(m_Scene);
        const BlockImage changed = Frame(m_Scene, m_Bytes);
        EXPECT_EQ(changed, FreshFrame(m_Scene)) << change.name;
        // The changed frame must itself be kept correctly, so building it once more has to give
        // the same image.
        EXPECT_EQ(Frame(m_Scene, m_Bytes), changed) << change.name << ", repeated";
    }
}

TEST_F(KeptLightBlocksTest, ChangedProbeCoefficientGivesAFreshBuild)
{
    m_Scene.useProbe = true;
    Frame(m_Scene, m_Bytes);
    Frame(m_Scene, m_Bytes);
    // The coefficient was 0.01 x 20 = 0.2. The array stays at the same address, so a builder that
    // compared only the probe pointer would miss this change.
    m_Scene.probe[20] = 2;
    EXPECT_EQ(Frame(m_Scene, m_Bytes), FreshFrame(m_Scene));
}

// Two buffers built in turn, each from empty, and a frame that starts
// after an earlier block: every block still matches a fresh build.
TEST_F(KeptLightBlocksTest, InterleavedBuffersAndShiftedRunsMatchAFreshBuild)
{
    const BlockImage fresh = FreshFrame(m_Scene);
    ForwardLightsBytes other;
    for (int round = 0; round < 3; ++round)
    {
        EXPECT_EQ(Frame(m_Scene, m_Bytes), fresh);
        // Swapping renderers 0 and 2 along with their index lists gives the same blocks in reverse
        // order, so the first and last land where a different block was kept. They are swapped
        // back at the end of the round, or `fresh` would no longer describe the scene.
        std::swap(m_Scene.renderers[0], m_Scene.renderers[2]);
        std::swap(m_Scene.indices[0], m_Scene.indices[2]);
        const BlockImage swapped = Frame(m_Scene, other);
        EXPECT_EQ(swapped, FreshFrame(m_Scene));
        std::swap(m_Scene.renderers[0], m_Scene.renderers[2]);
        std::swap(m_Scene.indices[0], m_Scene.indices[2]);
    }
    // A run shifted by one block: each block lands where another was kept.
    m_Bytes.clear();
    // This block of renderer 2 only moves the others along and is left out of the image, so the
    // three that follow can be compared with an ordinary frame. The scene's options can be passed
    // directly because useProbe is off here.
    BuildForwardLightsBlock(m_Bytes, m_Scene.indices[2].data(), 8, m_Scene.active, m_Scene.renderers[2],
                            m_Scene.options);
    BlockImage shifted;
    for (int r = 0; r < 3; ++r)
    {
        const std::size_t at = BuildForwardLightsBlock(m_Bytes, m_Scene.indices[r].data(), 8, m_Scene.active,
                                                       m_Scene.renderers[r], m_Scene.options);
        AppendImage(m_Bytes, at, m_Bytes.size(), m_Scene.active, shifted);
    }
    EXPECT_EQ(shifted, fresh);
}
} // namespace
