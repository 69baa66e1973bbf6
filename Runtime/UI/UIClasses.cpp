/*
 * Builds the registration entries of the native UI classes and merges them into a start-up's class
 * list by class ID.
 */
#include "Runtime/UI/UIClasses.h"

#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"

std::vector<ClassImplementation> GetUIClassImplementations()
{
    // Canvas is the only entry here that also passes a cleanup hook.
    return {
        MakeClassImplementation<UI::CanvasRenderer>(&UI::CanvasRenderer::InitializeClass),
        MakeClassImplementation<UI::CanvasGroup>(&UI::CanvasGroup::InitializeClass),
        MakeClassImplementation<UI::RectTransform>(&UI::RectTransform::InitializeClass),
        MakeClassImplementation<UI::Canvas>(&UI::Canvas::InitializeClass, nullptr, &UI::Canvas::CleanupClass),
    };
}

void AddUIClassImplementations(std::vector<ClassImplementation>& classes)
{
    for (const ClassImplementation& implementation : GetUIClassImplementations())
    {
        bool replaced = false;
        // The scan goes on after a match, so a list holding the same class ID twice has both
        // entries replaced and nothing appended.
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
