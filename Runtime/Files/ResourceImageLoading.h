#pragma once
// Creates the resource images beside a serialized file: "resG" and "res"
// are read whole into memory, "resS" is streamed (only its path is kept).
#include "Runtime/Core/Serialize/ResourceImage.h"

#include <memory>
#include <string>

std::unique_ptr<ResourceImage> CreateResourceImage(const std::string& path, bool streamed);

// The images of one serialized file, owned; missing files leave null slots.
struct ResourceImageSet
{
    std::unique_ptr<ResourceImage> images[kResourceImageKindCount];
    ResourceImageGroup GetGroup() const;
};

// Looks for path + ".resG", ".res" and ".resS" and creates those that exist.
void LoadResourceImagesForFile(const std::string& serializedFilePath, ResourceImageSet& images);
