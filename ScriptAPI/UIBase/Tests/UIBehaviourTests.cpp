// The UI behaviour's activity test, destroyed test and overridable messages.
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UIBase/Tests/BaseTestClasses.h"

namespace UITesting
{
TEST_F(UITest, IsActiveNeedsTheComponentEnabledAndItsObjectActiveInTheHierarchy)
{
    Ref<DivivUvozev::GameObject> parent = NewGameObject("Parent");
    Ref<DivivUvozev::GameObject> child = NewGameObject("Child");
    SetParent(child, parent);
    Ref<HeardMessages> behaviour = child->AddComponent<HeardMessages>();
    EXPECT_TRUE(behaviour->IsActive());
    behaviour->set_enabled(false);
    EXPECT_FALSE(behaviour->IsActive());
    behaviour->set_enabled(true);
    parent->SetActive(false);
    // Switching off the parent leaves the component's own flag set, so here the answer comes from
    // the state of the hierarchy.
    EXPECT_TRUE(behaviour->enabled());
    EXPECT_FALSE(behaviour->IsActive());
}

TEST_F(UITest, IsDestroyedAnswersTrueOnceTheEngineObjectIsGone)
{
    Ref<HeardMessages> behaviour = NewGameObject("Host")->AddComponent<HeardMessages>();
    EXPECT_FALSE(behaviour->IsDestroyed());
    DivivUvozev::Object::DestroyImmediate(behaviour);
    // The script wrapper outlives its engine object. This tests the plain reference, which must
    // not be empty for the call below to be made on it.
    ASSERT_TRUE(behaviour.Get());
    EXPECT_TRUE(behaviour->IsDestroyed());
}

TEST_F(UITest, EngineMessagesReachTheOverrides)
{
    // The record is static and shared by all instances, so what other tests left in it is dropped
    // first.
    HeardMessages::heard.clear();
    Ref<DivivUvozev::GameObject> host = NewGameObject("Host");
    Ref<HeardMessages> behaviour = host->AddComponent<HeardMessages>();
    behaviour->set_enabled(false);
    // The component is already disabled, yet it still hears that its parent changed.
    host->transform()->SetParent(NewGameObject("Parent")->transform());
    EXPECT_EQ(HeardMessages::heard, "OnEnable;OnDisable;OnTransformParentChanged;");
}
} // namespace UITesting
