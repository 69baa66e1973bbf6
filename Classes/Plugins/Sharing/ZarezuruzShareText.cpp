/*
 * Picks the text an activity receives by comparing its type string exactly, case included.
 */
#include "Classes/Plugins/Sharing/ZarezuruzShareText.h"

namespace SharingPlugin
{
std::string ZarezuruzShareText::ItemForActivityType(const std::string& activityType) const
{
    return activityType == kActivityTypePostToFacebook ? std::string() : shareText;
}
} // namespace SharingPlugin
