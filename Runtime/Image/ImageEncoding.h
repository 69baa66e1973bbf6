#pragma once
// PNG and JPEG encoding of an image into a growable byte array (appended
// to), and PNG files. Images are stored bottom-up, so the last row in
// memory is written first.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Image/ImageReference.h"

#include <cstdint>
#include <string>

// RGB for RGB24, BGR24 and RGB565 images, RGBA for every other readable
// format; compression level 1. False when libpng fails or nothing was written.
bool ConvertImageToPNGBuffer(const ImageReference& image, DynamicArray<uint8_t>& out);
// RGB at the given quality (clamped to 1-100 by the library); false when
// libjpeg reports an error.
bool ConvertImageToJPGBuffer(const ImageReference& image, DynamicArray<uint8_t>& out, int quality);
// The PNG encoding of the image as the whole content of the file.
bool WriteImageToPNGFile(const ImageReference& image, const std::string& path);
