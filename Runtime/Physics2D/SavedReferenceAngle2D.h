#pragma once
// The rest angle a hinge or slider keeps across re-creations of its
// library joint: measured from the bodies for the first joint, saved at
// each destruction that keeps state, cleared by one that discards it.
class b2Body;

struct SavedReferenceAngle2D
{
    // The saved angle, else the connected body's angle minus the own one.
    float For(const b2Body* own, const b2Body* connected) const;
    void Save(float radians)
    {
        angle = radians;
        valid = true;
    }
    void Clear()
    {
        angle = 0.0f;
        valid = false;
    }

    float angle = 0.0f;
    bool valid = false;
};
