/*
 * Declares 2D joints as a class tree in which only the anchored level adds operations; the
 * concrete kinds add just a description. Code can therefore hold any of them as an AnchoredJoint2D
 * and move its anchors without knowing the kind.
 */
#pragma once
// DivivUvozev.Joint2D and its kinds. Their settings come from the stored
// scene; scripts may move the two anchors, which rebuilds the joint.
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Math/Vector2.h"

namespace DivivUvozev
{
class Joint2D : public Behaviour
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Joint2D>& b);
};

// Both setters take the vector by value and forward it to the engine; no copy is kept here, so
// there is no cached anchor to fall out of step.
class AnchoredJoint2D : public Joint2D
{
public:
    void set_anchor(Vector2 value);
    void set_connectedAnchor(Vector2 value);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<AnchoredJoint2D>& b);
};

class DistanceJoint2D : public AnchoredJoint2D
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DistanceJoint2D>& b);
};

class HingeJoint2D : public AnchoredJoint2D
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<HingeJoint2D>& b);
};

class SliderJoint2D : public AnchoredJoint2D
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SliderJoint2D>& b);
};

class SpringJoint2D : public AnchoredJoint2D
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SpringJoint2D>& b);
};

class WheelJoint2D : public AnchoredJoint2D
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<WheelJoint2D>& b);
};
} // namespace DivivUvozev
