#pragma once
// Animator controllers authored as layers of state machines: an
// AnimatorController object with a "controller" entry gets its controller
// constant, the name table of every name hashed in it and the clips its
// states play. Faults throw ContentError naming file, object and field.
//
//   "controller": {
//     "parameters": [{"name": "Speed", "type": "float", "default": 0}, {"name": "Jump", "type": "trigger"}],
//     "layers": [{"name": "Base Layer", "weight": 1, "blending": "override", "mask": ["Hero"],
//                 "defaultState": "Idle",
//                 "states": [{"name": "Idle", "clip": "idleClip", "loop": true,
//                             "transitions": [{"to": "Run", "duration": 0.25, "exitTime": 0.9,
//                                              "conditions": [{"mode": "greater", "parameter": "Speed", "threshold": 0.1}]}]},
//                            {"name": "Run", "blendTree": {"parameter": "Speed",
//                                                          "children": [{"clip": "walkClip", "threshold": 0},
//                                                                       {"clip": "runClip", "threshold": 1}]}}],
//                 "anyState": [{"to": "Idle", "conditions": [{"mode": "if", "parameter": "Jump"}]}]},
//                {"name": "Hurt", "syncedLayer": "Base Layer", "motions": {"Idle": "hurtIdleClip"}}]}
#include "Tools/BundleBuilder/FieldValues.h"

#include <nlohmann/json.hpp>

class AnimatorController;

// context.resolve answers the clips the entry names.
void ImportController(AnimatorController& controller, const nlohmann::json& entry, const FieldContext& context);
