// Change-detecting assignment: equal values leave the field alone, NaN
// colours always change, references follow engine-object equality.
#include <limits>
#include "ScriptAPI/UIBase/Misc.h"
#include "ScriptAPI/UIBase/SetPropertyUtility.h"
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"

namespace UITesting
{
using DivivUvozev::Color;
using DivivUvozev::UI::SetPropertyUtility;

TEST_F(UITest, SetColorStoresOnlyARealChange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { Color current, next; bool changed; };
    // The second case differs in alpha alone. Negative zero equals zero, so the third is no
    // change, while NaN differs even from itself, so the fourth is one.
    const Case cases[] = {
        {{1, 0.5f, 0, 1}, {1, 0.5f, 0, 1}, false},
        {{1, 0.5f, 0, 1}, {1, 0.5f, 0, 0.99f}, true},
        {{0, 0, 0, 0}, {-0.0f, 0, 0, 0}, false},
        {{nan, 0, 0, 1}, {nan, 0, 0, 1}, true},
    };
    for (const Case& test : cases)
    {
        Color field = test.current;
        EXPECT_EQ(SetPropertyUtility::SetColor(field, test.next), test.changed);
        // Alpha is compared because it is a plain number in these cases; the NaN in the red
        // channel would never compare equal. In the second case it shows that 0.99 was stored.
        EXPECT_EQ(field.a, test.next.a);
    }
    Color field{1, 1, 1, 1};
    EXPECT_FALSE(SetPropertyUtility::SetColor(field, {1, 1, 1, 1}));
}

TEST_F(UITest, SetStructFollowsTheValuesEquality)
{
    float value = 1;
    EXPECT_FALSE(SetPropertyUtility::SetStruct(value, 1.0f));
    EXPECT_TRUE(SetPropertyUtility::SetStruct(value, 2.0f));
    EXPECT_EQ(value, 2.0f);
    // A float's Equals holds NaN equal to NaN.
    value = std::numeric_limits<float>::quiet_NaN();
    // A plain == would report a change here on each assignment; SetStruct tests for NaN on both
    // sides as well.
    EXPECT_FALSE(SetPropertyUtility::SetStruct(value, std::numeric_limits<float>::quiet_NaN()));
    bool flag = false;
    EXPECT_TRUE(SetPropertyUtility::SetStruct(flag, true));
    EXPECT_FALSE(SetPropertyUtility::SetStruct(flag, true));
}

TEST_F(UITest, SetClassComparesEngineObjectsByEngineEquality)
{
    Ref<DivivUvozev::GameObject> first = NewGameObject("First");
    Ref<DivivUvozev::GameObject> second = NewGameObject("Second");
    Ref<DivivUvozev::GameObject> field;
    // Both references are empty, which is settled before engine equality is asked, as there is no
    // current object to call Equals on.
    EXPECT_FALSE(SetPropertyUtility::SetClass(field, Ref<DivivUvozev::GameObject>()));
    EXPECT_TRUE(SetPropertyUtility::SetClass(field, first));
    EXPECT_FALSE(SetPropertyUtility::SetClass(field, first));
    EXPECT_TRUE(SetPropertyUtility::SetClass(field, second));
    EXPECT_EQ(field.Get(), second.Get());
    // Clearing a live object is a change, unlike clearing the destroyed one below.
    EXPECT_TRUE(SetPropertyUtility::SetClass(field, Ref<DivivUvozev::GameObject>()));
    EXPECT_EQ(field.Get(), nullptr);

    // A destroyed object held in the field equals none: setting none is no change.
    field = first;
    DivivUvozev::Object::DestroyImmediate(first);
    // The field still holds a wrapper, so the test for two empty references does not apply. Equals
    // is then called on the destroyed object and holds it equal to none.
    EXPECT_FALSE(SetPropertyUtility::SetClass(field, Ref<DivivUvozev::GameObject>()));
    // No change means nothing was stored: the field keeps the destroyed object's wrapper instead
    // of becoming empty.
    EXPECT_EQ(field.Get(), first.Get());
}

TEST_F(UITest, MiscDestroyTakesAGameObjectOutOfItsHierarchyAtOnce)
{
    Ref<DivivUvozev::GameObject> parent = NewGameObject("Parent");
    Ref<DivivUvozev::GameObject> child = NewGameObject("Child");
    SetParent(child, parent);
    // No frame is run before the count is read, so a destruction that was merely deferred would
    // still leave the child under its parent.
    DivivUvozev::UI::Misc::Destroy(child);
    EXPECT_EQ(parent->transform()->childCount(), 0);
    DivivUvozev::UI::Misc::Destroy(nullptr);
    DivivUvozev::UI::Misc::DestroyImmediate(nullptr);
    // Empty references are ignored without a message in the log.
    EXPECT_EQ(Console(), "");
}
} // namespace UITesting
