#pragma once
// The resets of a script image's static fields, one per module or static set
// that has some: each puts its own on the list when it registers its classes
// or first sets up its statics, and the image's reset runs the list so that
// every run begins with the fields as a freshly loaded image has them.
#include <mutex>
#include <vector>

namespace DivivUvozev
{
class StaticsResetList
{
public:
    // Adding one twice keeps the first place. Any thread may add.
    void Add(void (*reset)());
    // Every reset, in the order added; a reset may add to the list.
    void Run() const;

private:
    mutable std::mutex m_Mutex;
    std::vector<void (*)()> m_Resets;
};
} // namespace DivivUvozev
