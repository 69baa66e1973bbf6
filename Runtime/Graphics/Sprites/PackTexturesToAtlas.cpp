/*
 * Packs textures as rectangles in an AtlasNode tree, growing the atlas and then shrinking the
 * sources until all fit, and copies the pixels to the leaves found. PackTexturesToAtlas folds null
 * and repeated entries into a distinct list, BuildAtlas packs and fills the atlas from it, and the
 * results are mapped back. The mode from ChooseCompressedMode decides between alignment with block
 * copies and free placement with blits. PackedSource carries each packing size and leaf from the
 * packing loop to the copy step.
 */
#include "Runtime/Graphics/Sprites/PackTexturesToAtlas.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/CompressedBlockCopies.h"
#include "Runtime/Image/ImageReference.h"
#include "Runtime/Image/ImageSizes.h"
#include "Runtime/Graphics/Sprites/AtlasNode.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormatQueries.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

namespace
{
constexpr int kMaxShrinks = 100;

struct PackedSource
{
    Texture2D* texture = nullptr;
    int width = 0, height = 0; // packing size, possibly reduced
    // Set anew by each PackAll attempt.
    AtlasNode* leaf = nullptr;
};

// Gives the smallest power of two not below v: 300 becomes 512, and 0 becomes 1. The result is
// capped before it is narrowed to int.
int NextPowerOfTwo(int64_t v)
{
    int64_t p = 1;
    while (p < v)
        p <<= 1;
    return int(std::min<int64_t>(p, INT32_MAX));
}

// Halves a side above the maximum until it fits or has become small.
int ReduceSide(int side, int maximum, bool& reduced)
{
    if (side <= maximum || side < 5)
        return side;
    // The flag is only ever set, so one variable gathers the answer over all sides. With a maximum
    // of 300, a side of 1000 goes to 500 and then 250.
    reduced = true;
    for (;;)
    {
        const int old = side;
        side /= 2;
        if (side <= maximum || old <= 9)
            return side;
    }
}

// 0: uncompressed, 1: DXT1, 2: DXT5.
int ChooseCompressedMode(const std::vector<PackedSource>& sources, bool anyReduced)
{
    // Compressed blocks are copied at their stored size, so one reduced source rules compression
    // out for the whole atlas.
    int mode = anyReduced ? 0 : 1;
    bool someMips = false, someWithout = false;
    for (const PackedSource& s : sources)
    {
        const int format = s.texture->GetTextureFormat();
        if (format != kTexFormatDXT1 && format != kTexFormatDXT5)
            mode = 0;
        else if (format == kTexFormatDXT5 && mode == 1)
            mode = 2;
        (s.texture->HasMipMap() ? someMips : someWithout) = true;
    }
    // A compressed atlas gets its mip levels from the sources and not from RebuildMipMap, so
    // sources with and without mips cannot share one.
    return someMips && someWithout ? 0 : mode;
}

bool Is4444(int format) { return format == kTexFormatARGB4444 || format == kTexFormatRGBA4444; }

// Grows one side; a side never passes the maximum, so a maximum that is no
// power of two still bounds the atlas.
void GrowAtlas(int& width, int& height, int maximum)
{
    // The shorter side doubles, and the height goes first on a tie: 256 by 256 becomes 256 by 512,
    // then 512 by 512. Once one side is at the maximum, just the other grows.
    if (width == maximum)
        height = std::min(height * 2, maximum);
    else if (height == maximum)
        width = std::min(width * 2, maximum);
    else if (width < height)
        width = std::min(width * 2, maximum);
    else
        height = std::min(height * 2, maximum);
}

// Inserts the sources in the given order into an emptied tree. After false, the failed source has
// a null leaf and those behind it keep what they had before, so leaves may be read only after
// true.
bool PackAll(AtlasNode& root, std::vector<PackedSource>& sources, const std::vector<int>& order, int width,
             int height, int padding, bool align)
{
    root.Reset(float(width), float(height));
    for (int index : order)
    {
        PackedSource& s = sources[size_t(index)];
        s.leaf = root.Insert(float(s.width), float(s.height), float(padding), align);
        if (s.leaf == nullptr)
            return false;
    }
    return true;
}

// Copies whole 4 by 4 blocks, level by level, without decoding to pixels. It relies on leaves
// placed with alignment and on sources that kept their full size.
void CopyCompressed(Texture2D& atlas, const std::vector<PackedSource>& sources, const std::vector<int>& order)
{
    const int atlasFormat = atlas.GetTextureFormat();
    const int blockBytes = atlasFormat == kTexFormatDXT1 ? 8 : 16;
    for (int index : order)
    {
        const PackedSource& s = sources[size_t(index)];
        const Texture2D& source = *s.texture;
        if (source.GetRawImageData() == nullptr)
        {
            ErrorString(Format("Could not read texture data for texture '%s'. Make sure that Read/Write access is "
                               "enabled in the texture importer advanced settings\n",
                               source.GetName()));
            continue;
        }
        const int levels = std::min(source.CountDataMipmaps(), atlas.CountDataMipmaps());
        int x = int(s.leaf->x), y = int(s.leaf->y);
        int leafWidth = int(s.leaf->width), leafHeight = int(s.leaf->height);
        int sw = source.GetDataWidth(), sh = source.GetDataHeight();
        int aw = atlas.GetDataWidth(), ah = atlas.GetDataHeight();
        const uint8_t* src = source.GetRawImageData();
        uint8_t* dst = atlas.GetRawImageData();
        for (int level = 0; level < levels; ++level)
        {
            // Positions turn into block numbers first: x 64, y 32 in a DXT1 atlas 256 wide is
            // block 8 * 64 + 16 = 528, at byte 4224.
            uint8_t* at = dst + (size_t(y / 4) * size_t(aw / 4) + size_t(x / 4)) * size_t(blockBytes);
            if (source.GetTextureFormat() == atlasFormat)
                PadCompressedImage(atlasFormat, src, sw, sh, at, aw, ah, false);
            else if (source.GetTextureFormat() == kTexFormatDXT1)
                ExpandDXT1ToDXT5(src, sw, sh, at, aw);
            // The next level is copied only if its halved position still falls on a block and its
            // leaf is at least 4 wide and high. A leaf at x 8 moves on to x 4, but one at x 4
            // would land on 2 and stops here.
            if (level + 1 >= levels || (x / 2) % 4 != 0 || (y / 2) % 4 != 0 || leafWidth < 8 || leafHeight < 8)
                break;
            x /= 2, y /= 2, leafWidth /= 2, leafHeight /= 2;
            // Both pointers advance by the size of the level just copied, so this must precede the
            // halving of the sizes. Those stop at 4, because a smaller level still takes a whole
            // block.
            src += CalculateImageSize(sw, sh, source.GetTextureFormat());
            dst += CalculateImageSize(aw, ah, atlasFormat);
            sw = std::max(sw / 2, 4), sh = std::max(sh / 2, 4);
            aw = std::max(aw / 2, 4), ah = std::max(ah / 2, 4);
        }
    }
}

void CopyUncompressed(Texture2D& atlas, const std::vector<PackedSource>& sources, const std::vector<int>& order,
                      int padding)
{
    Image extracted;
    for (int index : order)
    {
        const PackedSource& s = sources[size_t(index)];
        const Texture2D& source = *s.texture;
        const int levels = std::min(atlas.CountDataMipmaps(), source.CountDataMipmaps());
        // Takes the padding off the leaf but never exceeds the packing size: a leaf 70 wide with
        // padding 2 leaves 68, which a source 64 wide cuts to 64.
        int rw = std::min(std::max(int(s.leaf->width) - padding, 1), s.width);
        int rh = std::min(std::max(int(s.leaf->height) - padding, 1), s.height);
        int x = int(s.leaf->x), y = int(s.leaf->y);
        int pw = s.width, ph = s.height;
        for (int level = 0; level < levels; ++level)
        {
            ImageReference atlasLevel;
            if (atlas.GetWriteImageReference(&atlasLevel, 0, level))
            {
                const ImageReference target = atlasLevel.GetSubImage(x, y, rw, rh);
                ImageReference sourceLevel;
                // A source level without a direct image reference is extracted as RGBA32 at the
                // packing size of that level. The image is declared outside the loops so that it
                // can be reused.
                if (!source.GetImageReference(&sourceLevel, 0, level))
                {
                    extracted.ReallocateImage(pw, ph, kTexFormatRGBA32);
                    source.ExtractImage(extracted, 0);
                    sourceLevel = extracted;
                }
                // A source that was reduced for packing differs in size from its target and needs
                // the scaling blit.
                const bool sameSize = rw == sourceLevel.GetWidth() && rh == sourceLevel.GetHeight();
                target.BlitImage(sourceLevel, sameSize ? 0 : 2);
            }
            rw /= 2, rh /= 2, x /= 2, y /= 2;
            pw = std::max(pw / 2, 1), ph = std::max(ph / 2, 1);
        }
    }
}
} // namespace

bool BuildAtlas(Texture2D& atlas, int maximumSize, int count, Texture2D* const* textures, Rectf* outRects, int padding,
                uint32_t creationFlags)
{
    const int maximum = std::max(maximumSize, 8);
    std::vector<PackedSource> sources(size_t(std::max(count, 0)));
    bool anyReduced = false, all4444 = true, anyMips = false;
    for (size_t i = 0; i < sources.size(); ++i)
    {
        PackedSource& s = sources[i];
        s.texture = textures[i];
        s.width = ReduceSide(s.texture->GetDataWidth(), maximum, anyReduced);
        s.height = ReduceSide(s.texture->GetDataHeight(), maximum, anyReduced);
        all4444 = all4444 && Is4444(s.texture->GetTextureFormat());
        anyMips = anyMips || s.texture->HasMipMap();
    }
    int compressed = ChooseCompressedMode(sources, anyReduced);

    // Indices are sorted instead of the sources, so sources[i] still belongs to textures[i] and
    // outRects[i].
    std::vector<int> order(sources.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        // Larger areas go in first, while the tree still has big gaps. The 64-bit product keeps
        // large sides from overflowing.
        return int64_t(sources[size_t(a)].width) * sources[size_t(a)].height >
               int64_t(sources[size_t(b)].width) * sources[size_t(b)].height;
    });

    int64_t area = 0;
    for (const PackedSource& s : sources)
        area += int64_t(s.width) * s.height;
    // Starts from a near-square estimate of the total area: three 256 by 256 sources cover 196608,
    // whose root 443 gives a width of 512, and 196608 / 512 = 384 gives a height of 512.
    int width = std::clamp(NextPowerOfTwo(int64_t(std::sqrt(double(area)))), 1, maximum);
    int height = std::clamp(NextPowerOfTwo(area / width), 1, maximum);

    AtlasNode root;
    int shrinks = 0;
    while (!PackAll(root, sources, order, width, height, padding, compressed != 0))
    {
        // Sources shrink only once the atlas cannot grow. Each round takes a side to three
        // quarters, as 100 to 75 to 56, and leaves sources with a side under 5 alone.
        if (width == maximum && height == maximum)
        {
            for (PackedSource& s : sources)
                if (s.width >= 5 && s.height >= 5)
                    s.width = s.width * 3 / 4, s.height = s.height * 3 / 4;
            // Shrunk sources need resampling, so the atlas turns uncompressed and the next attempt
            // packs without alignment.
            compressed = 0;
            if (++shrinks >= kMaxShrinks)
                return false;
        }
        else
            GrowAtlas(width, height, maximum);
    }

    const float W = float(width), H = float(height);
    for (size_t i = 0; i < sources.size(); ++i)
    {
        // Rectangles cover the packing size without padding: a source 64 wide at x 128 in an atlas
        // 512 wide gets x 0.25 and width 0.125.
        const float x = sources[i].leaf->x, y = sources[i].leaf->y;
        const float w = float(sources[i].width), h = float(sources[i].height);
        outRects[i] = Rectf{x / W, y / H, (w + x) / W - x / W, (h + y) / H - y / H};
    }

    const GraphicsCaps& caps = GetGraphicsCaps();
    int format = kTexFormatARGB32;
    if (compressed == 1)
        format = kTexFormatDXT1;
    else if (compressed == 2)
        format = kTexFormatDXT5;
    else if (all4444 && caps.supportsTextureFormat[kTexFormatARGB4444])
        format = kTexFormatARGB4444;
    else if (all4444 && caps.supportsTextureFormat[kTexFormatRGBA4444])
        format = kTexFormatRGBA4444;
    const uint32_t flags = creationFlags | (anyMips ? uint32_t(kTextureInitMipMaps) : 0u);
    if (!atlas.InitTexture(width, height, format, flags, 1, 0))
        return false;
    // Padding and gaps between leaves are not written by the copies, so they are zeroed here.
    if (atlas.GetRawImageData() != nullptr)
        std::memset(atlas.GetRawImageData(), 0, size_t(atlas.GetCompleteImageSize()));

    if (compressed != 0)
        CopyCompressed(atlas, sources, order);
    else
        CopyUncompressed(atlas, sources, order, padding);
    return true;
}

bool PackTexturesToAtlas(Texture2D& atlas, int maximumAtlasSize, int count, Texture2D* const* sources,
                         Rectf* outRects, int padding, bool apply, bool makeNotReadable)
{
    const int maximum = std::min(maximumAtlasSize, GetGraphicsCaps().maxTextureSize);
    std::vector<Texture2D*> distinct;
    std::vector<int> mapping(size_t(std::max(count, 0)), -1);
    for (int i = 0; i < count; ++i)
    {
        if (sources[i] == nullptr)
        {
            outRects[i] = Rectf{0, 0, 0, 0};
            continue;
        }
        const auto found = std::find(distinct.begin(), distinct.end(), sources[i]);
        // For sources A, null, B, A the distinct list is A, B and the mapping 0, -1, 1, 0.
        mapping[size_t(i)] = int(found - distinct.begin());
        if (found == distinct.end())
            distinct.push_back(sources[i]);
    }
    if (!distinct.empty())
    {
        // Results go to a scratch list, so on failure outRects has received only the zero
        // rectangles of null entries.
        std::vector<Rectf> rects(distinct.size());
        if (!BuildAtlas(atlas, maximum, int(distinct.size()), distinct.data(), rects.data(), padding, apply ? 0u : 4u))
            return false;
        for (int i = 0; i < count; ++i)
            if (mapping[size_t(i)] >= 0)
                outRects[i] = rects[size_t(mapping[size_t(i)])];
    }
    if (apply)
    {
        // Compressed levels were already copied from the sources, so only an uncompressed atlas
        // rebuilds its mips.
        if (!IsCompressedTextureFormat(atlas.GetTextureFormat()))
            atlas.RebuildMipMap();
        if (makeNotReadable)
            atlas.SetIsReadable(false);
        atlas.AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    return true;
}
