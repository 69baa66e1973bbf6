#pragma once
// The contact records that name one collider: how many, and their keys while
// they are few, so that a rebuild marks or drops them without a walk over
// every record.
#include <utility>

class Collider2D;

using ContactPairKey = std::pair<Collider2D*, Collider2D*>;

struct ColliderRecords2D
{
    static constexpr int kKeptKeys = 4;

    int count = 0;
    // False once more than kKeptKeys records named the collider at one time;
    // the keys are then found by the walk until none is left.
    bool keysKept = true;
    ContactPairKey keys[kKeptKeys];

    void Add(const ContactPairKey& key);
    void Remove(const ContactPairKey& key);
};
