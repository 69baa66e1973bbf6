// A yearbook photo in the player on the classroom bundle with the sample
// student pictures: coloured when unlocked, black and white with the lock
// and its level otherwise, and no picture for a name without one.
#include "Game/Classroom/Testing/ClassroomPlayerTest.h"
#include "Game/Classroom/YearbookPhoto.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Rendering/Sprite.h"

namespace
{
using DivivUvozev::GameObject;

class YearbookPhotoTest : public ClassroomPlayerTest
{
protected:
    void SetUp() override
    {
        ClassroomPlayerTest::SetUp();
        m_Lock = GameObject::New(System::String::New("Lock"));
        m_Badge = GameObject::New(System::String::New("Badge"));
        m_Text = GameObject::New(System::String::New("Text"))->AddComponent<DivivUvozev::TextMesh>();
        Ref<GameObject> holder = GameObject::New(System::String::New("Photo"));
        holder->AddComponent<DivivUvozev::SpriteRenderer>();
        holder->SetActive(false);  // its fields are set before it wakes, as the scene would
        m_Photo = holder->AddComponent<YearbookPhoto>();
        m_Photo->lockIcon = m_Lock;
        m_Photo->badge = m_Badge;
        m_Photo->lockedText = m_Text;
        m_Text->set_text(System::String::New("scene text"));
        holder->SetActive(true);
    }
    std::string SpriteName()
    {
        Ref<DivivUvozev::Sprite> shown = m_Photo->_sprRenderer->sprite();
        return shown != nullptr ? shown->name()->ToUTF8() : std::string();
    }

    Ref<GameObject> m_Lock;
    Ref<GameObject> m_Badge;
    Ref<DivivUvozev::TextMesh> m_Text;
    Ref<YearbookPhoto> m_Photo;
};

TEST_F(YearbookPhotoTest, UnlockedShowsTheColouredPictureLockedTheGreyOneWithItsLevel)
{
    EXPECT_EQ(m_Text->text()->ToUTF8(), "") << "emptied when it wakes";
    EXPECT_FALSE(m_Lock->activeSelf());
    EXPECT_FALSE(m_Badge->activeSelf());
    struct PhotoCase
    {
        bool unlocked;
        bool badge;
        const char* sprite;
        const char* text;
    };
    const PhotoCase cases[] = {{true, true, "YearBook_geek", ""}, {false, false, "YearBook_geek_bw", "Level 12"}};
    for (const PhotoCase& c : cases)
    {
        m_Photo->SetImageByNameAndState(System::String::New("geek"), c.unlocked, 12, c.badge);
        EXPECT_EQ(SpriteName(), c.sprite);
        EXPECT_EQ(m_Text->text()->ToUTF8(), c.text);
        EXPECT_EQ(m_Lock->activeSelf(), !c.unlocked);
        EXPECT_EQ(m_Badge->activeSelf(), c.badge);
    }
    m_Photo->type = YearbookPhoto::Type::TEACHER;  // no teacher pictures in this bundle
    m_Photo->SetImageByNameAndState(System::String::New("geek"), true, 1, false);
    EXPECT_EQ(SpriteName(), "");
}
} // namespace
