// Component queries by script type and by name: match rules, walk order,
// inactive game objects, list filling and bad input.
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/MonoCalls/ComponentQueries.h"
#include "Runtime/MonoCalls/Testing/MonoCallsTestSupport.h"
#include "Runtime/Scripting/ScriptingArrays.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingObjects.h"

using namespace MonoCallsTests;
using ScriptRuntime::ClassOf;
using ComponentList = System::Collections::Generic::List<Ref<DivivUvozev::Component>>;

namespace
{
bool RaisesArgumentException(const std::function<void()>& body, const std::string& message)
{
    try
    {
        body();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        return ScriptingClassGetName(ScriptingObjectGetClass(e.GetException().Get())) == std::string("ArgumentException") &&
               e.GetException().Get()->Message()->ToUTF8() == message;
    }
    return false;
}

class ComponentQueryTest : public MonoCallsTest
{
protected:
    // A (B (C), D), each with a Stepper.
    void SetUp() override
    {
        MonoCallsTest::SetUp();
        a = MakeGameObject("A");
        b = MakeGameObject("B");
        c = MakeGameObject("C");
        d = MakeGameObject("D");
        SetParent(*b, *a);
        SetParent(*c, *b);
        SetParent(*d, *a);
        for (Ruvov::GameObject* g : {a, b, c, d})
            steppers.push_back(Add<Stepper>(g)->GetInstance());
    }
    Ruvov::GameObject *a, *b, *c, *d;
    std::vector<ScriptingObjectPtr> steppers;
};
} // namespace

TEST_F(ComponentQueryTest, EngineClassesMatchDerivedClassesExceptCameraAndAnimation)
{
    Ruvov::GameObject* holder = MakeGameObject("holder");
    Ruvov::Component* subCamera = AddEngineComponent(*holder, kSubCameraClassID);
    EXPECT_EQ(GetComponentFromScriptingType(*holder, SystemTypeOf<DivivUvozev::Camera>()), nullptr);
    EXPECT_EQ(GetComponentFromScriptingType(*holder, SystemTypeOf<DivivUvozev::Behaviour>()), GetOrCreateScriptingWrapper(subCamera));
    Ruvov::Component* camera = AddEngineComponent(*b, 20);
    EXPECT_EQ(GetComponentFromScriptingType(*b, SystemTypeOf<DivivUvozev::Camera>()), GetOrCreateScriptingWrapper(camera));
    Ruvov::Component* box = AddEngineComponent(*c, 65);
    EXPECT_EQ(GetComponentFromScriptingType(*c, SystemTypeOf<DivivUvozev::Collider>()), GetOrCreateScriptingWrapper(box));
}

TEST_F(ComponentQueryTest, ScriptClassesMatchDerivedClassesAndInterfaces)
{
    MonoBehaviour* late = Add<LateStepper>(d);
    MonoBehaviour* marked = Add<MarkedBehaviour>(d);
    EXPECT_EQ(GetComponentFromScriptingType(*d, SystemTypeOf<LateStepper>()), late->GetInstance());
    EXPECT_EQ(GetComponentFromScriptingType(*d, SystemTypeOf<Stepper>()), steppers[3]);
    EXPECT_EQ(GetComponentFromScriptingType(*d, SystemTypeOf<IMarked>()), marked->GetInstance());
    EXPECT_EQ(GetComponentFromScriptingType(*a, SystemTypeOf<IMarked>()), nullptr);
}

namespace
{
MonoBehaviour* BehaviourOf(Ruvov::GameObject& gameObject, ScriptingObjectPtr instance)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (auto* behaviour = dynamic_cast<MonoBehaviour*>(gameObject.GetComponentAt(i)))
            if (behaviour->GetInstance() == instance)
                return behaviour;
    return nullptr;
}
} // namespace

// Answers are kept between look-ups: each change between two look-ups must
// show in the second.
TEST_F(ComponentQueryTest, EachChangeBetweenTwoLookUpsShows)
{
    Ruvov::Component* box = nullptr;
    MonoBehaviour* late = nullptr;
    struct Step
    {
        const char* change;
        std::function<void()> make;
        std::function<ScriptingObjectPtr()> collider, lateStepper, stepper;
    } steps[] = {
        {"none", [] {}, [] { return nullptr; }, [] { return nullptr; }, [&] { return steppers[1]; }},
        {"collider added", [&] { box = AddEngineComponent(*b, 65); },
         [&] { return GetOrCreateScriptingWrapper(box); }, [] { return nullptr; }, [&] { return steppers[1]; }},
        {"behaviour added", [&] { late = Add<LateStepper>(b); }, [&] { return GetOrCreateScriptingWrapper(box); },
         [&] { return late->GetInstance(); }, [&] { return steppers[1]; }},
        {"class changed", [&] { late->SetClass(ClassOf<MarkedBehaviour>()); },
         [&] { return GetOrCreateScriptingWrapper(box); }, [] { return nullptr; }, [&] { return steppers[1]; }},
        {"first behaviour destroyed", [&] { DestroyObjectHighLevel(BehaviourOf(*b, steppers[1])); },
         [&] { return GetOrCreateScriptingWrapper(box); }, [] { return nullptr; }, [] { return nullptr; }},
        {"collider destroyed", [&] { DestroyObjectHighLevel(box); }, [] { return nullptr; }, [] { return nullptr; },
         [] { return nullptr; }},
    };
    for (const Step& step : steps)
    {
        GetComponentFromScriptingType(*b, SystemTypeOf<DivivUvozev::Collider>());
        GetComponentFromScriptingType(*b, SystemTypeOf<LateStepper>());
        GetComponentFromScriptingType(*b, SystemTypeOf<Stepper>());
        step.make();
        for (int again = 0; again < 2; ++again)
        {
            EXPECT_EQ(GetComponentFromScriptingType(*b, SystemTypeOf<DivivUvozev::Collider>()), step.collider()) << step.change;
            EXPECT_EQ(GetComponentFromScriptingType(*b, SystemTypeOf<LateStepper>()), step.lateStepper()) << step.change;
            EXPECT_EQ(GetComponentFromScriptingType(*b, SystemTypeOf<Stepper>()), step.stepper()) << step.change;
        }
        // Another object is never answered from this one's look-ups.
        EXPECT_EQ(GetComponentFromScriptingType(*c, SystemTypeOf<Stepper>()), steppers[2]) << step.change;
    }
}

TEST_F(ComponentQueryTest, SingleSearchIgnoresActivationAndNullTypeRaises)
{
    a->SetActive(false);
    EXPECT_EQ(GetComponentFromScriptingType(*a, SystemTypeOf<Stepper>()), steppers[0]);
    EXPECT_TRUE(RaisesArgumentException([&] { GetComponentFromScriptingType(*a, nullptr); }, "Type cannot be null."));
    EXPECT_TRUE(RaisesArgumentException([&] { GetComponentsInternal(*a, nullptr, true, {}); }, "Type cannot be null."));
}

TEST_F(ComponentQueryTest, RecursiveSearchWalksDepthFirstAndParentsSearchWalksUp)
{
    ScriptingArrayRef down = GetComponentsInternal(*a, SystemTypeOf<Stepper>(), true, {.recursive = true});
    EXPECT_EQ(Elements(down.Get()), steppers);
    ScriptingArrayRef up = GetComponentsInternal(*c, SystemTypeOf<Stepper>(), true, {.recursive = true, .parents = true});
    EXPECT_EQ(Elements(up.Get()), (std::vector<ScriptingObjectPtr>{steppers[2], steppers[1], steppers[0]}));
    ScriptingArrayRef alone = GetComponentsInternal(*a, SystemTypeOf<Stepper>(), true, {});
    EXPECT_EQ(Elements(alone.Get()), (std::vector<ScriptingObjectPtr>{steppers[0]}));
}

TEST_F(ComponentQueryTest, InactiveSubtreeContributesOnlyWhenAsked)
{
    b->SetActive(false);
    ScriptingArrayRef active = GetComponentsInternal(*a, SystemTypeOf<Stepper>(), true, {.recursive = true});
    EXPECT_EQ(Elements(active.Get()), (std::vector<ScriptingObjectPtr>{steppers[0], steppers[3]}));
    ScriptingArrayRef all = GetComponentsInternal(*a, SystemTypeOf<Stepper>(), true, {.recursive = true, .includeInactive = true});
    EXPECT_EQ(Elements(all.Get()), steppers);
}

TEST_F(ComponentQueryTest, ArrayElementClassIsComponentUnlessTheSearchTypeIsAsked)
{
    ScriptingArrayRef plain = GetComponentsInternal(*a, SystemTypeOf<Stepper>(), false, {});
    ScriptingArrayRef typed = GetComponentsInternal(*a, SystemTypeOf<Stepper>(), true, {});
    EXPECT_EQ(ScriptingObjectGetClass(plain.Get()), ScriptingArrayClassGet(ClassOf<DivivUvozev::Component>(), 1));
    EXPECT_EQ(ScriptingObjectGetClass(typed.Get()), ScriptingArrayClassGet(ClassOf<Stepper>(), 1));
}

TEST_F(ComponentQueryTest, ListIsReusedWhenLongEnoughOtherwiseReplaced)
{
    Ref<ComponentList> list = MakeRef<ComponentList>();
    list->_items = System::ArrayOf<Ref<DivivUvozev::Component>>::New(8);
    for (int i = 0; i < 8; ++i)
        list->_items.begin()[i] = Ref<DivivUvozev::Component>(static_cast<DivivUvozev::Component*>(steppers[0]));
    list->_version = 5;
    System::Array* kept = list->_items.Get();
    GetComponentsForListInternal(*a, SystemTypeOf<Stepper>(), SystemTypeOf<DivivUvozev::Component>(), {.recursive = true}, list.Get());
    EXPECT_EQ(list->_items.Get(), kept);
    EXPECT_EQ(list->_size, 4);
    EXPECT_EQ(list->_version, 6);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(list->_items.begin()[i].Get(), i < 4 ? steppers[size_t(i)] : nullptr) << i;

    for (int i = 0; i < 8; ++i)
        Add<Stepper>(d);
    GetComponentsForListInternal(*a, SystemTypeOf<Stepper>(), SystemTypeOf<DivivUvozev::Component>(), {.recursive = true}, list.Get());
    EXPECT_NE(list->_items.Get(), kept);
    EXPECT_EQ(list->_items.Count(), 12);
    EXPECT_EQ(list->_size, 12);
    EXPECT_EQ(list->_version, 7);
}

TEST_F(ComponentQueryTest, NullResultListRaisesBeforeSearching)
{
    EXPECT_TRUE(RaisesArgumentException(
        [&] { GetComponentsForListInternal(*a, SystemTypeOf<Stepper>(), SystemTypeOf<Stepper>(), {}, nullptr); },
        "The results list cannot be null"));
}

TEST_F(ComponentQueryTest, ByNameFindsEngineClassesAndBehavioursByFullClassName)
{
    EXPECT_EQ(GetComponentByName(*a, "Transform"), GetOrCreateScriptingWrapper(a->GetTransform()));
    MonoBehaviour* marked = Add<MarkedBehaviour>(b);
    EXPECT_EQ(GetComponentByName(*b, "Game.Marks.MarkedBehaviour"), marked->GetInstance());
    EXPECT_EQ(GetComponentByName(*b, "MarkedBehaviour"), nullptr);
    EXPECT_EQ(GetComponentByName(*b, ""), nullptr);
    EXPECT_EQ(GetComponentByName(*b, "Camera"), nullptr);
}
