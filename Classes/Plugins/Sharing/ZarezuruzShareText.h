#pragma once
// The share's message as an item of the share sheet: every activity gets the
// text except posting to Facebook, which gets the empty text.
#include <string>
#include "Platform/Application/ShareSheets.h"

namespace SharingPlugin
{
class ZarezuruzShareText final : public ActivityItemSource
{
public:
    explicit ZarezuruzShareText(std::string text) : shareText(std::move(text)) {}
    std::string PlaceholderItem() const override { return shareText; }
    std::string ItemForActivityType(const std::string& activityType) const override;

    std::string shareText;
};
} // namespace SharingPlugin
