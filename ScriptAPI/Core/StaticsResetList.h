#pragma once
// The resets of a script image's static fields, one per module that has
// some: each puts its own on the list when it registers its classes, and the
// player's start runs the list so that every run begins with the fields as a
// freshly loaded image has them.
#include <vector>

namespace DivivUvozev
{
class StaticsResetList
{
public:
    // Adding one twice keeps the first place.
    void Add(void (*reset)());
    // Every reset, in the order added.
    void Run() const;

private:
    std::vector<void (*)()> m_Resets;
};
} // namespace DivivUvozev
