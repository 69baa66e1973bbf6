#include "Platform/Metal/MetalBlitCommandEncoder.h"

#include "Platform/Metal/MetalCallLog.h"
#include "Platform/Metal/MetalGLContext.h"
#include "Platform/Metal/MetalTexture.h"

void MTLBlitCommandEncoder::generateMipmapsForTexture(MTLTexture* texture)
{
    LogMetalCall(this, "generateMipmapsForTexture:", MetalArg(texture));
    if (m_Ended || !texture || texture->IsRenderbuffer() || texture->mipmapLevelCount() < 2)
        return;
    MetalGLScope scope;
    if (!scope)
        return;
    scope.gl().BindTexture(texture->GLTarget(), texture->GLName());
    scope.gl().GenerateMipmap(texture->GLTarget());
    scope.gl().BindTexture(texture->GLTarget(), 0);
}

void MTLBlitCommandEncoder::endEncoding()
{
    LogMetalCall(this, "endEncoding");
    m_Ended = true;
}
