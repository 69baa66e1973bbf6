/*
 * Registers the notification record with the script runtime, so that its accessors and its
 * metadata field can be found by name.
 */
#include "Game/Data/BrenvikLocalNotification.h"

namespace BrenvikSocialServices
{
void BrenvikLocalNotification::DescribeScriptClass(ScriptRuntime::ClassBuilder<BrenvikLocalNotification>& b)
{
    using N = BrenvikLocalNotification;
    // The names are literals, so renaming a C++ member such as BadgeNumber leaves the registered
    // get_BadgeNumber as it is; a lookup by name follows the string.
    b.Name("BrenvikSocialServices", "BrenvikLocalNotification")
        .Field("m_Metadata", &N::m_Metadata, ScriptRuntime::kFieldPrivate)
        .Method<&N::Body>("get_Body")
        .Method<&N::set_Body>("set_Body")
        .Method<&N::Image>("get_Image")
        .Method<&N::set_Image>("set_Image")
        .Method<&N::BadgeNumber>("get_BadgeNumber")
        .Method<&N::set_BadgeNumber>("set_BadgeNumber")
        .Method<&N::FireDate>("get_FireDate")
        .Method<&N::set_FireDate>("set_FireDate")
        .Method<&N::FireRangeSeconds>("get_FireRangeSeconds")
        .Method<&N::set_FireRangeSeconds>("set_FireRangeSeconds")
        .Method<&N::Sound>("get_Sound")
        .Method<&N::set_Sound>("set_Sound")
        .Method<&N::Metadata>("get_Metadata")
        .Method<&N::set_Metadata>("set_Metadata");
}
} // namespace BrenvikSocialServices
