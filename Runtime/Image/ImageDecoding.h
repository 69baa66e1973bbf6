#pragma once
// PNG and JPEG decoding from memory into a destination chosen once the
// picture's size is known. Pictures are stored top-down in the files and
// bottom-up in textures: the first decoded row lands in the last row.
#include "Runtime/Image/ImageReference.h"

#include <cstddef>

struct jpeg_decompress_struct;

// Where a decoder writes. Prepare gets the picture's size and the texture
// format the picture becomes (RGB24 or DXT1 for JPEG, ARGB32 or DXT5 for
// PNG) and gives the view to fill: that format for an uncompressed one, an
// RGBA32 view for a compressed one. False stops the decode.
class ImageDecodeTarget
{
public:
    virtual ~ImageDecodeTarget() = default;
    virtual bool Prepare(int width, int height, int textureFormat, ImageReference& pixels) = 0;
};

// compress asks for the DXT texture formats (pixels then come as RGBA32).
// False on any library error, on output other than grey or RGB, and when the
// target refuses.
bool DecodeJPEGImage(const void* data, size_t size, bool compress, ImageDecodeTarget& target);
// False on a null or short buffer, a missing signature, any library error
// (reading past the end of the data is one) and when the target refuses.
bool DecodePNGImage(const void* data, size_t size, bool compress, ImageDecodeTarget& target);

// Feeds the decompressor from memory; once the data is used up it warns of a
// premature end and supplies an end-of-image marker, so truncated data
// decodes as far as it goes.
void SetJPEGMemorySource(jpeg_decompress_struct* info, const void* data, size_t size);
