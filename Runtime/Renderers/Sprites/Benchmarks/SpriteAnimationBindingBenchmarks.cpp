// An animator's generic bindings: binding one hierarchy of 200 transforms
// with 400 transform bindings, and writing a frame of 100 positions and
// rotations and 20 sprites through the bound records against the same
// writes through the transforms' and renderers' own setters.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/AnimatorBoundProperties.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/dozivar/memory/Allocator.h"
#include "Runtime/Base/CRC32.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Renderers/Sprites/Testing/SpriteRendererTestObjects.h"
#include "Runtime/Renderers/Sprites/Testing/SpriteRendererTestStartup.h"

namespace
{
// Runs its body once per process, however many hierarchies are built. The BenchHierarchy
// constructor calls it first, because the game objects, textures and sprites made there need the
// object environment running.
void StartBindingBenchOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    StartObjectTestEnvironment(MakeSpriteRendererTestStartup());
    InitializeAnimationBindingCache();
}

// One allocator serves the binding sets, the bound records and the value arrays. Whatever was made
// with it must also be destroyed with it, which is why the Destroy calls below pass it again.
dozivar::memory::DozivarAllocator& BenchAllocator()
{
    static dozivar::memory::DozivarAllocator allocator(kMemAnimation);
    return allocator;
}

// Copies bytes, so T must be a type that a plain memcpy can duplicate. An empty vector gives null,
// which goes with the count of 0 stored beside the pointer.
template<class T> T* CopyArray(const std::vector<T>& values)
{
    if (values.empty())
        return nullptr;
    T* copy = BenchAllocator().AllocateArray<T>(values.size());
    std::memcpy(static_cast<void*>(copy), values.data(), values.size() * sizeof(T));
    return copy;
}

// A binding set made directly: every transform binding animated, then the
// sprite curves, with the value layout the evaluation uses.
ControllerBindingSet* MakeBindingSet(const std::vector<TransformBinding>& transforms,
                                     const std::vector<GenericBinding>& sprites)
{
    static dozivar::ControllerConstant noLayers;
    dozivar::memory::Allocator& alloc = BenchAllocator();
    // Constructed in place in memory from the allocator, so the set is released through
    // DestroyControllerBindingSet with that same allocator and not with delete.
    auto* set = new (alloc.Allocate<ControllerBindingSet>()) ControllerBindingSet();
    set->m_TransformBindingCount = set->m_AnimatedTransformBindingCount = std::uint32_t(transforms.size());
    set->m_TransformBindings = CopyArray(transforms);
    set->m_ObjectReferenceBindingCount = std::uint32_t(sprites.size());
    set->m_ObjectReferenceBindings = CopyArray(sprites);
    set->m_AnimationSet = dozivar::CreateAnimationSet(noLayers, 0, alloc);
    const std::uint32_t count = std::uint32_t(sprites.size() + transforms.size());
    dozivar::ValueArrayConstant* constant = dozivar::CreateValueArrayConstant(dozivar::kInt32Type, count, alloc);
    // Counts the values given out so far for each channel. Bindings alternate position, rotation,
    // so bindings 0 to 3 get the indices 0, 0, 1, 1, and child i finds both its position and its
    // rotation at index i of their arrays.
    std::uint32_t perChannel[4] = {};
    for (std::uint32_t i = 0; i < transforms.size(); ++i)
    {
        const std::int32_t channel = transforms[i].channel;
        const std::uint32_t type = channel == kTransformRotation ? dozivar::kQuaternionType : dozivar::kPositionType;
        // The sprites' integer values take the first slots and the transforms follow. With 20
        // sprites and 200 transform bindings there are 220 slots, and transform binding 0 sits in
        // slot 20.
        constant->m_ValueArray[std::uint32_t(sprites.size()) + i] = {transforms[i].path, 0, type, perChannel[channel]++};
    }
    set->m_AnimationSet->m_ValuesConstant = constant;
    return set;
}

// An animator's hierarchy: its children "C0" .. "Cn-1", the first
// spriteCount with sprite renderers.
struct BenchHierarchy
{
    Ruvov::GameObject* root = nullptr;
    std::vector<Transform*> children;
    std::vector<SpriteRenderer*> renderers;
    Sprite* sprites[2] = {};
    std::vector<TransformBinding> transformBindings;
    std::vector<GenericBinding> spriteBindings;

    // Builds the objects and their bindings in the same pass, so children[i] owns bindings 2i and
    // 2i + 1, and for i below spriteCount renderers[i] sits on children[i].
    BenchHierarchy(int childCount, int spriteCount)
    {
        StartBindingBenchOnce();
        root = MakeGameObject("Root");
        Texture2D* texture = NewSpriteTexture(4, 4);
        // Both sprites share one texture, so alternating them changes the sprite a renderer holds
        // but not its texture.
        sprites[0] = MakeQuadSprite(texture);
        sprites[1] = MakeQuadSprite(texture);
        for (int i = 0; i < childCount; ++i)
        {
            const std::string name = "C" + std::to_string(i);
            Ruvov::GameObject* child = nullptr;
            if (i < spriteCount)
            {
                SpriteRenderer* renderer = MakeSpriteRenderer(sprites[0]);
                renderers.push_back(renderer);
                child = renderer->GetGameObjectPtr();
                child->SetName(name.c_str());
            }
            else
                child = MakeGameObject(name.c_str());
            child->GetTransform()->SetParent(root->GetTransform());
            children.push_back(child->GetTransform());
            // The children hang directly under the root, so the path from the root is the bare
            // name, and its CRC is the path hash that both transform bindings and the sprite
            // binding carry.
            const std::uint32_t path = ComputeCRC32(name);
            transformBindings.push_back({path, kTransformPosition});
            transformBindings.push_back({path, kTransformRotation});
            if (i < spriteCount)
            {
                GenericBinding binding;
                binding.path = path;
                binding.classID = SpriteRenderer::kClassID;
                // The value of kSpriteRendererBindingType, under which the sprite binding is
                // registered for this class. That binding ignores the attribute, so none is set
                // here.
                binding.customType = 23;
                binding.isPPtrCurve = 1;
                spriteBindings.push_back(binding);
            }
        }
    }
};

void BM_BindAnimatorProperties200Transforms400Bindings(benchmark::State& state)
{
    // Static because the benchmark library may call this function several times while it settles
    // the iteration count; the 200 objects are then built only once.
    static BenchHierarchy hierarchy(200, 0);
    ControllerBindingSet* set = MakeBindingSet(hierarchy.transformBindings, {});
    for (auto _ : state)
    {
        AnimatorBoundProperties* bindings =
            BindAnimatorProperties(*set, *hierarchy.root->GetTransform(), nullptr, nullptr, false, BenchAllocator());
        benchmark::DoNotOptimize(bindings);
        // Destroyed inside the loop so that memory does not grow with the iterations. The measured
        // time is therefore binding plus teardown.
        DestroyAnimatorBoundProperties(bindings, BenchAllocator());
    }
    DestroyControllerBindingSet(set, BenchAllocator());
}
BENCHMARK(BM_BindAnimatorProperties200Transforms400Bindings)->Unit(benchmark::kMicrosecond);

// One frame's values: positions and rotations moving with the frame, the
// sprites alternating.
struct FrameValues
{
    std::vector<Vector3f> positions;
    std::vector<Quaternionf> rotations;
    int sprite[2];

    // The frame must not be negative, since it also picks array elements by remainder.
    FrameValues(const BenchHierarchy& hierarchy, int frame)
    {
        for (std::size_t i = 0; i < hierarchy.children.size(); ++i)
        {
            positions.emplace_back(float(i), float(frame % 7), 0.0f);
            const float angle = 0.01f * float(frame % 13);
            // A unit quaternion about z that turns by twice the angle: frame 1 has the angle 0.01
            // and so rotates by 0.02 radians.
            rotations.emplace_back(0.0f, 0.0f, std::sin(angle), std::cos(angle));
        }
        // Frame 0 stores the two sprites in order and frame 1 swaps them, so going from one frame
        // to the other changes the sprite of every renderer.
        sprite[0] = hierarchy.sprites[frame % 2]->GetInstanceID();
        sprite[1] = hierarchy.sprites[(frame + 1) % 2]->GetInstanceID();
    }
};

struct WriteBench
{
    // Must stay declared before the frames: members are initialised in declaration order, and the
    // frames read the hierarchy's children and sprites.
    BenchHierarchy hierarchy{100, 20};
    FrameValues frames[2] = {FrameValues(hierarchy, 0), FrameValues(hierarchy, 1)};
};

// Both write benchmarks share this one bench and so write to the same objects. It is built on the
// first call, not during static initialisation.
WriteBench& TheWriteBench()
{
    static WriteBench bench;
    return bench;
}

void BM_WriteFrameThroughBindings(benchmark::State& state)
{
    WriteBench& bench = TheWriteBench();
    ControllerBindingSet* set = MakeBindingSet(bench.hierarchy.transformBindings, bench.hierarchy.spriteBindings);
    Transform& root = *bench.hierarchy.root->GetTransform();
    AnimatorBoundProperties* bindings = BindAnimatorProperties(*set, root, nullptr, nullptr, false, BenchAllocator());
    dozivar::ValueArray* values[2];
    for (int f = 0; f < 2; ++f)
    {
        // Both frames are converted to value arrays before timing starts, so the loop measures
        // only the writing.
        values[f] = dozivar::CreateValueArray(bindings->m_EvaluationBindings->m_ValuesConstant, BenchAllocator());
        const FrameValues& frame = bench.frames[f];
        for (std::size_t i = 0; i < frame.positions.size(); ++i)
        {
            values[f]->m_PositionValues[i] = dozivar::float4(frame.positions[i].x, frame.positions[i].y, 0, 0);
            const Quaternionf& q = frame.rotations[i];
            values[f]->m_QuaternionValues[i] = dozivar::float4(q.x, q.y, q.z, q.w);
        }
        // The integer values are sprite instance IDs, alternating by index just as the setter
        // baseline chooses them.
        for (std::uint32_t i = 0; i < values[f]->m_IntCount; ++i)
            values[f]->m_IntValues[i] = frame.sprite[i % 2];
    }
    int frame = 0;
    for (auto _ : state)
    {
        // Alternates 0, 1, 0, 1, so each pass writes values that differ from those of the pass
        // before.
        const dozivar::ValueArray& current = *values[frame++ & 1];
        ApplyTransformBindingValues(*bindings, current, &root);
        // Follows the transform writes, since it reports what they changed, with one call for the
        // whole hierarchy.
        SendBoundTransformChanges(root, bindings, nullptr);
        ApplyObjectReferenceBindingValues(*bindings, current);
    }
    // Teardown runs against the order of creation: value arrays, then the bound records whose
    // layout they were made from, then the set that was bound.
    for (dozivar::ValueArray* v : values)
        dozivar::DestroyValueArray(v, BenchAllocator());
    DestroyAnimatorBoundProperties(bindings, BenchAllocator());
    DestroyControllerBindingSet(set, BenchAllocator());
}
BENCHMARK(BM_WriteFrameThroughBindings)->Unit(benchmark::kMicrosecond);

// The baseline: the same values through the setters a script would call.
void BM_WriteFrameThroughSetters(benchmark::State& state)
{
    WriteBench& bench = TheWriteBench();
    int frame = 0;
    for (auto _ : state)
    {
        // Takes the same two frames in the same alternation as the bound version, so the two
        // timings cover equal work.
        const FrameValues& current = bench.frames[frame++ & 1];
        for (std::size_t i = 0; i < bench.hierarchy.children.size(); ++i)
        {
            bench.hierarchy.children[i]->SetLocalPosition(current.positions[i]);
            bench.hierarchy.children[i]->SetLocalRotation(current.rotations[i]);
        }
        for (std::size_t i = 0; i < bench.hierarchy.renderers.size(); ++i)
            bench.hierarchy.renderers[i]->SetSprite(PPtr<Sprite>(current.sprite[i % 2]));
    }
}
BENCHMARK(BM_WriteFrameThroughSetters)->Unit(benchmark::kMicrosecond);
} // namespace
