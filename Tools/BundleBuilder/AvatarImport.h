#pragma once
// Avatars authored over a prefab's hierarchy: an Avatar object with an
// "avatar" entry gets a skeleton of every transform below the root game
// object (the root first, then depth first in child order), each node's ID
// the hash of its path below the root, the transforms' local poses as the
// avatar and default poses, and the name table of every path and name.
// With a "human" map (body bone name to transform path) the avatar is a
// humanoid: the human body model over the same nodes, each mapped bone
// with swing-then-twist joint axes whose limits are given in degrees
// (x twist, y, z; -40 to 40 on every axis unless given), and the limbs'
// twist and stretch settings. Without a human, "rootMotionBone" names the
// transform (its path below the root) whose clips' motion moves the
// animator. Faults throw ContentError naming file, object and field.
//
//   "avatar": {
//     "root": "stickFigure",
//     "human": {"Hips": "Hips", "Spine": "Hips/Spine", "Head": "Hips/Spine/Head", ...},
//     "limits": {"LeftUpperArm": {"min": [-60, -100, -90], "max": [100, 100, 90]}},
//     "twists": {"arm": 0.5, "foreArm": 0.5, "upperLeg": 0.5, "leg": 0.5},
//     "stretch": {"arm": 0.05, "leg": 0.05}}
//
//   "avatar": {"root": "walker", "rootMotionBone": "Hips"}
#include "Tools/BundleBuilder/FieldValues.h"

#include <nlohmann/json.hpp>

class Avatar;

// context.resolve answers the root game object; its hierarchy must be
// filled already.
void ImportAvatar(Avatar& avatar, const nlohmann::json& entry, const FieldContext& context);
