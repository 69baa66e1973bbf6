#pragma once
// The implementation a service facade takes on the running platform: the
// phone's native one, or the editor's, which logs and simulates.
namespace Brenvik::Plugins::ZOLT
{
enum class ZoltFacadePlatform
{
    Phone,
    Editor,
};

// Raises NotSupportedException with the message on any other platform.
ZoltFacadePlatform ChooseZoltFacadePlatform(const char* unsupportedMessage);
} // namespace Brenvik::Plugins::ZOLT
