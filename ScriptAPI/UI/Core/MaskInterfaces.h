#pragma once
// A component that masks what lies below it, and a component that hears when
// a mask above it changes.
namespace DivivUvozev::UI
{
class IMask
{
public:
    virtual ~IMask() = default;
    virtual bool MaskEnabled() = 0;
};

class IMaskable
{
public:
    virtual ~IMaskable() = default;
    virtual void ParentMaskStateChanged() = 0;
};
} // namespace DivivUvozev::UI
