#pragma once
// A side file of a serialized file holding large binary data referenced by
// offset. "resG" and "res" images are held in memory, "resS" images stay on
// disk and only their path is kept. Loading lives with the file layer.
#include "Runtime/Core/Memory/MemoryLabels.h"

#include <cstddef>
#include <memory>
#include <string>

enum ResourceImageKind
{
    kResourceImageGPU = 0,     // "resG"
    kResourceImageRes = 1,     // "res"
    kResourceImageStream = 2,  // "resS"
    kResourceImageKindCount = 3,
};

// Image bytes live under the resource label.
struct ResourceImageDataDeleter
{
    void operator()(unsigned char* data) const;
};
using ResourceImageData = std::unique_ptr<unsigned char[], ResourceImageDataDeleter>;
ResourceImageData AllocateResourceImageData(std::size_t size);

struct ResourceImage
{
    ResourceImageData data;   // null for a streamed image
    std::size_t size = 0;
    std::string path;
};

// The images of one serialized file, indexed by ResourceImageKind; missing
// files leave their slot null.
struct ResourceImageGroup
{
    ResourceImage* images[kResourceImageKindCount] = {};
};

// Where data that stays on disk lives.
struct StreamingInfo
{
    std::size_t offset = 0;
    std::size_t size = 0;
    std::string path;
};
