// The old excuse counter: it always reads 0, so it never lets a level go
// on; what it stores never goes below 0; its text writes only on change.
#include <algorithm>
#include <string>

#include "Game/Kit/KitText.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Screens/ExcusesMng.h"
#include "ScriptAPI/Core/GameObject.h"

namespace
{
using System::String;

class ExcuseCounterTest : public KitPlayerTest
{
protected:
    // Reads the preference directly, because the counter's own getter gives 0 whatever is stored.
    // The default of -99 can't be mistaken for a stored count, which is never negative.
    static int32_t Stored() { return ZQUPlayerPrefsWrapperSc::GetValue(String::New("NumOfExcuses"), int32_t(-99)); }
};

TEST_F(ExcuseCounterTest, TheCountReadsZeroAndWhatIsStoredIsNeverBelowZero)
{
    Ref<ExcusesMng> excuses = ExcusesMng::Instance();
    const std::pair<int32_t, int32_t> cases[] = {{5, 5}, {-3, 0}, {0, 0}, {2147483647, 2147483647}};
    for (const auto& [set, stored] : cases)
    {
        excuses->set_NumOfExcuses(set);
        EXPECT_EQ(Stored(), stored) << set;
        EXPECT_EQ(excuses->get_NumOfExcuses(), 0) << set;
        EXPECT_FALSE(excuses->HasExcuses()) << set;
    }
    ClearLog();
    // The last case left 2147483647 stored, yet the result is 0 and not 2147483646: the new count
    // is worked out from the getter's 0, and the resulting -1 is raised to 0.
    excuses->UseExcuse();
    EXPECT_EQ(Stored(), 0) << "0 - 1 stored as 0";
    excuses->AddExcusesOnPurchase();
    EXPECT_EQ(Stored(), 0);
    const std::vector<std::string> logged = Messages();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "ExcusesMng.UseExcuse"), 1);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "ExcusesMng.AddExcusesOnPurchase: 0"), 1);
}

TEST_F(ExcuseCounterTest, TheCounterTextShowsZeroAndIsNotRewrittenWhileItStaysSo)
{
    Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::New(String::New("excuses"));
    Ref<DivivUvozev::TextMesh> text = holder->AddComponent<DivivUvozev::TextMesh>();
    // Starts from a text other than "0", so that the counter's first write can be seen.
    text->set_text(String::New("7"));
    holder->AddComponent<NoOfExcusesTxt>();
    StepFrames(2);
    EXPECT_EQ(KitText::Of(text->text()), "0");
    // The marker survives only if the component compares the count with the one it last wrote, not
    // with the text on show.
    text->set_text(String::New("marker"));
    StepFrames(3);
    EXPECT_EQ(KitText::Of(text->text()), "marker") << "no write while the count is unchanged";
}
} // namespace
