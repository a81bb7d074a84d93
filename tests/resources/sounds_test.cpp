// Checks of the built-in sounds: every sound index decodes, none clips, all share a loudness
// band, the interface sounds are short and start and end at rest, and the music is long and
// loops without a seam.

#include "host/resources.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <vorbis/vorbisfile.h>

namespace {

// Samples are held per channel as floats, where 1.0 is full scale. Both decoders below fill it. A
// sound that never decoded keeps rate 0 and no channels.
struct Audio {
    int rate = 0;
    std::vector<std::vector<float>> channels;

    // Channel 0 stands for all of them, so every channel must hold the same number of samples;
    // both decoders add equally to each.
    [[nodiscard]] std::size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
    // For an undecoded sound this is 0.0 / 0, which is NaN, and a bound tested against NaN fails.
    [[nodiscard]] double seconds() const { return static_cast<double>(frames()) / rate; }
};

// The top byte is widened to unsigned before its shift, because as a promoted int a value of 128
// or more would overflow into the sign bit. Bytes 44 AC 00 00 (hex) give 68 + 172 * 256 = 44100.
std::uint32_t le32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// 16-bit PCM WAV; anything else is reported as a failure.
bool decode_wav(const std::vector<std::uint8_t>& bytes, Audio& out, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    int channels = 0;
    int bits = 0;
    // Chunks follow the 12-byte file header. The loop condition guarantees that the 8 bytes of
    // chunk id and size can be read, and the check on `size` then keeps all reads of the body
    // inside the buffer.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint8_t* chunk = bytes.data() + at;
        std::uint32_t size = le32(chunk + 4);
        if (at + 8 + size > bytes.size()) {
            error = "chunk runs past the end";
            return false;
        }
        // Sixteen bytes of body cover every field read here, the last being the two bytes at
        // offset 22.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            if (le16(chunk + 8) != 1) {
                error = "not PCM";
                return false;
            }
            channels = le16(chunk + 10);
            out.rate = static_cast<int>(le32(chunk + 12));
            bits = le16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // `bits` and `channels` are still 0 if the data chunk comes before fmt, so that order
            // ends here too, and the division below never sees zero channels.
            if (bits != 16 || channels < 1) {
                error = "expected 16-bit samples after a fmt chunk";
                return false;
            }
            // Integer division drops an incomplete last frame: 10 bytes of stereo make 10 / 4 = 2
            // frames.
            std::size_t frames = size / (2u * static_cast<unsigned>(channels));
            out.channels.assign(static_cast<std::size_t>(channels), std::vector<float>(frames));
            for (std::size_t i = 0; i < frames; ++i) {
                for (int c = 0; c < channels; ++c) {
                    // Samples are interleaved, so in stereo frame 3 of channel 1 lies (3 * 2 + 1)
                    // * 2 = 14 bytes into the body. The cast restores the sign, and dividing by
                    // 32768 maps the lowest value to exactly -1.0.
                    auto v = static_cast<std::int16_t>(le16(
                        chunk + 8 +
                        (i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)) *
                            2));
                    out.channels[static_cast<std::size_t>(c)][i] = static_cast<float>(v) / 32768.0f;
                }
            }
            return true;
        }
        // RIFF pads a chunk of odd size with one byte that its size leaves out: a body of 5 bytes
        // moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    error = "no data chunk";
    return false;
}

bool decode_ogg(const std::string& path, Audio& out, std::string& error) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    vorbis_info* info = ov_info(&file, -1);
    out.rate = static_cast<int>(info->rate);
    out.channels.assign(static_cast<std::size_t>(info->channels), {});
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // Returns the frames decoded per channel, 0 at the end of the stream or a negative error
        // code. `pcm` points into the decoder's own buffers, so the samples are copied out before
        // the next call.
        long got = ov_read_float(&file, &pcm, 4096, &section);
        if (got < 0) {
            error = "decode error " + std::to_string(got);
            ov_clear(&file);
            return false;
        }
        if (got == 0) {
            break;
        }
        for (std::size_t c = 0; c < out.channels.size(); ++c) {
            out.channels[c].insert(out.channels[c].end(), pcm[c], pcm[c] + got);
        }
    }
    ov_clear(&file);
    return true;
}

double peak_of(const Audio& a) {
    double peak = 0.0;
    for (const auto& ch : a.channels) {
        for (float v : ch) {
            peak = std::max(peak, static_cast<double>(std::fabs(v)));
        }
    }
    return peak;
}

// Takes a power, hence the factor 10 and not 20. The floor turns silence into -200 dB instead of
// minus infinity.
double db(double power) {
    return 10.0 * std::log10(std::max(power, 1e-20));
}

// Gated mean power in dB: 20 ms blocks, blocks under -60 dB dropped, then blocks more than
// 10 dB under the mean of the rest dropped, so a short sound is measured while it sounds.
double loudness_db(const Audio& a) {
    // 882 frames at 44100 Hz. The last block may be shorter, and is averaged over its own length.
    const std::size_t block = static_cast<std::size_t>(a.rate) / 50;
    std::vector<double> powers;
    for (std::size_t start = 0; start < a.frames(); start += block) {
        std::size_t end = std::min(a.frames(), start + block);
        double sum = 0.0;
        for (const auto& ch : a.channels) {
            for (std::size_t i = start; i < end; ++i) {
                sum += static_cast<double>(ch[i]) * ch[i];
            }
        }
        powers.push_back(sum / static_cast<double>((end - start) * a.channels.size()));
    }
    auto gated = [&](double threshold) {
        double sum = 0.0;
        int n = 0;
        for (double p : powers) {
            if (db(p) > threshold) {
                sum += p;
                ++n;
            }
        }
        return n > 0 ? sum / n : 0.0;
    };
    // The inner call gates at -60 dB, and its mean sets the second gate. Blocks at -20, -20, -40
    // and -70 dB lose the last one first; the rest average about -21.7 dB, so the gate at -31.7
    // drops the -40 block and the result is -20 dB.
    return db(gated(db(gated(-60.0)) - 10.0));
}

// Needs from < to, as an empty range would divide by zero.
double rms(const std::vector<float>& v, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(v[i]) * v[i];
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

struct SoundCase {
    int index;
    bool music;
};

const SoundCase k_sounds[] = {{0, false}, {1, false}, {2, true}, {4, false}, {5, false}};

// Decodes each sound once for all tests.
class Sounds : public ::testing::Test {
protected:
    // A failure is stored with its sound rather than asserted here, so each index keeps an entry
    // and EveryIndexDecodesToAudio can name the one that failed.
    static void SetUpTestSuite() {
        host::Resources resources(VINTARO_RESOURCES);
        for (const auto& s : k_sounds) {
            Decoded d{s, {}, ""};
            auto file = resources.file_for("Sounds/" + std::to_string(s.index));
            std::string error;
            if (file.empty()) {
                d.error = "missing";
            } else if (file.extension() == ".wav") {
                auto bytes = resources.read("Sounds/" + std::to_string(s.index));
                if (!bytes.ok() || !decode_wav(*bytes, d.audio, error)) {
                    d.error = bytes.ok() ? error : bytes.error();
                }
            } else if (file.extension() == ".ogg") {
                if (!decode_ogg(file.string(), d.audio, error)) {
                    d.error = error;
                }
            } else {
                d.error = "neither WAV nor OGG: " + file.string();
            }
            s_decoded.push_back(std::move(d));
        }
    }
    static void TearDownTestSuite() { s_decoded.clear(); }

    struct Decoded {
        SoundCase sound;
        Audio audio;
        std::string error;
    };
    static std::vector<Decoded> s_decoded;

    static const Audio& music() {
        for (const auto& d : s_decoded) {
            if (d.sound.music) {
                return d.audio;
            }
        }
        // Static because a reference is returned; its zero frames make both music tests fail.
        static const Audio none;
        return none;
    }
};

std::vector<Sounds::Decoded> Sounds::s_decoded;

} // namespace

TEST_F(Sounds, EveryIndexDecodesToAudio) {
    for (const auto& d : s_decoded) {
        SCOPED_TRACE("sound " + std::to_string(d.sound.index));
        EXPECT_EQ(d.error, "");
        EXPECT_TRUE(d.audio.rate == 44100 || d.audio.rate == 48000) << d.audio.rate;
        EXPECT_GE(d.audio.channels.size(), 1u);
        EXPECT_LE(d.audio.channels.size(), 2u);
        EXPECT_GT(d.audio.frames(), 0u);
    }
}

TEST_F(Sounds, PeaksStayBelowFullScale) {
    for (const auto& d : s_decoded) {
        double peak = peak_of(d.audio);
        EXPECT_LT(20.0 * std::log10(std::max(peak, 1e-9)), -1.0)
            << "sound " << d.sound.index << " peaks at " << peak;
        // Silence would pass the clipping check; it is a fault of its own.
        EXPECT_GT(peak, 0.05) << "sound " << d.sound.index << " is nearly silent";
    }
}

TEST_F(Sounds, LoudnessSitsInOneNormalisedBand) {
    // The start values lie outside the accepted band, `hi` at the floor of db(), so the first
    // sound replaces both. Sounds at -26 and -19 dB each pass the band but fail the spread, being
    // 7 dB apart.
    double lo = 0.0;
    double hi = -200.0;
    for (const auto& d : s_decoded) {
        double l = loudness_db(d.audio);
        EXPECT_GT(l, -28.0) << "sound " << d.sound.index;
        EXPECT_LT(l, -14.0) << "sound " << d.sound.index;
        lo = std::min(lo, l);
        hi = std::max(hi, l);
    }
    EXPECT_LT(hi - lo, 6.0) << "sounds differ too much in loudness";
}

TEST_F(Sounds, InterfaceSoundsAreShortStartAtRestAndDieAway) {
    for (const auto& d : s_decoded) {
        // An empty sound has no first sample to read, and the decoding test already reports it.
        if (d.sound.music || d.audio.frames() == 0) {
            continue;
        }
        SCOPED_TRACE("sound " + std::to_string(d.sound.index));
        EXPECT_LE(d.audio.seconds(), 1.5);
        EXPECT_GE(d.audio.seconds(), 0.03);
        // A first sample far from zero clicks; a tail still ringing within 46 dB of the peak in
        // the last 10 ms was cut off rather than faded.
        const double peak = peak_of(d.audio);
        const std::size_t tail = static_cast<std::size_t>(d.audio.rate) / 100;
        for (const auto& ch : d.audio.channels) {
            EXPECT_LT(std::fabs(ch.front()), 0.01f);
            EXPECT_LT(rms(ch, ch.size() - tail, ch.size()), peak * 0.005);
        }
    }
}

TEST_F(Sounds, MusicLastsAtLeastAMinute) {
    EXPECT_GE(music().seconds(), 60.0);
}

TEST_F(Sounds, MusicLoopSeamIsContinuous) {
    const Audio& a = music();
    // More than one second guarantees that the two half-second windows below do not overlap.
    ASSERT_GT(a.frames(), static_cast<std::size_t>(a.rate));
    const std::size_t n = a.frames();
    for (std::size_t c = 0; c < a.channels.size(); ++c) {
        SCOPED_TRACE("channel " + std::to_string(c));
        const auto& x = a.channels[c];
        // How far one sample usually moves from the last, and how much that step changes from
        // one sample to the next.
        double step_sum = 0.0;
        double bend_sum = 0.0;
        for (std::size_t i = 2; i < n; ++i) {
            double step = x[i] - x[i - 1];
            // The second difference, the newest step minus the one before: samples 0.1, 0.3, 0.4
            // step by 0.2 and then 0.1, a bend of -0.1.
            double bend = x[i] - 2.0 * x[i - 1] + x[i - 2];
            step_sum += step * step;
            bend_sum += bend * bend;
        }
        double step_rms = std::sqrt(step_sum / static_cast<double>(n - 2));
        double bend_rms = std::sqrt(bend_sum / static_cast<double>(n - 2));
        // Across the seam: the last sample steps into the first no further than samples
        // usually move, and the slope leaving the seam matches the slope arriving at it.
        double seam_step = x[0] - x[n - 1];
        double slope_in = x[n - 1] - x[n - 2];
        double slope_out = x[1] - x[0];
        // The limits scale with the music's own movement, so bright and dull tracks are judged
        // alike; the small constant keeps them above zero for a nearly still channel.
        EXPECT_LT(std::fabs(seam_step), 4.0 * step_rms + 1e-4);
        EXPECT_LT(std::fabs(slope_out - slope_in), 4.0 * bend_rms + 1e-4);
        // No fade at either end: the half seconds before and after the seam are alike.
        const std::size_t half = static_cast<std::size_t>(a.rate) / 2;
        double end_level = rms(x, n - half, n);
        double start_level = rms(x, 0, half);
        EXPECT_LT(std::fabs(20.0 * std::log10(end_level / start_level)), 6.0);
        // A track that fades out and back in could have matching levels on both sides, so the end
        // must also be audible in itself.
        EXPECT_GT(end_level, 0.005);
    }
}
