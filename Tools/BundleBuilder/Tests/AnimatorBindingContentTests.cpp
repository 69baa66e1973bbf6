// An animated character from content: a hierarchy and two generic clips
// written as JSON, built into a bundle and read back by the engine, bound
// through a controller's binding set and driven by sampled clip values:
// the sprite swap through the clip's sprite table, a position, a colour
// alpha, a child's active state and a rect transform.
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorBoundProperties.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"
#include "Runtime/Animation/dozivar/Testing/CountingAllocator.h"
#include "Runtime/Animation/dozivar/animation/ClipSampling.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"
#include "Runtime/Base/File.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Graphics/Sprites/Sprite.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Renderers/Sprites/SpriteRenderer.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/BundleDataReader.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <optional>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Keys are [time, value] pairs. Both clips drive A's sprite and hold Panel at the same constant
// position, while only "walk" moves A, fades it and switches B. The image path leads from Assets
// up to Images, where SetUp puts the file.
const char* kHeroAssets = R"({"objects": [
  {"class": "Texture2D", "id": "heroAtlas", "image": "../Images/Hero.png"},
  {"class": "Sprite", "id": "heroIdle", "fields": {"m_Name": "idle"}, "sprite": {"texture": "heroAtlas", "rect": [0, 0, 4, 4]}},
  {"class": "Sprite", "id": "heroStep", "fields": {"m_Name": "step"}, "sprite": {"texture": "heroAtlas", "rect": [4, 0, 4, 4]}},
  {"class": "AnimationClip", "id": "walk", "fields": {"m_Name": "walk"},
   "clip": {"sampleRate": 4, "loop": true, "kind": "generic", "curves": [
     {"path": "A", "component": "SpriteRenderer", "property": "m_Sprite", "sprites": [[0, "heroIdle"], [0.5, "heroStep"]]},
     {"path": "A", "component": "Transform", "property": "m_LocalPosition", "keys": [[0, [0, 0, 0]], [1, [2, 0, 0]]]},
     {"path": "A", "component": "SpriteRenderer", "property": "m_Color.a", "keys": [[0, 1], [1, 0]]},
     {"path": "A/B", "component": "GameObject", "property": "m_IsActive", "keys": [[0, 1], [0.5, 0], [1, 0]]},
     {"path": "", "component": "GameObject", "property": "m_IsActive", "keys": [[0, 0], [1, 0]]},
     {"path": "Panel", "component": "Transform", "property": "m_LocalPosition", "keys": [[0, [3, 3, 0]], [1, [3, 3, 0]]]}]}},
  {"class": "AnimationClip", "id": "wave", "fields": {"m_Name": "wave"},
   "clip": {"kind": "generic", "curves": [
     {"path": "A", "component": "SpriteRenderer", "property": "m_Sprite", "sprites": [[0, "heroStep"]]},
     {"path": "Panel", "component": "Transform", "property": "m_LocalPosition", "keys": [[0, [3, 3, 0]], [1, [3, 3, 0]]]}]}}
]})";

// A starts on heroIdle, which the tests expect as the bound default. B sits below A, so destroying
// A takes both. Hero has no Animator; the fixture binds the hierarchy by hand.
const char* kHeroScene = R"([
  {"class": "GameObject", "name": "Hero", "children": [
    {"class": "GameObject", "name": "A",
     "components": [{"class": "SpriteRenderer", "fields": {"m_Sprite": {"ref": "heroIdle"}}}],
     "children": [{"class": "GameObject", "name": "B"}]},
    {"class": "GameObject", "name": "Panel", "layer": 5, "components": [{"class": "RectTransform"}]}]}
])";

// SetUp builds and loads the content but binds nothing. Each test calls Bind first, then Sample to
// fill m_Values and Apply to write them to the scene objects.
class AnimatedHero : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string content = m_Folder / "Content";
        WriteTestContent(content, kHeroScene);
        // All content has to be in place before BuildBundle runs.
        WriteContentFile(content, "Assets/Hero.json", kHeroAssets);
        std::filesystem::create_directories(content + "/Images");
        // Any existing picture serves as the atlas; it only has to carry the name that heroAtlas
        // refers to.
        std::filesystem::copy_file(std::string(RUVOV_CONTENT_DIR) + "/Images/OverlayButton.png", content + "/Images/Hero.png");
        BuildBundle(content, m_Folder / "Bundle");
        // The reader opens the built Data folder, so it can be made only after the build, and the
        // LoadFile calls below follow it.
        m_Reader.emplace(m_Folder / "Bundle/Data");
        // Game objects are looked up in the scene's list, sprites and clips in the shared assets'
        // list.
        m_Level = InstanceIDs(BundleDataReader::LoadFile("mainData"));
        m_Assets = InstanceIDs(BundleDataReader::LoadFile("sharedassets0.assets"));
        // The controller is built in m_ControllerMemory, which holds it for the whole test;
        // TearDown has no separate destroy call for it.
        m_Controller = dozivar_testing::BuildController(m_ControllerMemory);
    }
    void TearDown() override
    {
        // The bindings go before the set they were made from. The reader goes last, because the
        // bound targets are objects loaded from its folder.
        DestroyAnimatorBoundProperties(m_Bindings, m_Alloc);
        DestroyControllerBindingSet(m_Set, m_Alloc);
        dozivar::DestroyValueArray(m_Values, m_Alloc);
        m_Reader.reset();
    }


    // The loaded objects by instance ID, so that a test that destroys some
    // finds the others and never reads a destroyed one.
    static std::vector<int> InstanceIDs(const std::vector<Object*>& objects)
    {
        std::vector<int> ids;
        for (Object* object : objects)
            if (object != nullptr)
                ids.push_back(object->GetInstanceID());
        return ids;
    }
    // Returns the first live object of type T with the name, or null. The ID is resolved again on
    // each call, so the answer follows destructions made in between.
    template<class T> T* Named(const std::vector<int>& ids, const std::string& name) const
    {
        for (int id : ids)
        {
            Object* object = Object::IDToPointer(id);
            if (object != nullptr && object->Is<T>() && name == object->GetName())
                return static_cast<T*>(object);
        }
        return nullptr;
    }
    // Null once the object is destroyed. Most callers use the result unchecked, so the name must
    // be in kHeroScene and still alive.
    Transform* TransformNamed(const std::string& name) const
    {
        Ruvov::GameObject* gameObject = Named<Ruvov::GameObject>(m_Level, name);
        return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    }
    // Usable only while A exists.
    SpriteRenderer* Renderer() const
    {
        return TransformNamed("A")->GetGameObjectPtr()->QueryComponent<SpriteRenderer>();
    }

    // Returns void because the ASSERT macros leave the function with a bare return.
    void Bind()
    {
        AnimationClip* walk = Named<AnimationClip>(m_Assets, "walk");
        AnimationClip* wave = Named<AnimationClip>(m_Assets, "wave");
        ASSERT_NE(walk, nullptr);
        ASSERT_NE(wave, nullptr);
        // The order sets the clip index that Sample takes: 0 is "walk", 1 is "wave".
        const std::vector<PPtr<AnimationClip>> clips = {PPtr<AnimationClip>(walk), PPtr<AnimationClip>(wave)};
        m_Set = CreateControllerBindingSet(m_Controller, clips, m_Alloc);
        ASSERT_NE(m_Set, nullptr);
        // Binding reads the current state of the targets as the defaults, so it has to run before
        // a test changes the scene.
        m_Bindings = BindAnimatorProperties(*m_Set, *TransformNamed("Hero"), nullptr, m_Controller, false, m_Alloc);
        ASSERT_NE(m_Bindings, nullptr);
        // Made from the same constant as the defaults, so both arrays have the same layout and an
        // index means the same value in each.
        m_Values = dozivar::CreateValueArray(m_Bindings->m_EvaluationBindings->m_ValuesConstant, m_Alloc);
        // Starting from the defaults matters for values a clip does not drive: sampling "wave"
        // leaves A's position at what it held when bound.
        dozivar::ValueArrayCopy(*m_Bindings->m_EvaluationBindings->m_DefaultValues, *m_Values);
    }

    // What the evaluation does for one clip at full weight: its sampled
    // curves into the animated values, integers through the clip's sprite table.
    void Sample(std::uint32_t clipIndex, float time)
    {
        // The binding maps each animated value to the clip's curve for it. An index of -1 means
        // that the clip has no curve there, and the value keeps what it had.
        const dozivar::ClipBinding& binding = m_Set->m_AnimationSet->m_ClipBindings[clipIndex];
        const dozivar::Clip& clip = *binding.m_ClipConstant->m_Clip;
        // The same count sizes the clip memory and the output, so every curve index of the binding
        // falls inside the output.
        const std::uint32_t count = dozivar::GetClipCurveCount(*binding.m_ClipConstant);
        dozivar::ClipMemory* memory = dozivar::CreateClipMemory(clip, count, m_Alloc);
        dozivar::ClipOutput* output = dozivar::CreateClipOutput(count, m_Alloc);
        dozivar::SampleClip(clip, time, *memory, *output);
        const float* curves = output->m_Values.Get();
        // A vector takes three neighbouring curves: index 4 reads curves 4, 5 and 6. The fourth
        // component is no curve and comes from the caller.
        const auto vector = [curves](std::int16_t at, float w) { return dozivar::float4(curves[at], curves[at + 1], curves[at + 2], w); };
        for (std::uint32_t i = 0; i < m_Values->m_PositionCount; ++i)
            if (binding.m_PositionIndices[i] != -1)
                m_Values->m_PositionValues[i] = vector(binding.m_PositionIndices[i], 0);
        for (std::uint32_t i = 0; i < m_Values->m_FloatCount; ++i)
            if (binding.m_FloatIndices[i] != -1)
                m_Values->m_FloatValues[i] = curves[binding.m_FloatIndices[i]];
        // An integer curve yields a position in the clip's sprite table, not the value itself, and
        // the remap writes the table's entry. The override stands in for the sampled position, so
        // a test can feed one that no clip would produce.
        for (std::uint32_t i = 0; i < m_Values->m_IntCount; ++i)
            if (binding.m_IntIndices[i] != -1)
                dozivar::ReadIntegerRemap(binding, m_Set->m_AnimationSet->m_IntegerRemapStride,
                                          m_CurveOverride.value_or(curves[binding.m_IntIndices[i]]), m_Values->m_IntValues[i]);
        // The curves pointer leads into the output, so both are released only after the last read.
        // Fresh memory for each call also keeps one sample from depending on the one before.
        dozivar::DestroyClipOutput(output, m_Alloc);
        dozivar::DestroyClipMemory(memory, m_Alloc);
    }

    // The transforms are written first and their changes sent next, since sending handles the
    // changes that writing has marked.
    void Apply()
    {
        ApplyTransformBindingValues(*m_Bindings, *m_Values, TransformNamed("Hero"));
        SendBoundTransformChanges(*TransformNamed("Hero"), m_Bindings, nullptr);
        ApplyFloatBindingValues(*m_Bindings, *m_Values);
        ApplyObjectReferenceBindingValues(*m_Bindings, *m_Values);
    }

    // Declared first and so destroyed last, after everything that was loaded from it.
    TempFolder m_Folder;
    // Optional because it can be made only once the bundle exists, and is dropped in TearDown
    // before the folder goes.
    std::optional<BundleDataReader> m_Reader;
    std::vector<int> m_Level, m_Assets;
    dozivar::memory::ChainedAllocator m_ControllerMemory;
    dozivar::ControllerConstant* m_Controller = nullptr;
    // Serves the set, the bindings, the values and the memory of each Sample, so it must outlive
    // them all.
    dozivar_testing::CountingAllocator m_Alloc;
    // This and the two pointers below are filled by Bind and released by TearDown.
    ControllerBindingSet* m_Set = nullptr;
    AnimatorBoundProperties* m_Bindings = nullptr;
    dozivar::ValueArray* m_Values = nullptr;
    // While set, it replaces the sampled number of every integer curve in Sample; a test resets it
    // to return to the clip's own.
    std::optional<float> m_CurveOverride;
};
} // namespace

TEST_F(AnimatedHero, TheWalkSwapsTheSpriteMovesFadesAndHidesTheChild)
{
    Bind();
    Sprite* idle = Named<Sprite>(m_Assets, "idle");
    Sprite* step = Named<Sprite>(m_Assets, "step");
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(step, nullptr);
    // Defaults are what the targets held when bound.
    EXPECT_EQ(m_Bindings->m_EvaluationBindings->m_DefaultValues->m_IntValues[0], idle->GetInstanceID());

    struct Frame
    {
        float time;
        Sprite* sprite;
        float x, alpha;
        bool childActive;
    };
    // The clip runs x from 0 to 2 and alpha from 1 to 0 over a second, so at 0.25 s x is 0.5 and
    // alpha 0.75. The sprite and the active state hold each key until the next, and a key counts
    // from its own time on: at exactly 0.5 s the new sprite shows and the child is off.
    for (const Frame& frame : {Frame{0.25f, idle, 0.5f, 0.75f, true}, Frame{0.5f, step, 1.0f, 0.5f, false},
                               Frame{0.75f, step, 1.5f, 0.25f, false}})
    {
        Sample(0, frame.time);
        Apply();
        // Sprites are compared by instance ID, as the renderer holds a reference to one and not
        // the pointer.
        EXPECT_EQ(Renderer()->GetSprite().GetInstanceID(), frame.sprite->GetInstanceID()) << frame.time;
        EXPECT_NEAR(TransformNamed("A")->GetLocalPosition().x, frame.x, 1e-5f) << frame.time;
        EXPECT_NEAR(Renderer()->GetColor().a, frame.alpha, 1e-5f) << frame.time;
        EXPECT_EQ(TransformNamed("B")->GetGameObjectPtr()->IsSelfActive(), frame.childActive) << frame.time;
        // The clip's curve on the animator's own object binds nothing.
        EXPECT_TRUE(TransformNamed("Hero")->GetGameObjectPtr()->IsSelfActive()) << frame.time;
    }
}

TEST_F(AnimatedHero, ASpriteIndexOutsideTheClipsTableWritesNoSprite)
{
    Bind();
    Sprite* idle = Named<Sprite>(m_Assets, "idle");
    // "wave" lists one sprite, so -1 lies before its table and 2 and 7.5 past it. The animated
    // value then keeps the idle sprite it got from the defaults.
    for (float bad : {-1.0f, 2.0f, 7.5f})
    {
        m_CurveOverride = bad;
        Sample(1, 0);
        Apply();
        EXPECT_EQ(Renderer()->GetSprite().GetInstanceID(), idle->GetInstanceID()) << bad;
    }
    // With the clip's own index the same path does change the sprite, which shows that the idle
    // results above came from the bad index and not from a missing binding.
    m_CurveOverride.reset();
    Sample(1, 0);
    Apply();
    EXPECT_EQ(Renderer()->GetSprite().GetInstanceID(), Named<Sprite>(m_Assets, "step")->GetInstanceID());
}

TEST_F(AnimatedHero, TheRectTransformWrittenTwiceIsMarkedOnlyWhenItChanges)
{
    Bind();
    EXPECT_TRUE(m_Bindings->m_HasRectTransform);
    // The panel's position is constant and equal in both clips: the constant tail.
    EXPECT_EQ(m_Set->m_AnimatedTransformBindingCount, 1u);
    // Animated bindings come before constant ones: A has index 0 and Panel index 1, which is why
    // the tests write Panel through position value 1.
    ASSERT_EQ(m_Set->m_TransformBindingCount, 2u);
    Transform* panel = TransformNamed("Panel");
    ASSERT_TRUE(panel->IsRectTransform());
    m_Values->m_PositionValues[1] = dozivar::float4(3, 3, 0, 0);
    // Clears whatever was marked earlier, so that the mask checked below comes from this Apply
    // alone.
    SendBoundTransformChanges(*TransformNamed("Hero"), m_Bindings, nullptr);
    ApplyTransformBindingValues(*m_Bindings, *m_Values, nullptr);
    EXPECT_EQ(panel->GetLocalPosition(), Vector3f(3, 3, 0));
    EXPECT_NE(panel->GetPendingChangeMask(), 0);
    // After the mask is cleared again, writing the equal position must mark nothing.
    SendBoundTransformChanges(*TransformNamed("Hero"), m_Bindings, nullptr);
    ApplyTransformBindingValues(*m_Bindings, *m_Values, nullptr);
    EXPECT_EQ(panel->GetPendingChangeMask(), 0);
}

TEST_F(AnimatedHero, ADestroyedChildIsSkipped)
{
    Bind();
    // B goes along with A, so every float binding, A's alpha and B's active state, loses its
    // target.
    DestroyObjectHighLevel(TransformNamed("A")->GetGameObjectPtr());
    for (std::uint32_t i = 0; i < m_Bindings->m_FloatBindingCount; ++i)
        EXPECT_EQ(m_Bindings->m_FloatBindings[i].targetObject, nullptr) << i;
    EXPECT_EQ(m_Bindings->m_ObjectReferenceBindings[0].customType, kBindUnbound);
    // Transform binding 0 is A's.
    EXPECT_EQ(m_Bindings->m_TransformBindings[0].targetObject, nullptr);
    // Sampling still fills the values of the lost targets; it is Apply that has to pass over them.
    Sample(0, 0.5f);
    // Written after Sample, which would put the clip's (3, 3) there. The different value shows
    // that Panel, bound after the lost A, is still reached.
    m_Values->m_PositionValues[1] = dozivar::float4(5, 5, 0, 0);
    Apply();
    EXPECT_EQ(TransformNamed("Panel")->GetLocalPosition(), Vector3f(5, 5, 0));
}
