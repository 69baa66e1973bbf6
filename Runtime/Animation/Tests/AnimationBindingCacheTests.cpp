// Binding curves on one transform's game object: script fields through
// per-class tables, native fields through the class's type tree, the game
// object's active state, custom handlers, and every curve that must stay
// unbound.
#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/Testing/BindingClips.h"
#include "Runtime/Animation/Testing/BindingScripts.h"
#include "Runtime/Base/CRC32.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ScriptingWrappers.h"

using namespace animation_testing;

namespace
{
// Describes a curve on a field of the behaviour's script class. The field is known only by the
// CRC32 of its name and the class by the script object, not by the behaviour. The path does not
// pick the object here; the transform given to the bind call does.
GenericBinding ScriptBinding(MonoBehaviour& behaviour, const char* attribute, bool objectCurve = false)
{
    GenericBinding binding;
    binding.path = 1;
    binding.attribute = ComputeCRC32(attribute);
    binding.classID = 114;
    binding.script = PPtr<Object>(behaviour.GetScript().GetInstanceID());
    binding.isPPtrCurve = objectCurve ? 1 : 0;
    return binding;
}

class BindingCache : public BindingTest
{
protected:
    void SetUp() override
    {
        BindingTest::SetUp();
        hero = MakeGameObject("hero");
        mover = Add<Mover>(hero);
    }

    // Binds on hero whatever the binding's path says, so a test for another game object has to
    // call the cache itself. The result is the class id of the value kind, or
    // kUnboundValueClassID.
    int BindFloat(const GenericBinding& binding, BoundGenericProperty& bound)
    {
        return GetAnimationBindingCache().BindFloatCurve(binding, *hero->GetTransform(), bound);
    }
    int BindReference(const GenericBinding& binding, BoundGenericProperty& bound)
    {
        return GetAnimationBindingCache().BindReferenceCurve(binding, *hero->GetTransform(), bound);
    }
    Mover& Script() { return *static_cast<Mover*>(static_cast<System::Object*>(mover->GetInstance())); }

    Ruvov::GameObject* hero = nullptr;
    MonoBehaviour* mover = nullptr;
};
} // namespace

// Writes report whether the stored value changed: 4.0 over 1.5 gives true, the same 4.0 again
// false. For the bool field the float's size decides, not its sign: 0.0005 counts as false, which
// flying already is, while -0.5 counts as true and reads back as 1.0.
TEST_F(BindingCache, ScriptFloatAndBoolFieldsBindAndWriteThroughTheirKinds)
{
    BoundGenericProperty speed, flying;
    EXPECT_EQ(BindFloat(ScriptBinding(*mover, "speed"), speed), kBoundFloatValueClassID);
    EXPECT_EQ(speed.customType, kBindFloatField);
    EXPECT_EQ(speed.targetObject, mover);
    EXPECT_EQ(ReadBoundFloat(speed), 1.5f);
    EXPECT_TRUE(WriteBoundFloat(speed, 4.0f));
    EXPECT_FALSE(WriteBoundFloat(speed, 4.0f));
    EXPECT_EQ(Script().speed, 4.0f);

    EXPECT_EQ(BindFloat(ScriptBinding(*mover, "flying"), flying), kBoundBoolValueClassID);
    EXPECT_EQ(flying.customType, kBindBoolField);
    EXPECT_FALSE(WriteBoundFloat(flying, 0.0005f));
    EXPECT_FALSE(Script().flying);
    EXPECT_TRUE(WriteBoundFloat(flying, -0.5f));
    EXPECT_TRUE(Script().flying);
    EXPECT_EQ(ReadBoundFloat(flying), 1.0f);
}

// Two Mover behaviours on different objects keep the table count at 1, and the first Flyer raises
// it to 2. The opening count of 1 relies on no table being left from an earlier test. Flyer sits
// on hero beside mover, so the target check also shows that the binding's script picks the
// behaviour.
TEST_F(BindingCache, BehavioursOfOneScriptClassShareATable)
{
    MonoBehaviour* second = Add<Mover>(MakeGameObject("other"));
    MonoBehaviour* flyer = Add<Flyer>(hero);
    BoundGenericProperty bound;
    BindFloat(ScriptBinding(*mover, "speed"), bound);
    EXPECT_EQ(GetAnimationBindingCache().GetScriptTableCount(), 1u);
    GetAnimationBindingCache().BindFloatCurve(ScriptBinding(*second, "speed"),
                                              *second->GetGameObjectPtr()->GetTransform(), bound);
    EXPECT_EQ(GetAnimationBindingCache().GetScriptTableCount(), 1u);
    EXPECT_EQ(BindFloat(ScriptBinding(*flyer, "speed"), bound), kBoundFloatValueClassID);
    EXPECT_EQ(bound.targetObject, flyer);
    EXPECT_EQ(GetAnimationBindingCache().GetScriptTableCount(), 2u);
    ClearAnimationBindingScriptTables();
    EXPECT_EQ(GetAnimationBindingCache().GetScriptTableCount(), 0u);
}

// For a reference field the bind result is the class the field accepts. Writes take instance ids
// and, as with floats, return true only on a change: the second write of goal gives false, and
// clearing the filled field gives true.
TEST_F(BindingCache, AScriptReferenceFieldStoresTheWrapperOfTheObjectOfItsClass)
{
    Ruvov::GameObject* goal = MakeGameObject("goal");
    BoundGenericProperty target;
    EXPECT_EQ(BindReference(ScriptBinding(*mover, "target", true), target), Ruvov::GameObject::kClassID);
    EXPECT_EQ(target.customType, kBindScriptReference);
    EXPECT_TRUE(WriteBoundReference(target, goal->GetInstanceID()));
    EXPECT_FALSE(WriteBoundReference(target, goal->GetInstanceID()));
    EXPECT_EQ(ReadBoundReference(target), goal->GetInstanceID());
    EXPECT_EQ(ScriptingWrapperGetInstanceID(Script().target.Get()), goal->GetInstanceID());
    // A transform is no game object: the field is cleared, not filled with it.
    EXPECT_TRUE(WriteBoundReference(target, goal->GetTransform()->GetInstanceID()));
    EXPECT_EQ(Script().target.Get(), nullptr);
    EXPECT_EQ(ReadBoundReference(target), 0);
}

TEST_F(BindingCache, CurvesThatDoNotFitStayUnbound)
{
    GenericBinding notAScript = ScriptBinding(*mover, "speed");
    notAScript.script = PPtr<Object>(hero->GetInstanceID());
    GenericBinding farClass;
    farClass.path = 1;
    farClass.classID = 236;
    farClass.attribute = ComputeCRC32("m_Enabled");
    GenericBinding muscle;
    muscle.classID = 95;
    muscle.customType = 8;
    // Path 0 is the animator's own object. The same class and attribute under path 7 do bind in
    // the active-state test below, so the path alone makes this case fail.
    GenericBinding ownActive = FieldBindingOf(0, 1, "m_IsActive");
    GenericBinding otherField = FieldBindingOf(1, 1, "m_Layer");
    struct Case
    {
        const char* name;
        GenericBinding binding;
        bool objectCurve;
    };
    const Case cases[] = {
        {"float curve on a reference field", ScriptBinding(*mover, "target"), false},
        {"reference curve on a float field", ScriptBinding(*mover, "speed", true), true},
        {"field referencing another behaviour", ScriptBinding(*mover, "buddy", true), true},
        {"no such field", ScriptBinding(*mover, "nothing"), false},
        {"script that is no MonoScript", notAScript, false},
        {"class past the table", farClass, false},
        {"custom type without handler", muscle, false},
        {"the animator's own game object", ownActive, false},
        {"a game object field other than the active state", otherField, false},
        {"reference curve on a plain component", FieldBindingOf(1, 4, "m_LocalPosition.x"), true},
    };
    for (const Case& c : cases)
    {
        GenericBinding binding = c.binding;
        // Keeps the flag in step with the bind call made, whatever the builders set, so that a
        // case fails for its named reason and not for a mismatch between the two.
        binding.isPPtrCurve = c.objectCurve ? 1 : 0;
        BoundGenericProperty bound;
        const int result = c.objectCurve ? BindReference(binding, bound) : BindFloat(binding, bound);
        EXPECT_EQ(result, kUnboundValueClassID) << c.name;
        EXPECT_EQ(bound.customType, kBindUnbound) << c.name;
        EXPECT_FALSE(WriteBoundFloat(bound, 3.0f)) << c.name;
    }
    // The 3.0 written above differs from the initial 1.5, so a write that slipped through an
    // unbound property to speed would show here.
    EXPECT_EQ(Script().speed, 1.5f);
    EXPECT_TRUE(hero->IsSelfActive());
}

TEST_F(BindingCache, NativeFieldsBindThroughTheClassTypeTree)
{
    BoundGenericProperty x;
    EXPECT_EQ(BindFloat(FieldBindingOf(1, 4, "m_LocalPosition.x"), x), kBoundFloatValueClassID);
    EXPECT_EQ(x.targetObject, hero->GetTransform());
    EXPECT_TRUE(WriteBoundFloat(x, 2.5f));
    EXPECT_EQ(hero->GetTransform()->GetLocalPosition().x, 2.5f);
}

TEST_F(BindingCache, AChildsActiveStateIsSwitchedAtTheThreshold)
{
    BoundGenericProperty active;
    EXPECT_EQ(BindFloat(FieldBindingOf(7, 1, "m_IsActive"), active), kBoundBoolValueClassID);
    EXPECT_EQ(active.customType, kBindGameObjectIsActive);
    EXPECT_EQ(active.targetObject, hero);
    // Hero starts active and 0.0009 is below the threshold, so this write switches it off. The
    // result is false all the same, so for this kind it cannot be read as "nothing changed" the
    // way it can for fields.
    EXPECT_FALSE(WriteBoundFloat(active, 0.0009f));
    EXPECT_FALSE(hero->IsSelfActive());
    EXPECT_EQ(ReadBoundFloat(active), 0.0f);
    WriteBoundFloat(active, 1.0f);
    EXPECT_TRUE(hero->IsSelfActive());
}

// The custom type is carried into the bound property, and reads and writes then work on mover's
// enabled state: writing 0 disables it and reads back as 0.
TEST_F(BindingCache, TheScriptEnableHandlerIsTheCachesCustomTypeTwentyFour)
{
    GenericBinding enabled = ScriptBinding(*mover, "m_Enabled");
    enabled.customType = 24;
    BoundGenericProperty bound;
    EXPECT_NE(BindFloat(enabled, bound), kUnboundValueClassID);
    EXPECT_EQ(bound.customType, 24);
    EXPECT_EQ(bound.targetObject, mover);
    WriteBoundFloat(bound, 0.0f);
    EXPECT_FALSE(mover->GetEnabled());
    EXPECT_EQ(ReadBoundFloat(bound), 0.0f);
}
