#include "Runtime/UI/UIClasses.h"

#include "Runtime/UI/RectTransform.h"

std::vector<ClassImplementation> GetUIClassImplementations()
{
    return {
        MakeClassImplementation<UI::RectTransform>(&UI::RectTransform::InitializeClass),
    };
}

void AddUIClassImplementations(std::vector<ClassImplementation>& classes)
{
    for (const ClassImplementation& implementation : GetUIClassImplementations())
    {
        bool replaced = false;
        for (ClassImplementation& existing : classes)
            if (existing.classID == implementation.classID)
            {
                existing = implementation;
                replaced = true;
            }
        if (!replaced)
            classes.push_back(implementation);
    }
}
