#pragma once
// A node of the rectangle-packing tree: a leaf, used or free, or a node
// split into two halves. A source sits at its leaf's origin with the
// padding after it along x and y.
#include <memory>

struct AtlasNode
{
    std::unique_ptr<AtlasNode> child[2];
    float x = 0, y = 0, width = 0, height = 0;
    bool used = false;

    void Reset(float nodeWidth, float nodeHeight);
    // The leaf that takes a w x h source, or null. align rounds split
    // positions up to multiples of 4 (block-compressed atlases).
    AtlasNode* Insert(float w, float h, float padding, bool align);
};
