// A skin's enumeration walks its style cache: each built-in once under its
// cache name, custom styles replacing built-ins and earlier customs by name.
#include <algorithm>
#include <map>
#include <string>
#include <vector>
#include "Runtime/ScriptBindings/Core/Tests/BindingsTestSupport.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"

namespace BindingsTests
{
namespace
{
namespace S = DivivUvozev;
using S::GUISkin;
using S::GUIStyle;

// Builds skins with chosen custom style names and compares what their enumerators yield with the
// built-in fields and the custom array. NewSkin creates and records a skin, Walk collects one full
// enumeration, and Count looks for a particular style object in it. Styles are matched by address,
// because a custom style may share its name with the one it replaces. The fixture destroys the
// recorded skins before the base class tears down.
class GUISkinTest : public BindingsTest
{
protected:
    void TearDown() override
    {
        for (const Ref<GUISkin>& skin : m_Skins)
            S::Object::DestroyImmediate(skin);
        m_Skins.clear();
        BindingsTest::TearDown();
    }
    Ref<GUISkin> NewSkin(const std::vector<std::string>& customNames)
    {
        Ref<GUISkin> skin = S::ScriptableObject::CreateInstance<GUISkin>();
        // Recorded before the styles are set, so TearDown destroys the skin even if a later step
        // ends the test early.
        m_Skins.push_back(skin);
        auto customs = System::ArrayOf<Ref<GUIStyle>>::New(customNames.size());
        for (std::size_t i = 0; i < customNames.size(); ++i)
        {
            customs[i] = MakeRef<GUIStyle>();
            // Names are given before the array reaches the skin, since its cache goes by name.
            customs[i]->set_name(System::String::New(customNames[i]));
        }
        skin->set_customStyles(customs);
        return skin;
    }
    // Every style the enumeration yields, once per appearance.
    static std::vector<Ref<GUIStyle>> Walk(GUISkin& skin)
    {
        std::vector<Ref<GUIStyle>> seen;
        Ref<System::Collections::IEnumerator> walk = skin.GetEnumerator();
        // The enumerator starts in front of the first style, so MoveNext has to succeed before
        // get_Current is read.
        while (walk->MoveNext())
        {
            Ref<GUIStyle> style = walk->get_Current().As<GUIStyle>();
            // A failed check does not stop the walk: the null is still collected and the count
            // stays comparable.
            EXPECT_TRUE(style.Get());
            seen.push_back(style);
        }
        return seen;
    }
    std::vector<Ref<GUISkin>> m_Skins;
};

int Count(const std::vector<Ref<GUIStyle>>& seen, const GUIStyle* style)
{
    int n = 0;
    for (const Ref<GUIStyle>& s : seen)
        n += s.Get() == style;
    return n;
}

TEST_F(GUISkinTest, EnumerationYieldsEachCachedStyleOnce)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> customs;
        std::size_t styles;                  // how many the walk yields
        std::map<int, int> customForBuiltin; // built-in index -> custom index that replaced it
        std::vector<int> shadowedCustoms;    // customs a later one of the same name replaced
    };
    // The total is 20 built-ins plus one for each new name, ignoring case. "Panel" and "panel"
    // share one entry, giving 21; "box" and "BOX" both land on an existing one, giving 20.
    const Case cases[] = {
        {"built-ins only", {}, 20, {}, {}},
        {"one extra", {"Panel"}, 21, {}, {}},
        {"button in another case", {"Button"}, 20, {{1, 0}}, {}},
        {"scrollview shouted", {"SCROLLVIEW"}, 20, {{19, 0}}, {}},
        {"two of one name", {"Panel", "panel"}, 21, {}, {0}},
        {"two replacing box", {"box", "BOX"}, 20, {{0, 1}}, {0}},
    };
    for (const Case& c : cases)
    {
        Ref<GUISkin> skin = NewSkin(c.customs);
        const std::vector<Ref<GUIStyle>> seen = Walk(*skin);
        EXPECT_EQ(seen.size(), c.styles) << c.what;
        for (int i = 0; i < GUISkin::kBuiltinStyleCount; ++i)
        {
            // Reads the skin's own field, which keeps its built-in style and name even when a
            // custom style takes its place in the walk.
            GUIStyle* builtin = ((*skin).*GUISkin::kStyleFields[i]).Get();
            const auto replaced = c.customForBuiltin.find(i);
            EXPECT_EQ(Count(seen, builtin), replaced == c.customForBuiltin.end() ? 1 : 0) << c.what << " " << i;
            EXPECT_EQ(builtin->name()->ToUTF8(), S::GUISkinStyleCacheName(i)) << c.what;
        }
        for (std::size_t k = 0; k < c.customs.size(); ++k)
        {
            const bool shadowed = std::find(c.shadowedCustoms.begin(), c.shadowedCustoms.end(), int(k)) != c.shadowedCustoms.end();
            // A shadowed custom remains in the skin's array and is missing only from the walk.
            EXPECT_EQ(Count(seen, skin->customStyles()[k].Get()), shadowed ? 0 : 1) << c.what << " custom " << k;
        }
    }
}

TEST_F(GUISkinTest, AWalkKeepsTheStylesItBeganWithAcrossARebuild)
{
    Ref<GUISkin> skin = NewSkin({"Panel"});
    Ref<System::Collections::IEnumerator> walk = skin->GetEnumerator();
    // Replacing the customs with an empty array drops "Panel" while the first walk is still open.
    skin->set_customStyles(System::ArrayOf<Ref<GUIStyle>>::New(0));
    int yielded = 0;
    while (walk->MoveNext())
        ++yielded;
    // The open walk still yields 20 built-ins and "Panel"; only a walk begun afterwards sees 20.
    EXPECT_EQ(yielded, 21);
    // Asking again past the end keeps answering false and does not start over.
    EXPECT_FALSE(walk->MoveNext());
    EXPECT_EQ(Walk(*skin).size(), 20u);
}
} // namespace
} // namespace BindingsTests
