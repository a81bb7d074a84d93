/*
 * Encodes channels of float samples completely in memory, as WAV or as Ogg Vorbis, and then writes
 * the bytes to disk in one go. Both writers refuse a sound with no channels, take the frame count
 * from the first channel and end in the same file-writing helper, so an encoding that fails leaves
 * the target file untouched. The other channels must hold at least as many samples as the first.
 * The Vorbis path feeds chunks to the encoder and gathers the Ogg pages as they fill.
 */
#include "audio_files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vorbis/vorbisenc.h>

namespace sounds {
namespace {

constexpr int k_ogg_serial = 0x56494e54;
constexpr int k_vorbis_chunk = 4096;

void put_u16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

// Shifting out the low byte first gives little-endian order on any host: 0x12345678 becomes 78 56
// 34 12.
void put_u32(std::vector<char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
}

// Copies exactly four characters and no terminator, so the tag must have at least four.
void put_tag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

host::Result<void> write_bytes(const std::vector<char>& bytes, const std::filesystem::path& file) {
    std::error_code ec;
    // An error here is not reported by itself; if the folder is missing, opening the file fails
    // and the check below catches it.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check after it also sees a write that fails at the last
    // moment.
    out.close();
    if (!out) {
        return host::fail("cannot write " + file.string());
    }
    return {};
}

std::int16_t to_pcm16(float v) {
    // Without the clamp, a sample beyond full scale would not fit in 16 bits. Scaling by 32767
    // keeps both sides symmetrical: -1 gives -32767 and 1 gives 32767.
    float c = std::clamp(v, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lrint(c * 32767.0f));
}

// Holds the encoder's state and frees it however the encoding ends.
struct VorbisEncoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once dsp, block and stream are initialised. If set-up fails earlier, the destructor
    // clears only the comment and info.
    bool started = false;

    VorbisEncoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~VorbisEncoder() {
        // Torn down in reverse order of set-up, as the block depends on the dsp state and that on
        // the info.
        if (started) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would share the library's pointers and free them twice.
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;
};

void append_page(std::vector<char>& out, const ogg_page& page) {
    out.insert(out.end(), reinterpret_cast<const char*>(page.header),
               reinterpret_cast<const char*>(page.header) + page.header_len);
    out.insert(out.end(), reinterpret_cast<const char*>(page.body),
               reinterpret_cast<const char*>(page.body) + page.body_len);
}

} // namespace

host::Result<void> write_wav(const Channels& sound, const std::filesystem::path& file) {
    if (sound.empty()) {
        return host::fail("wav: no channels for " + file.string());
    }
    const auto channels = static_cast<std::uint16_t>(sound.size());
    const auto frames = static_cast<std::uint32_t>(sound[0].size());
    const std::uint32_t data_bytes = frames * channels * 2;
    std::vector<char> out;
    put_tag(out, "RIFF");
    // The 36 counts what follows this field before the samples: 4 for WAVE, 24 for the format
    // chunk and 8 for the data chunk's header. For 100 stereo frames data_bytes is 400 and this
    // field is 436.
    put_u32(out, 36 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, 1); // PCM
    put_u16(out, channels);
    put_u32(out, k_rate);
    put_u32(out, k_rate * channels * 2);
    put_u16(out, static_cast<std::uint16_t>(channels * 2));
    put_u16(out, 16);
    put_tag(out, "data");
    put_u32(out, data_bytes);
    // WAV interleaves its samples: one from each channel for a frame, then the next frame.
    for (std::uint32_t i = 0; i < frames; ++i) {
        for (const auto& channel : sound) {
            put_u16(out, static_cast<std::uint16_t>(to_pcm16(channel[i])));
        }
    }
    return write_bytes(out, file);
}

host::Result<void> write_ogg_vorbis(const Channels& sound, float quality,
                                    const std::filesystem::path& file) {
    if (sound.empty()) {
        return host::fail("ogg: no channels for " + file.string());
    }
    VorbisEncoder enc;
    const int channels = static_cast<int>(sound.size());
    if (vorbis_encode_init_vbr(&enc.info, channels, k_rate, quality) != 0) {
        return host::fail("ogg: vorbis encoder set-up failed for " + file.string());
    }
    vorbis_comment_add_tag(&enc.comment, "TITLE", file.stem().string().c_str());
    vorbis_analysis_init(&enc.dsp, &enc.info);
    vorbis_block_init(&enc.dsp, &enc.block);
    ogg_stream_init(&enc.stream, k_ogg_serial);
    enc.started = true;

    std::vector<char> out;
    ogg_packet header{};
    ogg_packet comments{};
    ogg_packet codebooks{};
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &comments, &codebooks);
    // Vorbis requires these three header packets in this order, ahead of any audio.
    ogg_stream_packetin(&enc.stream, &header);
    ogg_stream_packetin(&enc.stream, &comments);
    ogg_stream_packetin(&enc.stream, &codebooks);
    ogg_page page{};
    // The audio starts on a fresh page, as the Ogg Vorbis mapping asks.
    while (ogg_stream_flush(&enc.stream, &page) != 0) {
        append_page(out, page);
    }

    const std::size_t frames = sound[0].size();
    std::size_t done = 0;
    bool finished = false;
    while (!finished) {
        // 10000 frames go in as 4096, 4096 and 1808; the next pass gets 0 and ends the stream. An
        // empty sound goes straight to that last pass.
        const std::size_t count = std::min<std::size_t>(k_vorbis_chunk, frames - done);
        if (count == 0) {
            // Writing zero samples tells the encoder that the input is over, so it can release its
            // remaining blocks and mark the last packet.
            vorbis_analysis_wrote(&enc.dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(count));
            for (int c = 0; c < channels; ++c) {
                std::copy_n(sound[static_cast<std::size_t>(c)].begin() +
                                static_cast<std::ptrdiff_t>(done),
                            count, buffer[c]);
            }
            vorbis_analysis_wrote(&enc.dsp, static_cast<int>(count));
            done += count;
        }
        while (vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
            // No packet is taken here, because the bitrate manager hands the packets out below.
            vorbis_analysis(&enc.block, nullptr);
            vorbis_bitrate_addblock(&enc.block);
            ogg_packet packet{};
            while (vorbis_bitrate_flushpacket(&enc.dsp, &packet) != 0) {
                ogg_stream_packetin(&enc.stream, &packet);
                while (ogg_stream_pageout(&enc.stream, &page) != 0) {
                    // The page points into the stream's own buffers, so its bytes are copied
                    // before the next call on the stream.
                    append_page(out, page);
                    finished = finished || ogg_page_eos(&page) != 0;
                }
            }
        }
        if (count == 0) {
            // Whatever the last pages hold is written out even without an end-of-stream flag.
            while (ogg_stream_flush(&enc.stream, &page) != 0) {
                append_page(out, page);
            }
            finished = true;
        }
    }
    return write_bytes(out, file);
}

} // namespace sounds
