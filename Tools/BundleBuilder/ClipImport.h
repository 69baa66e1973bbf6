#pragma once
// Animation clips authored as curves in the content: an AnimationClip object
// with a "clip" entry gets its legacy curve lists, its events and, for a
// generic clip, the muscle constant and binding constant the animator
// samples. A generic clip may carry root motion: "motion" keys the
// translation the clip moves its root by (no turn), which an animator with a
// root-motion bone applies to its transform. A humanoid clip's "Animator"
// curves drive the muscle-clip slots their properties name ("RootT.y",
// "Left Upper Leg Front-Back", "LeftHandT.x", ...); its start pose and its
// stop-to-start difference come from their first and last keys. Faults
// throw ContentError naming file, object and field.
//
//   "clip": {"sampleRate": 30, "loop": true, "kind": "generic",
//            "curves": [{"path": "Hero", "component": "Transform", "property": "m_LocalPosition",
//                        "keys": [[0, [0, 0, 0]], [1, [0, 2, 0], [0, 0, 0], [0, 0, 0]]]},
//                       {"path": "Hero", "component": "SpriteRenderer", "property": "m_Sprite",
//                        "sprites": [[0, "heroIdle"], [0.5, "heroStep"]]}],
//            "events": [{"time": 0.5, "function": "Step", "string": "left", "float": 1, "int": 2, "object": "id"}],
//            "motion": [[0, [0, 0, 0]], [1, [1, 0, 2]]]}
#include "Tools/BundleBuilder/FieldValues.h"

#include <nlohmann/json.hpp>

class AnimationClip;

// context.resolve answers the sprites and event objects the entry names.
void ImportClip(AnimationClip& clip, const nlohmann::json& entry, const FieldContext& context);
