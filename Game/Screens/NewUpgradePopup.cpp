/*
 * Looks up the static PowerUp in a fixed table and copies the matching row into the popup's image
 * and two texts. The choice is read once, in Start, so a later change of PowerUp leaves an open
 * popup as it is.
 */
#include "Game/Screens/NewUpgradePopup.h"

namespace
{
// The icon is a pointer to a member, because the sprites belong to each popup while the table is
// shared.
struct Announcement
{
    PowerUpType type;
    Ref<DivivUvozev::Sprite> NewUpgradePopup::*icon;
    const char* title;
    const char* line;
};

// Rows are found by type, so their order is free.
const Announcement kAnnouncements[] = {
    {PowerUpType::Teleport, &NewUpgradePopup::SkateIcon, "Teleport", "Warp from table to table!"},
    {PowerUpType::FreezeTime, &NewUpgradePopup::FreezeIcon, "Freeze Time", "Stop the clock!"},
    {PowerUpType::Ghost, &NewUpgradePopup::GhostIcon, "Ghost", "Turn invisible for a short time!"},
    {PowerUpType::Abduction, &NewUpgradePopup::AbdcutionIcon, "Alien Abduction", "Makes the teacher disappear!"},
    {PowerUpType::Candy, &NewUpgradePopup::CandyIcon, "Sweet Talker", "Copy without anger!"},
};
} // namespace

void NewUpgradePopup::Start()
{
    // For Ghost the third row matches: GhostIcon, "Ghost" and its line are set, and the return
    // skips the error title.
    for (const Announcement& row : kAnnouncements)
        if (row.type == PowerUp)
        {
            upgradeIcon->set_sprite(this->*row.icon);
            upgradeText->set_text(System::String::New(row.title));
            moreInfoText->set_text(System::String::New(row.line));
            return;
        }
    upgradeText->set_text(System::String::New("Error"));
}

void NewUpgradePopup::DescribeScriptClass(ScriptRuntime::ClassBuilder<NewUpgradePopup>& b)
{
    using N = NewUpgradePopup;
    constexpr uint32_t kPublic = ScriptRuntime::kFieldPublic;
    b.Name("", "NewUpgradePopup")
        .Base<DivivUvozev::MonoBehaviour>()
        .StaticField("PowerUp", &N::PowerUp)
        .Field("SkateIcon", &N::SkateIcon, kPublic)
        .Field("AbdcutionIcon", &N::AbdcutionIcon, kPublic)
        .Field("FreezeIcon", &N::FreezeIcon, kPublic)
        .Field("GhostIcon", &N::GhostIcon, kPublic)
        .Field("CandyIcon", &N::CandyIcon, kPublic)
        .Field("upgradeIcon", &N::upgradeIcon, kPublic)
        .Field("upgradeText", &N::upgradeText, kPublic)
        .Field("moreInfoText", &N::moreInfoText, kPublic)
        .Method<&N::Start>("Start");
}
