// The goals page: which level indices carry a mode's badge, and, in the
// real player loop, the first-to-finish goal on a level that introduces a
// mode: the badge, the cross and circle, the shifted and blinking picture,
// and both goals written on their plates.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Game/Classroom/GameController.h"
#include "Game/Kit/KitText.h"
#include "Game/Screens/ObjectivePopup.h"
#include "Game/Screens/Testing/LevelPopupsPlayerLoop.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/TextMesh.h"

namespace
{
using DivivUvozev::GameObject;

TEST(ObjectiveBadges, OnlyTheLevelsThatIntroduceAModeCarryItsBadge)
{
    using Badge = Ref<DivivUvozev::Sprite> ObjectivePopup::*;
    // The badges are compared as pointers to members, so no popup has to be made; nullptr stands
    // for no badge. Around the four levels with a badge, neighbours such as 3, 5, 14 and 34 catch
    // an index that is off by one, and -1 and 104 try values beyond the ends.
    const std::pair<int, Badge> cases[] = {
        {4, &ObjectivePopup::angerMarkerSprite}, {13, &ObjectivePopup::firstMarkerSprite},
        {24, &ObjectivePopup::chairMarkerSprite}, {33, &ObjectivePopup::angelMarkerSprite},
        {0, nullptr}, {3, nullptr}, {5, nullptr}, {14, nullptr}, {34, nullptr}, {-1, nullptr}, {104, nullptr}};
    for (const auto& [level, badge] : cases)
        EXPECT_EQ(ObjectivePopup::MarkerOf(level), badge) << "level index " << level;
}

// Five levels of one geek; the fifth (index 4, which introduces a mode) is
// played in the first-to-finish mode.
std::string FiveLevelsTheLastFirstToFinish()
{
    // Two strings grow side by side: the list of names, which gives the levels their order, and
    // one dictionary per level under the same name. The array opened here is closed only in the
    // return statement, after the last name.
    std::string levels = "<key>levelNames</key><array>";
    std::string bodies;
    for (int i = 1; i <= 5; ++i)
    {
        // Names count from 1 while level indices count from 0, so level5 is index 4. It is the
        // only one that gets a GameMode entry.
        const std::string name = "level" + std::to_string(i);
        levels += "<string>" + name + "</string>";
        bodies += "<key>" + name + "</key><dict>\n"
                  "  <key>levelClassType</key><string>Kit</string>\n"
                  "  <key>levelTimer</key><real>100</real>\n"
                  "  <key>Teacher</key><dict><key>teacherName</key><string>Reader</string></dict>\n" +
                  std::string(i == 5 ? "  <key>GameMode</key><dict><key>mode</key><string>First</string></dict>\n" : "") +
                  "  <key>Mates</key><dict><key>geek</key><dict><key>chunks</key><integer>20</integer></dict></dict>\n"
                  "  <key>Tables</key><dict>\n"
                  "    <key>2</key><dict><key>mateType</key><string>player</string></dict>\n"
                  "    <key>5</key><dict><key>mateType</key><string>geek</string></dict>\n"
                  "  </dict></dict>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n" + levels + "</array>\n" +
           bodies + "</dict></plist>\n";
}

// Gives distinct words for a missing object and for a renderer without a sprite, so a failed
// comparison tells which it was. An object that does exist must carry a SpriteRenderer.
std::string SpriteNameOf(const Ref<GameObject>& holder)
{
    if (!holder.Get())
        return "no object";
    Ref<DivivUvozev::Sprite> sprite = holder->GetComponent<DivivUvozev::SpriteRenderer>()->sprite();
    return sprite.Get() ? KitText::Of(sprite->name()) : "none";
}

// The same for a written text: the object, if there is one, must carry a TextMesh.
std::string TextOf(const Ref<GameObject>& holder)
{
    if (!holder.Get())
        return "no object";
    return KitText::Of(holder->GetComponent<DivivUvozev::TextMesh>()->text());
}

class ObjectivePageModesPlayerLoop : public LevelPopupsPlayerLoop
{
protected:
    std::map<std::string, std::string> ExtraContent() const override
    {
        // The key is the path within the content; the levels written above are what the stored
        // level index then refers to.
        return {{"StreamingAssets/Info.plist", FiveLevelsTheLastFirstToFinish()}};
    }
};

TEST_F(ObjectivePageModesPlayerLoop, AModesFirstLevelShowsItsBadgeAndTheFirstToFinishGoalBlinksFourTimesASecond)
{
    // Everything the checks need is copied out as plain values during the run, because the scene's
    // objects are not there to be asked once Run has returned.
    struct Seen
    {
        std::string picture, caption, badge, gradeGoal, modeGoal;
        bool cross = false, circle = false;
        float pictureY = 0, gradeGoalY = 0;
        std::vector<std::pair<float, bool>> shown;  // (time, picture shown) while the page is up
    } seen;
    // Has to be set before Run, which opens the level. Index 4 is both a level with a badge and
    // the one level in the first-to-finish mode.
    m_StoredLevel = 4;
    Run(120, "", [&](int frame, GameController&) {
        Ref<GameObject> picture = Named("ModePicture");
        // The fixed parts of the page are read once, at a frame when it is up and untouched.
        if (frame == 30)
        {
            seen.picture = SpriteNameOf(picture);
            seen.caption = SpriteNameOf(Named("ModeCaption"));
            seen.badge = SpriteNameOf(Named("Marker"));
            seen.gradeGoal = TextOf(Named("GradeGoal"));
            seen.modeGoal = TextOf(Named("ModeGoal"));
            seen.cross = Named("X").Get() != nullptr;
            seen.circle = Named("Circle").Get() != nullptr;
            seen.pictureY = picture->transform()->localPosition().y;
            seen.gradeGoalY = Named("FirstObjective")->transform()->localPosition().y;
        }
        // Sampled every frame from here on. A missing picture adds no sample, so the page going
        // away is not mistaken for the picture being switched off.
        if (frame >= 30 && picture.Get())
            seen.shown.emplace_back(DivivUvozev::Time::time(),
                                    picture->GetComponent<DivivUvozev::SpriteRenderer>()->enabled());
    });
    // After a failed run the values would only be the defaults, so the test stops here with the
    // console output.
    ASSERT_EQ(m_Status, 0) << m_Out;

    EXPECT_EQ(seen.picture, "ModeFirst") << m_Out;
    EXPECT_EQ(seen.caption, "ModeFirstText");
    EXPECT_EQ(seen.badge, "MarkerAnger") << "level index 4 introduces the anger mode";
    // The goals are written out; the long one breaks in two to fit its plate.
    EXPECT_TRUE(seen.gradeGoal == "Get at least a C" || seen.gradeGoal == "Get at least a B") << seen.gradeGoal;
    EXPECT_EQ(seen.modeGoal, "Finish before any\nstudent leaves");
    EXPECT_TRUE(seen.cross);
    EXPECT_TRUE(seen.circle);
    // The picture's place when it shares the page with the grade goal.
    EXPECT_FLOAT_EQ(seen.pictureY, -19.0f);
    EXPECT_FLOAT_EQ(seen.gradeGoalY, 40.0f) << "two goals: no centring (the prefab places it at 40)";

    // The picture turns on and off every quarter second.
    std::vector<float> toggles;
    // A toggle is the time of the first sample that differs from the one before: shown at one
    // frame and hidden at the next gives the later frame's time. Starting at 1 also makes an empty
    // list pass through without a read.
    for (size_t i = 1; i < seen.shown.size(); ++i)
        if (seen.shown[i].second != seen.shown[i - 1].second)
            toggles.push_back(seen.shown[i].first);
    // Without a minimum, a picture that never blinked would leave the loop below with nothing to
    // check, and the test would pass.
    ASSERT_GE(toggles.size(), 4u);
    // Only the gaps between toggles are compared, since sampling starts at some point within a
    // blink. A change is seen at the next frame rather than at its exact moment, hence the
    // tolerance. On for 0.25 s and off for 0.25 s makes a full blink of half a second.
    for (size_t i = 1; i < toggles.size(); ++i)
        EXPECT_NEAR(toggles[i] - toggles[i - 1], 0.25f, 0.02f);
}
} // namespace
