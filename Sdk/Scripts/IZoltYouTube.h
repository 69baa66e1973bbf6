#pragma once
// Brenvik.Plugins.ZOLT.IZoltYouTube: the video service. Declared only: no
// class of this program implements it, so the service manager finds none.
#include "Platform/ScriptRuntime/String.h"
#include "Sdk/Scripts/IZoltService.h"
#include "Sdk/Scripts/ZoltInterface.h"

namespace Brenvik::Plugins::ZOLT
{
class IZoltYouTube : public IZoltService
{
public:
    virtual bool Setup() = 0;
    virtual bool LoadYouTube(Ref<System::String> url) = 0;
    virtual void DownloadThumbnail(Ref<System::String> videoId, Ref<System::String> srcPath,
                                   Ref<System::String> dstPath) = 0;
    virtual bool IsCreated() = 0;
    virtual void DestroyYouTube() = 0;
    virtual InterfaceRef<IZoltYouTube> GetImplementation() = 0;
};
} // namespace Brenvik::Plugins::ZOLT
