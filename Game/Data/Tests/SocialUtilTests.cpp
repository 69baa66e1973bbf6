// The social utilities: integer arrays in the preferences, picture paths
// and the friend pick.
#include "Game/Data/Util.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"
#include "ScriptAPI/Core/PlayerPrefs.h"
#include "Sdk/Scripts/Json.h"

namespace
{
using BrenvikSocialServices::Util;
using System::String;

class SocialUtilTest : public KitPlayerTest
{
protected:
    static System::ArrayOf<int32_t> Ints(std::initializer_list<int32_t> values)
    {
        auto array = System::ArrayOf<int32_t>::New(values.size());
        size_t i = 0;
        for (int32_t v : values)
            array[i++] = v;
        return array;
    }
};
} // namespace

TEST_F(SocialUtilTest, IntegerArraysAreKeptAsBarSeparatedText)
{
    const Ref<String> key = String::New("arr");
    EXPECT_TRUE(Util::SetIntArray(key, Ints({4, 0, 12})));
    // Bars stand only between the numbers: three numbers give two bars, and the single 7 further
    // down gives none.
    EXPECT_EQ(DivivUvozev::PlayerPrefs::GetString(key)->ToUTF8(), "4|0|12");
    System::ArrayOf<int32_t> back = Util::GetIntArray(key);
    ASSERT_EQ(back.Length(), 3u);
    EXPECT_EQ(back[2], 12);
    EXPECT_TRUE(Util::SetIntArray(key, Ints({7})));
    EXPECT_EQ(DivivUvozev::PlayerPrefs::GetString(key)->ToUTF8(), "7");
    EXPECT_TRUE(Util::SetIntArray(key, Ints({-3, 2})));
    EXPECT_EQ(Util::GetIntArray(key)[0], -3);

    const Ref<String> other = String::New("none");
    // An empty array is refused with false and the key is not written.
    EXPECT_FALSE(Util::SetIntArray(other, Ints({})));
    EXPECT_FALSE(DivivUvozev::PlayerPrefs::HasKey(other));
    // A missing key reads as an array of length zero, not as null.
    EXPECT_EQ(Util::GetIntArray(other).Length(), 0u);
    // The first piece is a number and the second is not; one bad piece fails the whole read
    // instead of being skipped.
    DivivUvozev::PlayerPrefs::SetString(other, String::New("1|x"));
    EXPECT_TRUE(Raised([&] { Util::GetIntArray(other); }).starts_with("System.FormatException"));
}

TEST_F(SocialUtilTest, PicturePathsCarryOnlyWhatIsGiven)
{
    // Each given part brings its own "&", so the first one directly follows the "?", as in
    // "?&width=50". With no part given the "?" is left out too. A null type is left out, while an
    // empty one still gives "&type=".
    struct Case
    {
        std::optional<int32_t> width, height;
        const char* type;
        const char* path;
    } cases[] = {
        {std::nullopt, std::nullopt, nullptr, "/42/picture"},
        {50, std::nullopt, nullptr, "/42/picture?&width=50"},
        {50, 60, "small", "/42/picture?&width=50&height=60&type=small"},
        {std::nullopt, std::nullopt, "", "/42/picture?&type="},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Util::GetPictureURL(String::New("42"), c.width, c.height, c.type ? String::New(c.type) : nullptr)->ToUTF8(),
                  c.path);
}

TEST_F(SocialUtilTest, ARandomFriendIsNeverTheLastOfSeveralAndCopiesTwoTexts)
{
    Ref<Util::Values> two = Util::DeserializeJSONFriends(
        String::New(R"({"friends":{"data":[{"id":"1","first_name":"Ann","x":3},{"id":"2","first_name":"Bo"}]}})"));
    // The pick is random, so it is repeated; with two friends the first, id 1, must come back all
    // twenty times.
    for (int i = 0; i < 20; ++i)
    {
        Ref<Util::Profile> picked = Util::RandomFriend(two);
        EXPECT_EQ((*picked)[String::New("id")]->ToUTF8(), "1");
        // The source entry has three members; the number x is not copied, only the texts id and
        // first_name.
        EXPECT_EQ(picked->Count(), 2);
    }
    // In a list of one the only friend is also the last, and is still picked.
    Ref<Util::Values> one = Util::DeserializeJSONFriends(String::New(R"({"friends":{"data":[{"id":"9","first_name":"Cy"}]}})"));
    EXPECT_EQ((*Util::RandomFriend(one))[String::New("first_name")]->ToUTF8(), "Cy");
    EXPECT_TRUE(Raised([] { Util::RandomFriend(MakeRef<Util::Values>()); }).starts_with("System.ArgumentException"));
}
