#pragma once
// Brenvik.Plugins.ZOLT.IZoltService: what every service facade offers the
// service manager, which calls it once the native SDK has started.
namespace Brenvik::Plugins::ZOLT
{
class IZoltService
{
public:
    virtual ~IZoltService() = default;
    virtual void zoltStartedEvent() = 0;
};
} // namespace Brenvik::Plugins::ZOLT
