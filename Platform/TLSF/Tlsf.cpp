/*
 * A two-level segregated fit allocator that keeps all its state inside the memory it is given.
 * Free blocks hang in lists by size class, and two levels of bitmaps find a non-empty list without
 * a search through blocks. TlsfMalloc takes a block from such a list, cuts off the surplus and
 * marks it used; TlsfFree merges a block with its free neighbours before listing it again. Flags
 * in each header tell whether the block and the one before it are free, so merging needs no walk.
 * There is no locking, so callers must serialise access to a heap.
 */
#include "Platform/TLSF/Tlsf.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr int kAlignLog2 = 3;
constexpr size_t kAlign = size_t(1) << kAlignLog2;
constexpr int kSlLog2 = 5;
constexpr int kSlCount = 1 << kSlLog2;
constexpr int kFlShift = kSlLog2 + kAlignLog2;
constexpr int kFlMax = 38;
constexpr int kFlCount = kFlMax - kFlShift + 1;
// Sizes below 256 have lists exactly 8 bytes apart. From 256 on, each power-of-two range is
// divided into 32 lists.
constexpr size_t kSmallBlock = size_t(1) << kFlShift;

// Sizes are multiples of 8, which leaves the low bits of the size word free for these two flags.
constexpr size_t kFreeBit = 1;
constexpr size_t kPrevFreeBit = 2;

// A block's header. prevPhys is only valid while the previous block is free
// (it overlaps that block's last word); the free links only while this block
// is free (they overlap its payload).
struct Block
{
    Block* prevPhys;
    size_t size;
    Block* nextFree;
    Block* prevFree;
};

// A used block costs one word beyond its payload, since prevPhys is borrowed from the block
// before. The payload starts at nextFree, and kMinBlock is what the two links and the next block's
// prevPhys need: 24 bytes.
constexpr size_t kOverhead = sizeof(size_t);
constexpr size_t kStartOffset = offsetof(Block, size) + sizeof(size_t);
constexpr size_t kMinBlock = sizeof(Block) - sizeof(Block*);
constexpr size_t kMaxBlock = size_t(1) << kFlMax;

// nullBlock stands for the end of every list, so linking and unlinking can write through
// neighbours without null tests. A bit in slBitmap is set while its list is non-empty, and a bit
// in flBitmap while its slBitmap word is non-zero.
struct Control
{
    Block nullBlock;
    unsigned flBitmap;
    unsigned slBitmap[kFlCount];
    Block* blocks[kFlCount][kSlCount];
    Block* firstBlock;
};

int Fls(size_t v) { return v ? 63 - __builtin_clzll(v) : -1; }
int Ffs(unsigned v) { return v ? __builtin_ctz(v) : -1; }

size_t SizeOf(const Block* b) { return b->size & ~(kFreeBit | kPrevFreeBit); }
// Keeps the flags already in the word, so a header on fresh memory must be zeroed first.
void SetSize(Block* b, size_t size) { b->size = size | (b->size & (kFreeBit | kPrevFreeBit)); }
bool IsLast(const Block* b) { return SizeOf(b) == 0; }
bool IsFree(const Block* b) { return b->size & kFreeBit; }
bool IsPrevFree(const Block* b) { return b->size & kPrevFreeBit; }
void SetFreeBit(Block* b, bool on) { b->size = on ? (b->size | kFreeBit) : (b->size & ~kFreeBit); }
void SetPrevFreeBit(Block* b, bool on) { b->size = on ? (b->size | kPrevFreeBit) : (b->size & ~kPrevFreeBit); }

Block* FromPtr(const void* p) { return reinterpret_cast<Block*>(const_cast<char*>(static_cast<const char*>(p)) - kStartOffset); }
void* ToPtr(Block* b) { return reinterpret_cast<char*>(b) + kStartOffset; }
Block* Offset(void* p, ptrdiff_t bytes) { return reinterpret_cast<Block*>(static_cast<char*>(p) + bytes); }
// Steps back one word from the payload's end, because the next header begins with prevPhys inside
// this block's last word.
Block* Next(Block* b) { return Offset(ToPtr(b), ptrdiff_t(SizeOf(b) - kOverhead)); }

Block* LinkNext(Block* b)
{
    Block* next = Next(b);
    next->prevPhys = b;
    return next;
}

// Writes b into the follower's prevPhys, which lies in b's own payload, so the caller's data must
// no longer be needed.
void MarkFree(Block* b)
{
    Block* next = LinkNext(b);
    SetPrevFreeBit(next, true);
    SetFreeBit(b, true);
}

void MarkUsed(Block* b)
{
    SetPrevFreeBit(Next(b), false);
    SetFreeBit(b, false);
}

size_t AlignUp(size_t v, size_t a) { return (v + a - 1) & ~(a - 1); }
size_t AlignDown(size_t v, size_t a) { return v & ~(a - 1); }

// Answers 0 for a request that cannot be served, which callers turn into null. A request of 1
// becomes 24, and 100 becomes 104.
size_t AdjustRequest(size_t size)
{
    if (size == 0 || size >= kMaxBlock)
        return 0;
    size_t aligned = AlignUp(size, kAlign);
    return aligned < kMinBlock ? kMinBlock : aligned;
}

void MappingInsert(size_t size, int& fl, int& sl)
{
    if (size < kSmallBlock)
    {
        fl = 0;
        sl = int(size / (kSmallBlock / kSlCount));
        return;
    }
    int f = Fls(size);
    // The shift leaves a value from 32 to 63 and the XOR drops its leading bit. For 1000, f is 9,
    // 1000 >> 4 is 62, sl is 30 and fl is 2.
    sl = int(size >> (f - kSlLog2)) ^ kSlCount;
    fl = f - (kFlShift - 1);
}

// Rounds up to the next list so that any block found there is big enough.
void MappingSearch(size_t size, int& fl, int& sl)
{
    // List 30 for 1000 holds sizes from 992, which may be too small; 1000 + 15 maps to list 31,
    // which starts at 1008. Small sizes need no rounding because each of their lists holds a
    // single size.
    if (size >= kSmallBlock)
        size += (size_t(1) << (Fls(size) - kSlLog2)) - 1;
    MappingInsert(size, fl, sl);
}

Block* FindSuitable(Control* c, int& fl, int& sl)
{
    // Rounding up a request close to kMaxBlock can lead past the last row.
    if (fl >= kFlCount)
        return nullptr;
    unsigned slMap = c->slBitmap[fl] & (~0u << sl);
    if (!slMap)
    {
        // The guard avoids a shift by 32, which is undefined for a 32-bit value.
        unsigned flMap = fl + 1 >= 32 ? 0 : c->flBitmap & (~0u << (fl + 1));
        if (!flMap)
            return nullptr;
        // Any list in a higher row is big enough, so the lowest one is taken. fl and sl are
        // updated so that the caller can unlink from the list actually found.
        fl = Ffs(flMap);
        slMap = c->slBitmap[fl];
    }
    sl = Ffs(slMap);
    return c->blocks[fl][sl];
}

void RemoveFree(Control* c, Block* b, int fl, int sl)
{
    Block* prev = b->prevFree;
    Block* next = b->nextFree;
    next->prevFree = prev;
    prev->nextFree = next;
    if (c->blocks[fl][sl] == b)
    {
        c->blocks[fl][sl] = next;
        if (next == &c->nullBlock)
        {
            c->slBitmap[fl] &= ~(1u << sl);
            if (!c->slBitmap[fl])
                c->flBitmap &= ~(1u << fl);
        }
    }
}

void InsertFree(Control* c, Block* b, int fl, int sl)
{
    Block* current = c->blocks[fl][sl];
    b->nextFree = current;
    b->prevFree = &c->nullBlock;
    current->prevFree = b;
    c->blocks[fl][sl] = b;
    c->flBitmap |= 1u << fl;
    c->slBitmap[fl] |= 1u << sl;
}

// The list is derived from the block's size, so this must run before a merge or split changes that
// size.
void Remove(Control* c, Block* b)
{
    int fl, sl;
    MappingInsert(SizeOf(b), fl, sl);
    RemoveFree(c, b, fl, sl);
}

void Insert(Control* c, Block* b)
{
    int fl, sl;
    MappingInsert(SizeOf(b), fl, sl);
    InsertFree(c, b, fl, sl);
}

// The surplus must hold a header word and a smallest block: 8 + 24 is sizeof(Block).
bool CanSplit(Block* b, size_t size) { return SizeOf(b) >= sizeof(Block) + size; }

Block* Split(Block* b, size_t size)
{
    Block* rest = Offset(ToPtr(b), ptrdiff_t(size - kOverhead));
    size_t restSize = SizeOf(b) - (size + kOverhead);
    // The new header lies on old payload, whose stray bits SetSize would otherwise keep as flags.
    // Splitting 1000 at 64 leaves a rest of 1000 - 72 = 928.
    rest->size = 0;
    SetSize(rest, restSize);
    SetSize(b, size);
    MarkFree(rest);
    return rest;
}

Block* Absorb(Block* prev, Block* b)
{
    // Both sizes are multiples of 8, so the addition leaves prev's flags alone. The header word of
    // b becomes payload.
    prev->size += SizeOf(b) + kOverhead;
    LinkNext(prev);
    return prev;
}

Block* MergePrev(Control* c, Block* b)
{
    // prevPhys may be read only under this flag; otherwise the word is the previous block's user
    // data.
    if (IsPrevFree(b))
    {
        Block* prev = b->prevPhys;
        Remove(c, prev);
        b = Absorb(prev, b);
    }
    return b;
}

Block* MergeNext(Control* c, Block* b)
{
    Block* next = Next(b);
    // The sentinel at the pool's end is never marked free, so merging stops there.
    if (IsFree(next))
    {
        Remove(c, next);
        b = Absorb(b, next);
    }
    return b;
}

// b is unlinked but still marked free here, so the rest must record it as a free predecessor.
// MarkUsed in PrepareUsed clears that flag afterwards.
void TrimFree(Control* c, Block* b, size_t size)
{
    if (!CanSplit(b, size))
        return;
    Block* rest = Split(b, size);
    LinkNext(b);
    SetPrevFreeBit(rest, true);
    Insert(c, rest);
}

void TrimUsed(Control* c, Block* b, size_t size)
{
    if (!CanSplit(b, size))
        return;
    Block* rest = Split(b, size);
    SetPrevFreeBit(rest, false);
    // The block after a shrunken one may already be free, and two free neighbours must not remain
    // side by side.
    rest = MergeNext(c, rest);
    Insert(c, rest);
}

void* PrepareUsed(Control* c, Block* b, size_t size)
{
    TrimFree(c, b, size);
    MarkUsed(b);
    return ToPtr(b);
}
} // namespace

// One spare word after the control: the first block's unused prevPhys lies there.
size_t TlsfControlSize() { return AlignUp(sizeof(Control), kAlign) + sizeof(Block*); }

TlsfHeap TlsfCreateWithPool(void* memory, size_t bytes)
{
    if (memory == nullptr || (reinterpret_cast<uintptr_t>(memory) % kAlign) != 0)
        return nullptr;
    size_t controlSize = TlsfControlSize();
    if (bytes < controlSize + 2 * kOverhead + kMinBlock)
        return nullptr;
    Control* c = static_cast<Control*>(memory);
    std::memset(c, 0, sizeof(Control));
    c->nullBlock.nextFree = &c->nullBlock;
    c->nullBlock.prevFree = &c->nullBlock;
    for (int i = 0; i < kFlCount; ++i)
        for (int j = 0; j < kSlCount; ++j)
            c->blocks[i][j] = &c->nullBlock;

    void* pool = static_cast<char*>(memory) + controlSize;
    // The two words are the headers of the first block and of the sentinel that ends the pool.
    size_t poolBytes = AlignDown(bytes - controlSize - 2 * kOverhead, kAlign);
    if (poolBytes >= kMaxBlock)
        poolBytes = kMaxBlock - kAlign;
    // The first block's prevPhys word would lie before the pool; it is never
    // read because the first block never has a free predecessor.
    Block* first = Offset(pool, -ptrdiff_t(kOverhead));
    first->size = 0;
    SetSize(first, poolBytes);
    SetFreeBit(first, true);
    SetPrevFreeBit(first, false);
    Insert(c, first);
    // A used block of size 0 ends every walk. It starts with the previous-free flag set because
    // the whole pool before it is one free block.
    Block* sentinel = LinkNext(first);
    sentinel->size = 0;
    SetFreeBit(sentinel, false);
    SetPrevFreeBit(sentinel, true);
    c->firstBlock = first;
    return c;
}

// Nothing to release, as the heap lies entirely in the caller's memory.
void TlsfDestroy(TlsfHeap) {}

void* TlsfMalloc(TlsfHeap heap, size_t size)
{
    Control* c = static_cast<Control*>(heap);
    size_t adjusted = AdjustRequest(size);
    if (adjusted == 0)
        return nullptr;
    int fl, sl;
    MappingSearch(adjusted, fl, sl);
    Block* b = FindSuitable(c, fl, sl);
    if (b == nullptr || b == &c->nullBlock)
        return nullptr;
    RemoveFree(c, b, fl, sl);
    return PrepareUsed(c, b, adjusted);
}

void TlsfFree(TlsfHeap heap, void* p)
{
    if (p == nullptr)
        return;
    Control* c = static_cast<Control*>(heap);
    Block* b = FromPtr(p);
    // Marked first, so the follower's link and flag are right before merging. Insert comes last
    // because the list depends on the merged size.
    MarkFree(b);
    b = MergePrev(c, b);
    b = MergeNext(c, b);
    Insert(c, b);
}

void* TlsfRealloc(TlsfHeap heap, void* p, size_t size)
{
    Control* c = static_cast<Control*>(heap);
    if (p == nullptr)
        return TlsfMalloc(heap, size);
    if (size == 0)
    {
        TlsfFree(heap, p);
        return nullptr;
    }
    Block* b = FromPtr(p);
    Block* next = Next(b);
    size_t current = SizeOf(b);
    // Absorbing the next block gains its header word too: 64 beside a free 928 makes 1000.
    size_t combined = current + SizeOf(next) + kOverhead;
    size_t adjusted = AdjustRequest(size);
    // A request that is too large leaves p untouched and still owned by the caller, as does the
    // failed allocation below.
    if (adjusted == 0)
        return nullptr;
    if (adjusted > current && (!IsFree(next) || adjusted > combined))
    {
        void* moved = TlsfMalloc(heap, size);
        if (moved == nullptr)
            return nullptr;
        std::memcpy(moved, p, current < size ? current : size);
        TlsfFree(heap, p);
        return moved;
    }
    if (adjusted > current)
    {
        // b keeps its address because the free space is behind it. MarkUsed then clears the
        // previous-free flag in the block beyond the absorbed one.
        MergeNext(c, b);
        MarkUsed(b);
    }
    // Serves both directions: it returns the surplus of a merge as well as the tail of a shrunken
    // block.
    TrimUsed(c, b, adjusted);
    return p;
}

size_t TlsfBlockSize(const void* p) { return p ? SizeOf(FromPtr(p)) : 0; }

void TlsfWalkPool(TlsfHeap heap, TlsfWalker walker, void* user)
{
    Control* c = static_cast<Control*>(heap);
    for (Block* b = c->firstBlock; !IsLast(b); b = Next(b))
        if (walker)
            walker(ToPtr(b), SizeOf(b), !IsFree(b), user);
}

// Walks the pool in address order to compare each previous-free flag with the actual neighbour,
// then walks the lists to see that each entry is free and belongs to that list's size class.
bool TlsfCheck(TlsfHeap heap)
{
    Control* c = static_cast<Control*>(heap);
    bool prevFree = false;
    for (Block* b = c->firstBlock; !IsLast(b); b = Next(b))
    {
        if (IsPrevFree(b) != prevFree)
            return false;
        if (IsFree(b) && prevFree)
            return false; // two free neighbours should have merged
        if (IsFree(b) && SizeOf(b) < kMinBlock)
            return false;
        prevFree = IsFree(b);
    }
    for (int i = 0; i < kFlCount; ++i)
        for (int j = 0; j < kSlCount; ++j)
        {
            bool listed = (c->slBitmap[i] >> j) & 1u;
            Block* head = c->blocks[i][j];
            // A list's bit and its head must agree, since FindSuitable trusts the bit and takes
            // the head without looking further.
            if (listed != (head != &c->nullBlock))
                return false;
            for (Block* b = head; b != &c->nullBlock; b = b->nextFree)
            {
                int fl, sl;
                MappingInsert(SizeOf(b), fl, sl);
                if (!IsFree(b) || fl != i || sl != j)
                    return false;
            }
        }
    return true;
}
