// Curve identities, their slots, and binding them to targets below an
// animated transform: transform channels, fields through type trees,
// material properties by attribute text and game-object activity.
#include "Runtime/Animation/CurveBinder.h"
#include "Runtime/Animation/Testing/LegacyAnimationTest.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Shaders/FastPropertyName.h"

#include <algorithm>

using namespace animation_testing;

namespace
{
// The hash is filled in last because it is computed from the path and attribute, so a key changed
// after this call would carry a stale hash.
CurveBindingKey Key(const char* path, int classID, const char* attribute, Object* script = nullptr)
{
    CurveBindingKey key;
    key.path = path;
    key.classID = classID;
    key.attribute = attribute;
    key.script = script;
    key.ComputeHash();
    return key;
}

class CurveBinding : public LegacyAnimationTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the hierarchy built here hangs below hero: hero,
        // then arm, then hand. Paths are relative to hero, so the hand is "arm/hand".
        LegacyAnimationTest::SetUp();
        arm = MakeGameObject("arm");
        hand = MakeGameObject("hand");
        SetParent(*arm, *hero);
        SetParent(*hand, *arm);
        // Has to run before the first AddKey, since the map keeps some hash values for itself.
        CurveBinder::InitKeyMap(map);
    }

    CurveBindingKeyMap map;
    std::vector<BoundProperty> bound;
    std::vector<Transform*> roots;
    std::uint32_t mask = 0;
    Ruvov::GameObject* arm = nullptr;
    Ruvov::GameObject* hand = nullptr;
};
} // namespace

TEST(CurveBindingKeyHash, CombinesPathAndAttributeAndNeverAnswersTheMapsReservedKeys)
{
    struct Case
    {
        const char* path;
        const char* attribute;
        std::uint32_t hash;
    };
    // Path hash, the constant 4 and attribute hash are combined by exclusive or. A character step
    // shifts the hash left by 4 and adds the character, so "ab" gives 1552 + 98 = 1650, and 1650 ^
    // 4 = 1654. For "\xff" the signed byte makes 0xFFFFFFFF; the top nibble folds into bits 4 to 7
    // and is cleared, giving 0x0FFFFF0F, then ^ 4 gives 0x0FFFFF0B. Results 0 and 1 are moved to
    // 2.
    const Case cases[] = {
        {"", "", 4},            // 0 ^ 4 ^ 0
        {"a", "", 97 ^ 4},
        {"", "ab", ((97u << 4) + 98u) ^ 4},
        {"", "\x04", 2},        // 4 ^ 4 = 0 is reserved
        {"", "\x05", 2},        // 1 is reserved too
        {"\xff", "", 0x0FFFFF0Bu}, // a signed byte; its top nibble folds down
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeCurveBindingHash(c.path, c.attribute), c.hash) << c.path << "|" << c.attribute;
}

TEST_F(CurveBinding, KeysThatDifferOnlyInTheirScriptTakeTwoSlots)
{
    Object* otherScript = hero;
    const CurveBindingKey plain = Key("", 114, "speed");
    const CurveBindingKey scripted = Key("", 114, "speed", otherScript);
    // The script takes no part in the hash, so these two keys collide on purpose and the map has
    // to tell them apart by comparing the script as well.
    EXPECT_EQ(plain.hash, scripted.hash);
    EXPECT_EQ(CurveBinder::AddKey(map, plain), 0u);
    EXPECT_EQ(CurveBinder::AddKey(map, scripted), 1u);
    // A freshly built equal key gets the old slot back: keys match by content, not by address, and
    // the map stays at two entries.
    EXPECT_EQ(CurveBinder::AddKey(map, Key("", 114, "speed")), 0u);
    EXPECT_EQ(map.size(), 2u);
}

TEST_F(CurveBinding, TransformCurvesMarkTheTopmostDrivenTransformsAndAMissingPathStaysUnbound)
{
    // Slots are handed out in the order of adding, so these four are 0 to 3 and index straight
    // into the bound array after binding.
    const std::uint32_t position = CurveBinder::AddKey(map, Key("arm", 4, "m_LocalPosition"));
    const std::uint32_t rotation = CurveBinder::AddKey(map, Key("arm/hand", 4, "m_LocalRotation"));
    const std::uint32_t missing = CurveBinder::AddKey(map, Key("arm/finger", 4, "m_LocalPosition"));
    const std::uint32_t field = CurveBinder::AddKey(map, Key("arm/hand", 4, "m_LocalScale.y"));
    GetCurveBinder()->BindKeyMap(map, *hero->GetTransform(), bound, roots, mask);

    // A key that finds no target still takes its entry, which keeps slot numbers and array
    // positions in step until the array is compacted.
    ASSERT_EQ(bound.size(), 4u);
    EXPECT_EQ(bound[position].Kind(), kBindLocalPosition);
    EXPECT_EQ(bound[position].targetObject, arm->GetTransform());
    EXPECT_EQ(bound[position].targetInstanceID, arm->GetTransform()->GetInstanceID());
    EXPECT_EQ(bound[rotation].Kind(), kBindLocalRotation);
    EXPECT_EQ(bound[missing].Kind(), kUnbound);
    // A component of a channel is a plain float field found through the type tree.
    EXPECT_EQ(bound[field].Kind(), kBindFloat);
    // The target pointer is untyped; reading it as a float is valid because the kind was checked
    // to be kBindFloat.
    EXPECT_EQ(*static_cast<float*>(bound[field].targetPointer), hand->GetTransform()->GetLocalScale().y);
    // The hand is driven too, but it lies below the arm, so the arm alone is listed.
    EXPECT_EQ(roots, std::vector<Transform*>{arm->GetTransform()});
    // Position comes from the arm's curve, rotation from the hand's, and scale from the single
    // component m_LocalScale.y, so a plain float field of a transform counts towards the mask as
    // well.
    EXPECT_EQ(mask, TransformChangeMask::PositionChanged | TransformChangeMask::RotationChanged | TransformChangeMask::ScaleChanged);

    // Dropping the unbound slot 2 leaves three entries, so the scale curve's old slot 3 would be
    // out of range. Both containers are passed because the map's slots have to be renumbered
    // together with the array.
    CurveBinder::CompactBoundProperties(map, bound);
    ASSERT_EQ(bound.size(), 3u);
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map.find(Key("arm/finger", 4, "m_LocalPosition")), map.end());
    for (const auto& [key, slot] : map)
    {
        // Stops the test before a slot that was not renumbered could index past the end of the
        // array.
        ASSERT_LT(slot, bound.size());
        EXPECT_NE(bound[slot].Kind(), kUnbound) << key.path;
    }
    // The slot is looked up again through the map, as the local variable field still holds the
    // number from before compaction.
    EXPECT_EQ(bound[map.find(Key("arm/hand", 4, "m_LocalScale.y"))->second].Kind(), kBindFloat);
}

TEST_F(CurveBinding, AttributesBindByTheirTextAndBooleanTargetsTurnOnAboveOneThousandth)
{
    struct Case
    {
        int classID;
        const char* attribute;
        BindKind kind; // kUnbound: the curve fails
        int component;
        int materialIndex;
        float written;  // for the game object's activity
        bool active;
    };
    // Component letters r and x both mean 0. The suffix ".xyz" binds as component 0 while ".rgb"
    // fails. Scale precedes offset, so scale.y is 1 and offset.x is 2. A material index needs the
    // dot after its bracket: "[2]._Glossiness" binds, "[2]_Glossiness" does not. Activity compares
    // the magnitude strictly, so 0.001 is off and -0.0011 is on.
    const Case cases[] = {
        {21, "_Color.r", kBindMaterialVectorComponent, 0, 0, 0, false},
        {21, "_Color.rgb", kUnbound, 0, 0, 0, false},
        {21, "_Color.x", kBindMaterialVectorComponent, 0, 0, 0, false},
        {21, "_Color.xyz", kBindMaterialVectorComponent, 0, 0, 0, false},
        {21, "_Color.a", kBindMaterialVectorComponent, 3, 0, 0, false},
        {21, "_Color.q", kUnbound, 0, 0, 0, false},
        {21, "_MainTex.scale.y", kBindMaterialScaleOffsetComponent, 1, 0, 0, false},
        {21, "_MainTex.offset.x", kBindMaterialScaleOffsetComponent, 2, 0, 0, false},
        {21, "_Glossiness", kBindMaterialFloat, 0, 0, 0, false},
        {21, "[2]._Glossiness", kBindMaterialFloat, 0, 2, 0, false},
        {21, "[1]._Color.g", kBindMaterialVectorComponent, 1, 1, 0, false},
        {21, "[2]_Glossiness", kUnbound, 0, 0, 0, false},
        {1, "m_IsActive", kBindGameObjectActive, 0, 0, 0.001f, false},
        {1, "m_IsActive", kBindGameObjectActive, 0, 0, 0.0011f, true},
        {1, "m_IsActive", kBindGameObjectActive, 0, 0, -0.0011f, true},
        {1, "m_IsActive", kBindGameObjectActive, 0, 0, -0.001f, false},
        {4, "m_LocalPosition", kBindLocalPosition, 0, 0, 0, false},
        {4, "m_LocalPosition.x", kBindFloat, 0, 0, 0, false},
        {4, "m_Father", kUnbound, 0, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        void* pointer = nullptr;
        std::uint32_t word = 0;
        // Class 21 attributes are resolved against a transform here: the class ID and the text
        // decide the binding, so no material has to exist for these cases.
        Object& target = c.classID == 1 ? static_cast<Object&>(*hand) : static_cast<Object&>(*hand->GetTransform());
        const bool bound = GetCurveBinder()->ResolveTarget(c.classID, target, c.attribute, pointer, word);
        SCOPED_TRACE(c.attribute);
        ASSERT_EQ(bound, c.kind != kUnbound);
        // Built even when resolving failed, because the word must then still decode to kUnbound.
        BoundProperty property{target.GetInstanceID(), pointer, word, 0, &target};
        EXPECT_EQ(property.Kind(), c.kind);
        if (c.classID == 21 && bound)
        {
            EXPECT_EQ(property.VectorComponent(), c.component);
            EXPECT_EQ(property.MaterialIndex(), c.materialIndex);
            // Cuts the four characters of a prefix such as "[2].", which fits one-digit indices.
            // The name then ends at the first dot, so "[1]._Color.g" becomes "_Color"; without a
            // dot, find returns npos and substr keeps the whole name.
            const std::string name = std::string(c.attribute).substr(c.materialIndex != 0 ? 4 : 0);
            // The packed word has room for the low 24 bits of the name index, so the expected
            // index is masked the same way.
            EXPECT_EQ(property.PropertyNameIndex(),
                      FastPropertyName(name.substr(0, name.find('.')).c_str()).index & 0xFFFFFF);
        }
        if (c.classID == 1)
        {
            // Starts from the opposite state, so the check passes only if the write really changed
            // the activity.
            hand->SetActive(!c.active);
            EXPECT_TRUE(CurveBinder::WriteFloat(property, c.written));
            EXPECT_EQ(hand->IsSelfActive(), c.active) << c.written;
        }
    }
}
