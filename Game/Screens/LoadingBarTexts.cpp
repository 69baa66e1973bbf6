/*
 * Copies a fixed table of loading captions into a string array and steps a cursor through it. Get
 * reads the caption under the cursor without moving it, Next moves the cursor, and Start and Reset
 * put it back on the first caption.
 */
#include "Game/Screens/LoadingBarTexts.h"

namespace
{
constexpr const char* kLoadingTexts[] = {
    "Buying books",     "Sharpening pencils", "Spy camera ready",   "Packing backpack", "Fixing hair",
    "Emptying clown car", "Carving initials", "Alien beacon ready", "Shining shoes",
};
} // namespace

LoadingBarTexts::LoadingBarTexts() : texts(System::ArrayOf<Ref<System::String>>::New(std::size(kLoadingTexts)))
{
    for (size_t i = 0; i < std::size(kLoadingTexts); ++i)
        texts[i] = System::String::New(kLoadingTexts[i]);
}

Ref<System::String> LoadingBarTexts::Get() const
{
    return texts[size_t(_currentIndex)];
}

int32_t LoadingBarTexts::Next()
{
    // The remainder wraps the index: with nine texts, 7 becomes 8, and 8 becomes 9 % 9 = 0. The
    // array must not be empty, since its count is the divisor.
    _currentIndex = (_currentIndex + 1) % texts.Count();
    return _currentIndex;
}

Ref<System::String> LoadingBarTexts::GetLast() const
{
    return System::String::New("");
}

void LoadingBarTexts::DescribeScriptClass(ScriptRuntime::ClassBuilder<LoadingBarTexts>& b)
{
    using T = LoadingBarTexts;
    b.Name("", "LoadingBarTexts")
        .Field("texts", &T::texts, ScriptRuntime::kFieldPublic)
        .Field("_currentIndex", &T::_currentIndex, ScriptRuntime::kFieldPrivate)
        .Method<&T::Get>("Get")
        .Method<&T::Next>("Next")
        .Method<&T::GetLast>("GetLast")
        .Method<&T::Start>("Start")
        .Method<&T::Reset>("Reset");
}
