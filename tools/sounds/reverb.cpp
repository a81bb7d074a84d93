/*
 * Mixes both channels of a loop into one input, runs it through two rooms and adds each room's
 * output back to its channel. In a room, parallel combs build the decaying tail and all-passes in
 * series then thicken it. The rooms keep their state between the two passes, because that state is
 * the tail carried over the loop point.
 */
#include "reverb.h"

#include <array>
#include <vector>

namespace sounds {
namespace {

constexpr std::array<int, 8> k_comb_delays{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> k_allpass_delays{556, 441, 341, 225};
// Both rooms hear the same input, so the stereo width comes from these 23 extra frames per delay,
// about half a millisecond.
constexpr int k_stereo_spread = 23;
constexpr float k_feedback = 0.86f;
constexpr float k_damping = 0.3f;
constexpr float k_input_gain = 0.015f;

class Comb {
public:
    explicit Comb(int delay) : m_buffer(static_cast<std::size_t>(delay)) {}
    float process(float x) {
        float out = m_buffer[m_at];
        m_filtered = out * (1.0f - k_damping) + m_filtered * k_damping;
        // The damping filter has unit gain for a steady level, so each trip round the delay keeps
        // 0.86 of it. A feedback of 1 or more would never die away.
        m_buffer[m_at] = x + m_filtered * k_feedback;
        m_at = (m_at + 1) % m_buffer.size();
        return out;
    }

private:
    std::vector<float> m_buffer;
    std::size_t m_at = 0;
    float m_filtered = 0.0f;
};

class AllPass {
public:
    explicit AllPass(int delay) : m_buffer(static_cast<std::size_t>(delay)) {}
    float process(float x) {
        float delayed = m_buffer[m_at];
        float out = delayed - x;
        // A lone 1 comes out as -1 at once, as 1 after one buffer length and as 0.5 after two.
        m_buffer[m_at] = x + delayed * 0.5f;
        m_at = (m_at + 1) % m_buffer.size();
        return out;
    }

private:
    std::vector<float> m_buffer;
    std::size_t m_at = 0;
};

struct Room {
    std::vector<Comb> combs;
    std::vector<AllPass> allpasses;

    explicit Room(int spread) {
        for (int d : k_comb_delays) {
            combs.emplace_back(d + spread);
        }
        for (int d : k_allpass_delays) {
            allpasses.emplace_back(d + spread);
        }
    }
    float process(float x) {
        float sum = 0.0f;
        for (auto& c : combs) {
            sum += c.process(x);
        }
        for (auto& a : allpasses) {
            sum = a.process(sum);
        }
        return sum;
    }
};

} // namespace

// Needs two channels of equal length; an empty loop passes through untouched.
void add_loop_reverb(Channels& dry, float wet) {
    const std::size_t frames = dry[0].size();
    Room left(0);
    Room right(k_stereo_spread);
    // Collected apart from `dry`, since both passes must read the unchanged input.
    Channels out(2, std::vector<float>(frames));
    for (std::size_t pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < frames; ++i) {
            float input = (dry[0][i] + dry[1][i]) * k_input_gain;
            float l = left.process(input);
            float r = right.process(input);
            if (pass == 1) {
                out[0][i] = l;
                out[1][i] = r;
            }
        }
    }
    for (std::size_t i = 0; i < frames; ++i) {
        dry[0][i] += wet * out[0][i];
        dry[1][i] += wet * out[1][i];
    }
}

} // namespace sounds
