/*
 * Turns each incoming sample into the one live texture of a CMVideoSampling record, replacing the
 * texture of the sample before. Init must come first to make the cache; each TakeFrame then drops
 * the old texture, flushes the cache and uploads the new image. A handle is borrowed from the
 * record, so it holds only until the next frame or Release.
 */
#include "Classes/CMVideoSampling.h"

#include "Platform/GLES/DisplaySurfaceGLES.h"
#include "Platform/GLES/GLESDispatch.h"

void CMVideoSamplingInit(CMVideoSampling& sampling)
{
    sampling = CMVideoSampling();
    sampling.cvTextureCache = RuvovCreateCVTextureCache();
}

void CMVideoSamplingRelease(CMVideoSampling& sampling)
{
    sampling.cvImageBuffer.reset();
    sampling.cvTextureCacheTexture.reset(); // before its cache
    sampling.cvTextureCache.reset();
}

std::uintptr_t CMVideoSamplingTakeFrame(CMVideoSampling& sampling, const SampleBuffer& sample, int& width, int& height)
{
    sampling.cvImageBuffer.reset();
    const PixelBufferRef& image = sample.image;
    width = image ? image->width : 0;
    height = image ? image->height : 0;
    if (sampling.cvTextureCacheTexture)
    {
        // Destroying the texture only queues its GL name in the cache; the flush then makes that
        // name the spare, which the creation below takes up again.
        sampling.cvTextureCacheTexture.reset();
        RuvovFlushCVTextureCache(sampling.cvTextureCache.get());
    }
    sampling.cvTextureCacheTexture =
        RuvovCreateTextureFromCVTextureCache(sampling.cvTextureCache.get(), image, width, height);
    const std::uintptr_t handle = RuvovGetTextureFromCVTextureCache(sampling.cvTextureCacheTexture.get());
    sampling.cvImageBuffer = image;
    // A texture implies a cache, so the dereference holds. GL's default minifying filter expects
    // mipmaps, which are not uploaded here.
    if (sampling.cvTextureCacheTexture && sampling.cvTextureCache->Api() != 4)
    {
        gGL->BindTexture(GL_TEXTURE_2D, GLuint(handle));
        CheckGLESError();
        gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        CheckGLESError();
        gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        CheckGLESError();
        gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        CheckGLESError();
        gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        CheckGLESError();
        gGL->BindTexture(GL_TEXTURE_2D, 0);
        CheckGLESError();
    }
    return handle;
}

std::uintptr_t CMVideoSamplingCurrentTexture(const CMVideoSampling& sampling)
{
    return RuvovGetTextureFromCVTextureCache(sampling.cvTextureCacheTexture.get());
}
