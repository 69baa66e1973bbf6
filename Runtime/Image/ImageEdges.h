#pragma once
// Fills the part of an image outside its first usedWidth columns and
// usedHeight rows by repeating the last used column and row.
class ImageReference;

void ExtendImageEdges(const ImageReference& image, int usedWidth, int usedHeight);
