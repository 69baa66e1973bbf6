// The gradient key value types: their layout as the runtime registers it,
// their constructors, and script fields of those types surviving a copy.
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/ScriptBindings/Core/Tests/BindingsTestSupport.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/ValueTypes.h"

namespace BindingsTests
{
namespace
{
namespace S = DivivUvozev;
using S::GradientAlphaKey;
using S::GradientColorKey;

// Checks the gradient key structs from two sides: how the runtime's class data describes them, and
// whether their values survive when a script that holds them is instantiated. The script class
// below carries both keys as plain fields and one as an array, and the fixture registers it with
// the runtime before a test can add it to an object. ExpectFields compares a class's fields, in
// order, with a list of names, types and offsets.
class GradientKeeper : public S::MonoBehaviour
{
public:
    GradientColorKey colorKey;
    GradientAlphaKey alphaKey;
    System::ArrayOf<GradientColorKey> colorKeys;
};

class GradientKeyTest : public BindingsTest
{
protected:
    void SetUp() override
    {
        BindingsTest::SetUp();
        // SetUp runs before each test, but a static initialiser runs once per process, so the
        // image and class are registered a single time.
        static bool registered = [] {
            ScriptRuntime::ClassBuilder<GradientKeeper>(ScriptRuntime::CreateImage("GradientKeyTests.dll"))
                .Name("BindingsTests", "GradientKeeper")
                .Base<S::MonoBehaviour>()
                .Field("colorKey", &GradientKeeper::colorKey)
                .Field("alphaKey", &GradientKeeper::alphaKey)
                .Field("colorKeys", &GradientKeeper::colorKeys);
            return true;
        }();
        (void)registered;
    }
};

struct Expected
{
    const char* name;
    std::string_view typeName;
    // Measured from the first field, so the check holds wherever the runtime places that field
    // within an object.
    int32_t offsetFromFirst;
};

// A wrong field count ends this helper before the loop walks both lists in step; the calling test
// goes on. The first field is read before the loop, so the class needs at least one.
void ExpectFields(const ScriptRuntime::Class& klass, std::initializer_list<Expected> expected)
{
    ASSERT_EQ(klass.fields.size(), expected.size()) << klass.name;
    auto field = klass.fields.begin();
    const int32_t first = field->offset;
    for (const Expected& e : expected)
    {
        EXPECT_EQ(field->name, e.name) << klass.name;
        EXPECT_EQ(field->offset - first, e.offsetFromFirst) << klass.name << "." << e.name;
        EXPECT_EQ(field->type->klass->name, e.typeName) << klass.name << "." << e.name;
        ++field;
    }
}
} // namespace

TEST_F(GradientKeyTest, KeysHoldTheirValueThenTheirTimeInThatOrder)
{
    const ScriptRuntime::Class& colorClass = *ScriptRuntime::ClassOf<GradientColorKey>();
    EXPECT_TRUE(colorClass.valueType);
    EXPECT_EQ(colorClass.nameSpace, "DivivUvozev");
    // Color is four floats of 4 bytes, so time follows at 16 and the struct ends at 20.
    ExpectFields(colorClass, {{"color", "Color", 0}, {"time", "Single", 16}});
    ExpectFields(*ScriptRuntime::ClassOf<GradientAlphaKey>(), {{"alpha", "Single", 0}, {"time", "Single", 4}});
    EXPECT_EQ(sizeof(GradientColorKey), 20u);
    EXPECT_EQ(sizeof(GradientAlphaKey), 8u);

    const GradientColorKey colorKey(S::Color{0.25f, 0.5f, 0.75f, 1.0f}, 0.4f);
    EXPECT_EQ(colorKey.color.g, 0.5f);
    EXPECT_EQ(colorKey.color.a, 1.0f);
    EXPECT_EQ(colorKey.time, 0.4f);
    const GradientAlphaKey alphaKey(0.3f, 0.9f);
    EXPECT_EQ(alphaKey.alpha, 0.3f);
    EXPECT_EQ(alphaKey.time, 0.9f);
}

TEST_F(GradientKeyTest, ScriptFieldsOfKeyTypesSurviveACopy)
{
    Ref<S::GameObject> owner = NewGameObject("Ramp");
    Ref<GradientKeeper> keeper = AddScript<GradientKeeper>(owner);
    // The four channels differ from one another, so a copy that swapped or shifted them would
    // show.
    keeper->colorKey = GradientColorKey(S::Color{1, 0.5f, 0.25f, 0.75f}, 0.6f);
    keeper->alphaKey = GradientAlphaKey(0.2f, 0.8f);
    // An array of structs has to be copied element by element with its length, unlike the two
    // inline keys above.
    keeper->colorKeys = System::ArrayOf<GradientColorKey>::New(2);
    keeper->colorKeys[0] = GradientColorKey(S::Color{0, 0, 1, 1}, 0);
    keeper->colorKeys[1] = GradientColorKey(S::Color{1, 0, 0, 1}, 1);

    Ref<GradientKeeper> copy = S::CastTo<GradientKeeper>(S::Object::Instantiate(keeper));
    ASSERT_TRUE(copy.Get());
    // Without this check the comparisons below could pass by reading the original.
    ASSERT_NE(copy.Get(), keeper.Get());
    EXPECT_EQ(copy->colorKey.color.g, 0.5f);
    EXPECT_EQ(copy->colorKey.color.a, 0.75f);
    EXPECT_EQ(copy->colorKey.time, 0.6f);
    EXPECT_EQ(copy->alphaKey.alpha, 0.2f);
    EXPECT_EQ(copy->alphaKey.time, 0.8f);
    ASSERT_EQ(copy->colorKeys.Length(), 2u);
    EXPECT_EQ(copy->colorKeys[0].color.b, 1.0f);
    EXPECT_EQ(copy->colorKeys[1].color.r, 1.0f);
    EXPECT_EQ(copy->colorKeys[1].time, 1.0f);
}
} // namespace BindingsTests
