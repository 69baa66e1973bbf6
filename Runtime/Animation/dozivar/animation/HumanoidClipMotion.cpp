/*
 * Turns one sampled humanoid clip into a pose relative to the clip's motion, the motion made since
 * the previous time, and the transform to a match target. Motion at five moments (previous,
 * current, target, start, stop) comes from the clip's motion curves or, without them, from the
 * body root and feet. Loop-blend corrections are applied next, then the mirror, and last the
 * target is composed. The previous root and feet in the output are read as input, so they must be
 * filled in before the call, and the feet are overwritten in place.
 */
#include "Runtime/Animation/dozivar/animation/HumanoidClipMotion.h"

#include "Runtime/Animation/dozivar/animation/BodyRootMotion.h"

#include <algorithm>

namespace dozivar
{
namespace
{
constexpr std::int32_t kTargetBodyRoot = 1;
constexpr std::int32_t kTargetFirstGoal = 2;
// A target many cycles ahead is advanced by at most this many cycles, so a
// wild target time cannot stall the evaluation.
constexpr std::int32_t kMaxTargetCycles = 1024;

// The clip's five motion transforms: previous, current, target, start, stop.
struct ClipMotions
{
    xform previous, current, target, start, stop;
};

// Where the target lies: its times, the body root, the motion and a goal.
struct ClipTarget
{
    // The defaults describe the clip's end: SampleTarget leaves norm at 1 and cycles at 0 when the
    // target time is exactly 1.
    float norm = 1, clip = 0, cycles = 0;
    xform root;
    xform goal;
    std::int32_t goalIndex = -1; // after the mirror exchange; -1 none
};

ClipTarget SampleTarget(const ClipMuscleConstant& clip, const ClipSampleInput& input, bool mirror, const xform& loopX,
                        ClipMemory& memory)
{
    ClipTarget target;
    // A target time of exactly 1 means the clip's stop, whatever the cycle offset or reverse play.
    // Its root is the loopX worked out by the caller, so no root curve is sampled.
    if (input.m_TargetTime == 1.0f)
    {
        target.clip = clip.m_StopTime;
        target.root = loopX;
    }
    else
    {
        target.clip = ComputeClipTime(input.m_TargetTime, clip.m_StartTime, clip.m_StopTime,
                                      clip.m_CycleOffset + input.m_CycleOffset, clip.m_LoopTime, input.m_Reverse,
                                      target.norm, target.cycles);
        target.root = EvaluateRootX(clip, memory, target.clip);
    }
    if (input.m_TargetIndex >= kTargetFirstGoal)
    {
        // Flipping the lowest bit exchanges the two goals of a pair. Target index 2 is goal 0, or
        // 1 when mirrored; index 4 is goal 2, or 3 when mirrored. The result indexes goal arrays
        // later without a further check.
        target.goalIndex = (input.m_TargetIndex - kTargetFirstGoal) ^ (mirror ? 1 : 0);
        target.goal = EvaluateGoalX(clip, memory, target.clip, std::uint32_t(target.goalIndex));
    }
    return target;
}

ClipMotions MotionsFromCurves(const ClipMuscleConstant& clip, const ClipSampleInput& input, const ClipSampleTimes& times,
                              const ClipTarget& target, ClipMemory& memory)
{
    ClipMotions motions;
    motions.previous = EvaluateMotionX(clip, memory, times.prevClip);
    motions.current = EvaluateMotionX(clip, memory, times.curClip);
    // Takes the stored stop motion for target time 1, to agree with the clip time and root chosen
    // in SampleTarget.
    motions.target = input.m_TargetTime == 1.0f ? clip.m_MotionStopX : EvaluateMotionX(clip, memory, target.clip);
    motions.start = clip.m_MotionStartX;
    motions.stop = clip.m_MotionStopX;
    return motions;
}

// Serves clips without motion curves. It reads the output's previous root and feet as they came
// in, and the sampled pose before loop blend and root change, so it must run before the caller
// alters either.
ClipMotions MotionsFromBody(const ClipMuscleConstant& clip, const RootMotionOutput& output, const HumanPose& sampled,
                            const ClipTarget& target, const xform& loopX, ClipMemory& memory)
{
    BodyRoot targetBody{target.root, xform(), xform()};
    // The target's feet are sampled just for a clip whose height follows the feet; otherwise they
    // keep their default transforms.
    if (clip.m_HeightFromFeet)
    {
        targetBody.leftFoot = EvaluateGoalX(clip, memory, target.clip, 0);
        targetBody.rightFoot = EvaluateGoalX(clip, memory, target.clip, 1);
    }
    // The delta pose leads from the stop pose to the start pose, so multiplying a start foot by
    // its inverse gives the foot at the stop, just as loopX does for the root.
    const BodyRoot stopBody{loopX, XformMul(clip.m_LeftFootStartX, XformInverse(clip.m_DeltaPose.m_GoalArray[0].m_X)),
                            XformMul(clip.m_RightFootStartX, XformInverse(clip.m_DeltaPose.m_GoalArray[1].m_X))};
    const BodyMotionRule rule = MakeBodyMotionRule(clip);
    ClipMotions motions;
    motions.previous =
        MotionFromBodyRoot(clip, rule, BodyRoot{output.m_PrevRootX, output.m_PrevLeftFootX, output.m_PrevRightFootX});
    motions.current = MotionFromBodyRoot(
        clip, rule, BodyRoot{sampled.m_RootX, sampled.m_GoalArray[0].m_X, sampled.m_GoalArray[1].m_X});
    motions.target = MotionFromBodyRoot(clip, rule, targetBody);
    motions.start = MotionFromBodyRoot(clip, rule, BodyRoot{clip.m_StartX, clip.m_LeftFootStartX, clip.m_RightFootStartX});
    motions.stop = MotionFromBodyRoot(clip, rule, stopBody);
    return motions;
}

// The loop-blend corrections at the previous, current and target times;
// all identity without loop blend.
struct LoopCorrections
{
    xform previous, current, target, leftFoot, rightFoot, goal;
};

LoopCorrections ComputeLoopCorrections(const ClipMuscleConstant& clip, const ClipSampleTimes& times,
                                       const ClipTarget& target, const ClipMotions& motions, const xform& loopX)
{
    LoopCorrections c;
    // The feet are weighted at the previous time because they correct the previous feet; the
    // current goals get their share from the weighted delta pose.
    c.leftFoot = XformWeight(clip.m_DeltaPose.m_GoalArray[0].m_X, times.prevNorm);
    c.rightFoot = XformWeight(clip.m_DeltaPose.m_GoalArray[1].m_X, times.prevNorm);
    // How the root's place relative to the motion differs between the clip's stop and start.
    // Weighted by normalised time, it spreads that mismatch over the cycle instead of leaving a
    // jump at the loop.
    const xform cycle = XformUnitScale(
        XformRelative(XformRelative(motions.stop, loopX), XformRelative(motions.start, clip.m_StartX)));
    c.previous = XformWeight(cycle, times.prevNorm);
    c.target = XformWeight(cycle, target.norm);
    c.current = XformWeight(cycle, times.curNorm);
    // An index of -1 means no goal and must not reach the array as an unsigned value.
    if (target.goalIndex >= 0)
        c.goal = XformWeight(clip.m_DeltaPose.m_GoalArray[std::size_t(target.goalIndex)].m_X, target.norm);
    return c;
}

// The target motion moved on by the whole cycles it lies ahead of now.
void AdvanceTargetCycles(const ClipSampleTimes& times, const ClipTarget& target, ClipMotions& motions)
{
    const float cycles = target.cycles - times.curCycles;
    // Written as a negation so that a NaN difference also returns here.
    if (!(cycles > 0))
        return;
    const xform cycleX = XformRelative(motions.start, motions.stop);
    for (std::int32_t i = 1;; ++i)
    {
        motions.target = XformMul(motions.target, cycleX);
        // Tested after the multiplication, so a positive difference moves the target at least
        // once. Target cycle 5 against current cycle 3 gives 2: the first pass goes on, the second
        // stops.
        if (float(i) >= cycles || i >= kMaxTargetCycles)
            break;
    }
}

// Mirroring leaves the goal's own axes turned, which the half turn puts right. The scale is taken
// from the unmirrored goal.
xform MirroredGoal(const xform& goal, const float4& halfTurn)
{
    const xform mirrored = XformMirror(goal);
    return xform{mirrored.t, QuaternionNormalizeOrIdentity(QuaternionMul(mirrored.q, halfTurn)), goal.s};
}
} // namespace

void EvaluateHumanoidClipMotion(const ClipMuscleConstant& clip, const ClipSampleInput& input, const float* values,
                                RootMotionOutput& output, HumanPose& pose, ClipMemory& memory)
{
    const ClipSampleTimes times = ComputeClipSampleTimes(clip, input);
    const bool hasMotion = HasMotionCurves(clip);
    // A mirror request on a clip that is itself mirrored cancels out.
    const bool mirror = input.m_Mirror != clip.m_Mirror;
    GetHumanPose(clip, values, pose);
    const xform sampledRoot = pose.m_RootX;
    // The body root at the clip's stop: the start root with the delta pose's root step undone.
    const xform loopX = XformMul(clip.m_StartX, XformInverse(clip.m_DeltaPose.m_RootX));

    const ClipTarget target = SampleTarget(clip, input, mirror, loopX, memory);
    ClipMotions motions = hasMotion ? MotionsFromCurves(clip, input, times, target, memory)
                                    : MotionsFromBody(clip, output, pose, target, loopX, memory);

    // The root relative to the motion at three moments. The target's must be taken before
    // AdvanceTargetCycles, while its motion and root still lie in the same cycle.
    const xform prevRootM = XformRelative(motions.previous, output.m_PrevRootX);
    const xform curRootM = XformRelative(motions.current, sampledRoot);
    const xform tgtRootM = XformRelative(motions.target, target.root);

    const bool loopBlend = clip.m_LoopTime && clip.m_LoopBlend;
    LoopCorrections corrections;
    if (loopBlend)
    {
        HumanPose delta;
        HumanPoseWeight(delta, clip.m_DeltaPose, times.curNorm);
        // Adds the share of the loop mismatch due at the current time. The root this changes is
        // replaced below; the goals and the rest of the pose keep it.
        HumanPoseAdd(pose, pose, delta);
        corrections = ComputeLoopCorrections(clip, times, target, motions, loopX);
        AdvanceTargetCycles(times, target, motions);
    }

    pose.m_RootX = loopBlend ? XformMulUnscaled(curRootM, corrections.current) : XformUnitScale(curRootM);
    // The goals are carried along by the root, so this has to follow its final value.
    for (HumanGoal& goal : pose.m_GoalArray)
        goal.m_X = XformMul(pose.m_RootX, goal.m_X);

    if (loopBlend)
    {
        // From the inside out: the foot's own loop correction, the root's correction at the
        // previous time, then the place relative to the previous motion.
        output.m_PrevLeftFootX = XformMulUnscaled(
            prevRootM, XformMul(corrections.previous, XformMul(output.m_PrevLeftFootX, corrections.leftFoot)));
        output.m_PrevRightFootX = XformMulUnscaled(
            prevRootM, XformMul(corrections.previous, XformMul(output.m_PrevRightFootX, corrections.rightFoot)));
    }
    else
    {
        output.m_PrevLeftFootX = XformMulUnscaled(prevRootM, output.m_PrevLeftFootX);
        output.m_PrevRightFootX = XformMulUnscaled(prevRootM, output.m_PrevRightFootX);
    }

    // Start and stop are passed along with the previous and current motions, and the delta is
    // reduced before the mirror touches it.
    output.m_DX = ClipMotionDelta(clip, input, times, motions.previous, motions.current, motions.start, motions.stop);
    ReduceMotionDelta(clip, !hasMotion, output.m_DX);

    // The target as seen from the current motion, including any cycles added above.
    xform targetX = XformUnitScale(XformRelative(motions.current, motions.target));
    xform targetRoot = tgtRootM;
    xform targetCorrection = corrections.target;
    if (mirror)
    {
        HumanPoseMirror(pose);
        output.m_DX = XformMirror(output.m_DX);
        // The feet change sides, so the left one is saved before the right one's mirror image
        // overwrites it.
        const xform oldLeft = output.m_PrevLeftFootX;
        output.m_PrevLeftFootX = MirroredGoal(output.m_PrevRightFootX, float4(0, 1, 0, 0));
        output.m_PrevRightFootX = MirroredGoal(oldLeft, float4(0, 1, 0, 0));
        targetX = XformMirror(targetX);
        targetRoot = XformMirror(targetRoot);
        targetCorrection = XformMirror(targetCorrection);
    }
    // Target indices below 1 stop at the motion itself; from 1 up the body root is added, with its
    // loop correction, and from 2 up a goal on top.
    if (input.m_TargetIndex >= kTargetBodyRoot)
        targetX = XformMulUnscaled(XformMulUnscaled(targetX, targetRoot), targetCorrection);
    if (target.goalIndex >= 0)
    {
        xform goal = XformMul(target.goal, corrections.goal);
        // The goal and its correction are mirrored together, so the correction was not mirrored
        // above. Indices 2 and 3 take the half turn used for the feet; higher ones turn about
        // another axis.
        if (mirror)
            goal = MirroredGoal(goal, input.m_TargetIndex < 4 ? float4(0, 1, 0, 0) : float4(0, 0, 1, 0));
        targetX = XformMul(targetX, goal);
    }
    output.m_TargetX = targetX;
    output.m_MotionX = motions.current;
}
} // namespace dozivar
