#include "Runtime/Files/ResourceImageLoading.h"

#include "Runtime/Base/FileSystem.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/PathNameUtility.h"

#include <cstring>

std::unique_ptr<ResourceImage> CreateResourceImage(const std::string& path, bool streamed)
{
    auto image = std::make_unique<ResourceImage>();
    image->path = path;
    if (streamed)
        return image;

    int length = GetFileLength(path);
    image->size = std::size_t(length);
    image->data = AllocateResourceImageData(image->size);
    if (!image->data || !ReadFromFile(path, image->data.get(), 0, length))
    {
        ErrorString("Resource image couldn't be loaded completely");
        // Never hand out bytes the file did not supply.
        if (image->data)
            std::memset(image->data.get(), 0, image->size);
        else
            image->size = 0;
    }
    return image;
}

ResourceImageGroup ResourceImageSet::GetGroup() const
{
    ResourceImageGroup group;
    for (int i = 0; i < kResourceImageKindCount; ++i)
        group.images[i] = images[i].get();
    return group;
}

void LoadResourceImagesForFile(const std::string& serializedFilePath, ResourceImageSet& images)
{
    static const char* const kExtensions[kResourceImageKindCount] = {"resG", "res", "resS"};
    for (int i = 0; i < kResourceImageKindCount; ++i)
    {
        std::string path = AppendPathNameExtension(serializedFilePath, kExtensions[i]);
        images.images[i] = IsFileCreated(path) ? CreateResourceImage(path, i == kResourceImageStream) : nullptr;
    }
}
