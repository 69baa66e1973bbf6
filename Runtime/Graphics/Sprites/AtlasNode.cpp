/*
 * Places rectangles by walking a binary tree: Insert tries the first half, then the second, and
 * splits a free leaf until the piece fits tightly. For a 20 x 10 source with padding 2 in a 100 x
 * 50 node, without align, the first split is at x = 22, the next at y = 12, and the 22 x 12 leaf
 * is taken.
 */
#include "Runtime/Graphics/Sprites/AtlasNode.h"

void AtlasNode::Reset(float nodeWidth, float nodeHeight)
{
    child[0].reset();
    child[1].reset();
    x = y = 0;
    width = nodeWidth;
    height = nodeHeight;
    used = false;
}

namespace
{
float SplitAt(float sizeWithPadding, bool align)
{
    int cut = int(sizeWithPadding);
    // Rounds up to a multiple of 4: 21 becomes (21 + 3) & ~3 = 24.
    if (align)
        cut = (cut + 3) & ~3;
    return float(cut);
}

std::unique_ptr<AtlasNode> MakeLeaf(float x, float y, float width, float height)
{
    auto node = std::make_unique<AtlasNode>();
    node->x = x;
    node->y = y;
    node->width = width;
    node->height = height;
    return node;
}
} // namespace

AtlasNode* AtlasNode::Insert(float w, float h, float padding, bool align)
{
    // Children are made in pairs, so testing the first is enough.
    if (child[0])
    {
        if (AtlasNode* leaf = child[0]->Insert(w, h, padding, align))
            return leaf;
        return child[1]->Insert(w, h, padding, align);
    }
    if (used || w > width - padding + 0.5f || h > height - padding + 0.5f)
        return nullptr;
    const float dw = width - w, dh = height - h;
    if ((dw <= 2 * padding && dh <= 2 * padding) || (align && dw < 4 && dh < 4))
    {
        used = true;
        return this;
    }
    if (dw > dh)
    {
        const float cut = SplitAt(w + padding, align);
        child[0] = MakeLeaf(x, y, w + padding, height);
        child[1] = MakeLeaf(x + cut, y, width - cut, height);
    }
    else
    {
        const float cut = SplitAt(h + padding, align);
        child[0] = MakeLeaf(x, y, width, h + padding);
        child[1] = MakeLeaf(x, y + cut, width, height - cut);
    }
    return child[0]->Insert(w, h, padding, align);
}
