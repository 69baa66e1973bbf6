/*
 * Reverberates each channel on its own: the input enters a delay line read at two taps, the nearer
 * giving the early reflections, the farther feeding four parallel damped combs whose mean passes
 * two all-passes in series. Two one-pole filters then scale the high and low ends before the
 * result joins the dry signal. Changed turns the parameters into gains, taps and comb lengths, and
 * drops the channel states when the lengths differ; Process begins with Prepare, which rebuilds
 * them.
 */
#include "Platform/AudioKit/ReverbEffect.h"

#include "Platform/AudioKit/AudioSystem.h"

namespace AudioKit
{
namespace
{
constexpr std::size_t kReverbCombBase[4] = {1557, 1617, 1491, 1422};
constexpr std::size_t kReverbAllPassLength[2] = {225, 556};
constexpr std::size_t kReverbStereoSpread = 23;
constexpr std::size_t kReverbInputLength = std::size_t(0.4 * kMixRate) + 2;

// The coefficient of a one-pole low-pass at a frequency.
float OnePoleCoefficient(float frequency)
{
    // Between 0 and 1 for a positive frequency, so the filter moves toward its input without
    // overshooting.
    return 1.0f - std::exp(-2.0f * 3.14159265f * frequency / float(kMixRate));
}
} // namespace

ReverbEffect::ReverbEffect()
    : DSPEffect({{-10000, 0, 0}, {-10000, 0, -10000}, {-10000, 0, 0}, {0.1f, 20, 1}, {0.1f, 2, 0.5f},
                 {-10000, 1000, -10000}, {0, 0.3f, 0.02f}, {-10000, 2000, 0}, {0, 0.1f, 0.04f}, {0, 100, 100},
                 {0, 100, 100}, {20, 20000, 5000}, {-10000, 0, 0}, {20, 10000, 250}})
{
    // A base constructor cannot reach this class's override, so the settings are derived from the
    // defaults here.
    Changed();
}

void ReverbEffect::SetProperties(const ReverbProperties& p)
{
    // The order must match the parameter numbers, as the loop below uses the index as the number.
    const float values[kCount] = {Value(kDryLevel), float(p.room), float(p.roomHF), p.decayTime, p.decayHFRatio,
                                  float(p.reflections), p.reflectionsDelay, float(p.reverb), p.reverbDelay,
                                  p.diffusion, p.density, p.hfReference, float(p.roomLF), p.lfReference};
    for (int i = 0; i < kCount; ++i)
        Set(i, values[i]);
}

void ReverbEffect::Changed()
{
    const float room = Value(kRoom);
    m_Dry = MillibelsToGain(Value(kDryLevel));
    // At its floor the room is fully silent: a reflections level of 1000 would otherwise lift
    // -10000 to -9000, which is still a gain above 0.
    m_Early = room <= -10000 ? 0.0f : MillibelsToGain(room + Value(kReflectionsLevel));
    m_Late = room <= -10000 ? 0.0f : MillibelsToGain(room + Value(kReverbLevel));
    m_HF = MillibelsToGain(Value(kRoomHF));
    m_LF = MillibelsToGain(Value(kRoomLF));
    m_HFCoefficient = OnePoleCoefficient(Value(kHFReference));
    m_LFCoefficient = OnePoleCoefficient(Value(kLFReference));
    // At most 0.7, and below 1 so that the all-pass feedback dies away.
    m_AllPass = 0.7f * Value(kDiffusion) / 100.0f;
    m_ReflectionsTap = std::max<std::size_t>(1, std::size_t(Value(kReflectionsDelay) * kMixRate));
    // The reverb delay counts from the reflections: the defaults 0.02 and 0.04 put this tap 0.06
    // seconds back.
    m_LateTap = std::max<std::size_t>(1, std::size_t((Value(kReflectionsDelay) + Value(kReverbDelay)) * kMixRate));
    // Density 100 keeps the full comb lengths and 0 shortens them to 0.6, the first from 1557 to
    // 934 samples.
    const float scale = 0.6f + 0.4f * Value(kDensity) / 100.0f;
    // Kept for the comparison at the end, so a change of gain or damping alone lets the tail ring
    // on.
    const std::array<std::size_t, kCombs> lengths = m_CombLength;
    for (int k = 0; k < kCombs; ++k)
    {
        m_CombLength[std::size_t(k)] = std::size_t(float(kReverbCombBase[k]) * scale);
        const float seconds = float(m_CombLength[std::size_t(k)]) / float(kMixRate);
        // The loop falls by 60 dB, a factor of 0.001, over the decay time. A comb of 0.03 seconds
        // with a decay of 1.5 makes 50 passes, each at 10^-0.06, about 0.87.
        m_Feedback[std::size_t(k)] = std::pow(10.0f, -3.0f * seconds / Value(kDecayTime));
    }
    const float ratio = Value(kDecayHFRatio);
    // A ratio of 0.5 gives 0.3. From 1 upward there is no damping, so high frequencies are never
    // made to outlast the low ones.
    m_Damp = ratio < 1.0f ? std::min(0.9f, (1.0f - ratio) * 0.6f) : 0.0f;
    if (lengths != m_CombLength)
        m_Channels.clear(); // new delay lengths: the tail starts afresh
}

void ReverbEffect::Prepare(int channels)
{
    // Matching states are kept, which carries the tail from one block into the next.
    if (m_Channels.size() == std::size_t(channels))
        return;
    m_Channels.assign(std::size_t(channels), ChannelState());
    for (std::size_t c = 0; c < m_Channels.size(); ++c)
    {
        ChannelState& state = m_Channels[c];
        state.input.Resize(kReverbInputLength);
        // Each channel's lines are 23 samples longer than the previous channel's, so equal inputs
        // ring differently: at density 100 the first comb has 1557 samples in channel 0 and 1580
        // in channel 1.
        for (int k = 0; k < kCombs; ++k)
            state.combs[std::size_t(k)].Resize(m_CombLength[std::size_t(k)] + c * kReverbStereoSpread);
        for (int a = 0; a < 2; ++a)
            state.allPasses[std::size_t(a)].Resize(kReverbAllPassLength[a] + c * kReverbStereoSpread);
    }
}

void ReverbEffect::Process(float* samples, std::size_t frames, int channels)
{
    Prepare(channels);
    const std::size_t stride = std::size_t(channels);
    // Locals, so that stores into the lines don't make the compiler reload the settings.
    const float dry = m_Dry, earlyLevel = m_Early, lateLevel = m_Late, hf = m_HF, lf = m_LF;
    const float hfCoefficient = m_HFCoefficient, lfCoefficient = m_LFCoefficient, gain = m_AllPass, damp = m_Damp;
    const std::array<float, kCombs> feedback = m_Feedback;
    const std::size_t reflectionsTap = m_ReflectionsTap, lateTap = m_LateTap;
    for (std::size_t c = 0; c < stride; ++c)
    {
        ChannelState& s = m_Channels[c];
        RingCursor input(s.input);
        RingCursor combs[kCombs] = {RingCursor(s.combs[0]), RingCursor(s.combs[1]), RingCursor(s.combs[2]),
                                    RingCursor(s.combs[3])};
        RingCursor allPasses[2] = {RingCursor(s.allPasses[0]), RingCursor(s.allPasses[1])};
        float damping[kCombs] = {s.damping[0], s.damping[1], s.damping[2], s.damping[3]};
        float lowHF = s.lowHF, lowLF = s.lowLF;
        // In runs where no line's position nor tap wraps, so each sample steps plain pointers.
        for (std::size_t done = 0; done < frames;)
        {
            const std::size_t earlyAt = input.BackAfterWrite(reflectionsTap);
            const std::size_t lateAt = input.BackAfterWrite(lateTap);
            // With 512 frames left and one comb 100 samples from its end, the run is 100; the next
            // run starts with that comb back at its beginning.
            std::size_t run = std::min({frames - done, input.UntilWrap(), input.length - earlyAt,
                                        input.length - lateAt, allPasses[0].UntilWrap(), allPasses[1].UntilWrap()});
            for (const RingCursor& comb : combs)
                run = std::min(run, comb.UntilWrap());
            float* in = input.data + input.position;
            const float* earlyTap = input.data + earlyAt;
            const float* lateTapAt = input.data + lateAt;
            float* comb[kCombs];
            for (int k = 0; k < kCombs; ++k)
                comb[k] = combs[k].data + combs[k].position;
            float* allPass[2] = {allPasses[0].data + allPasses[0].position, allPasses[1].data + allPasses[1].position};
            float* x = samples + done * stride + c;
            for (std::size_t i = 0; i < run; ++i, x += stride)
            {
                in[i] = *x;
                const float early = earlyLevel * earlyTap[i];
                const float late = lateTapAt[i];
                float tail = 0.0f;
#pragma GCC unroll 4
                for (int k = 0; k < kCombs; ++k)
                {
                    // The oldest value must be read before its place is overwritten two lines
                    // down.
                    const float out = comb[k][i];
                    // A one-pole low-pass inside the loop: damp 0 passes out unchanged, 0.3 keeps
                    // 30 percent of the previous value, so high frequencies lose more on every
                    // pass.
                    damping[k] = out + damp * (damping[k] - out);
                    comb[k][i] = late + feedback[std::size_t(k)] * damping[k];
                    tail += out;
                }
                tail *= 0.25f;
#pragma GCC unroll 2
                for (int a = 0; a < 2; ++a)
                {
                    const float delayed = allPass[a][i];
                    // An all-pass: feeding the delayed value in and taking the same share of the
                    // stored one back out spreads the sound in time but leaves the strength of
                    // each frequency alone. Gain 0 makes it a plain delay.
                    const float into = tail + gain * delayed;
                    allPass[a][i] = into;
                    tail = delayed - gain * into;
                }
                float wet = early + lateLevel * tail;
                lowHF += hfCoefficient * (wet - lowHF);
                // Only what lies above the low-passed part is scaled, so hf 1 leaves the signal as
                // it is.
                wet = lowHF + hf * (wet - lowHF);
                lowLF += lfCoefficient * (wet - lowLF);
                // The reverse of the step above: the low part is scaled and the remainder kept
                // whole.
                wet = lf * lowLF + (wet - lowLF);
                *x = dry * *x + wet;
            }
            input.Advance(run);
            for (RingCursor& line : combs)
                line.Advance(run);
            for (RingCursor& line : allPasses)
                line.Advance(run);
            done += run;
        }
        // The cursors and filter memories were local copies; without writing them back the next
        // block would resume from old positions and click.
        input.Store(s.input);
        for (int k = 0; k < kCombs; ++k)
        {
            combs[k].Store(s.combs[std::size_t(k)]);
            s.damping[std::size_t(k)] = damping[k];
        }
        allPasses[0].Store(s.allPasses[0]);
        allPasses[1].Store(s.allPasses[1]);
        s.lowHF = lowHF;
        s.lowLF = lowLF;
    }
}
} // namespace AudioKit
