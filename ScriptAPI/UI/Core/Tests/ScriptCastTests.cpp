// "x as T" as the layout code uses it on transforms and components: an
// object of exactly class T is answered without walking its bases, and the
// answer is the same as the walk's for bases, subclasses, other classes and
// null; casting a temporary hands its count to the answer.
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Core/Image.h"
#include "ScriptAPI/UI/Core/Tests/CoreTestClasses.h"

namespace UITesting
{
namespace S = DivivUvozev;
using CastTest = UITest;

TEST_F(CastTest, AsAnswersTheObjectForItsClassAndItsBasesAndNullOtherwise)
{
    const Ref<S::Transform> rect = NewRectObject("Rect")->transform();
    const Ref<S::Transform> plain = NewGameObject("Plain")->transform();
    const Ref<S::Component> image = NewRectObject("Image")->AddComponent<S::UI::Image>();
    const Ref<S::Component> graphic = NewRectObject("Graphic")->AddComponent<TestGraphic>();
    struct Case { const char* name; System::Object* answer; System::Object* expected; };
    const Case cases[] = {
        {"rect transform as its own class", S::As<S::RectTransform>(rect).Get(), rect.Get()},
        {"plain transform as a rect transform", S::As<S::RectTransform>(plain).Get(), nullptr},
        {"rect transform as its base", S::As<S::Transform>(rect).Get(), rect.Get()},
        {"rect transform as a component", S::As<S::Component>(rect).Get(), rect.Get()},
        {"image as a graphic", S::As<S::UI::Graphic>(image).Get(), image.Get()},
        {"another graphic as an image", S::As<S::UI::Image>(graphic).Get(), nullptr},
        {"transform as an image", S::As<S::UI::Image>(rect).Get(), nullptr},
        {"null", S::As<S::RectTransform>(Ref<S::Transform>()).Get(), nullptr},
    };
    for (const Case& test : cases)
        EXPECT_EQ(test.answer, test.expected) << test.name;
}

TEST_F(CastTest, CastingATemporaryHandsItsCountToTheAnswer)
{
    const Ref<S::Transform> rect = NewRectObject("Rect")->transform();
    const int32_t count = rect->GetRefCount();
    {
        Ref<S::Transform> moved = rect;
        Ref<S::RectTransform> cast = S::As<S::RectTransform>(std::move(moved));
        EXPECT_EQ(cast.Get(), rect.Get());
        EXPECT_EQ(moved.Get(), nullptr);
        EXPECT_EQ(rect->GetRefCount(), count + 1);
    }
    EXPECT_EQ(rect->GetRefCount(), count);
    {
        // A failed cast leaves the temporary its reference.
        Ref<S::Transform> kept = rect;
        EXPECT_EQ(S::As<S::UI::Image>(std::move(kept)).Get(), nullptr);
        EXPECT_EQ(kept.Get(), rect.Get());
        EXPECT_EQ(rect->GetRefCount(), count + 1);
    }
    EXPECT_EQ(rect->GetRefCount(), count);
}
} // namespace UITesting
