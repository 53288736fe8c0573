/*
 * Encodes a finished stereo track to disk, as Vorbis in Ogg pages or as plain 16-bit PCM. For
 * Vorbis, samples enter libvorbis in chunks, come back as blocks and then packets, and libogg
 * gathers the packets into pages for the file. The library structs sit in one object whose flags
 * record how far set-up got, so an early return releases just what was started. Both writers
 * report failure through a false result and the error string.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace audiogen {

namespace {

// libvorbis's encoder state, released however we leave.
class Encoder {
public:
    Encoder()
    {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder()
    {
        // Set-up is undone in reverse: the block refers to the dsp state and that to info, so info
        // goes last. A struct whose flag is still false was never initialised and must not be
        // cleared.
        if (streamStarted)
            ogg_stream_clear(&stream);
        if (blockStarted)
            vorbis_block_clear(&block);
        if (analysisStarted)
            vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    vorbis_info info;
    vorbis_comment comment;
    // This and the next two stay uninitialised until writeOgg sets them up and raises the matching
    // flag.
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool analysisStarted = false;
    bool blockStarted = false;
    bool streamStarted = false;
};

bool writePage(FILE* file, const ogg_page& page)
{
    // With an item size of 1, fwrite returns a byte count, so a short write shows as a mismatch.
    return std::fwrite(page.header, 1, size_t(page.header_len), file) == size_t(page.header_len) &&
           std::fwrite(page.body, 1, size_t(page.body_len), file) == size_t(page.body_len);
}

}  // namespace

bool writeWav(const std::string& path, const Track& track, std::string& error)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        return false;
    }
    const uint32_t dataBytes = uint32_t(track.frames()) * 4u;
    // Bytes are split out by shifting, so the file is little-endian whatever the host's byte
    // order.
    auto u32 = [&](uint32_t v) {
        unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        std::fwrite(b, 1, 4, file);
    };
    auto u16 = [&](uint16_t v) {
        unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)};
        std::fwrite(b, 1, 2, file);
    };
    std::fwrite("RIFF", 1, 4, file);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data chunk's header make 36. A track of 1000 frames has 4000 data bytes and a size of
    // 4036.
    u32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, file);
    u32(16);
    u16(1);
    u16(2);
    u32(kRate);
    u32(kRate * 4);
    u16(4);
    u16(16);
    std::fwrite("data", 1, 4, file);
    u32(dataBytes);
    for (long i = 0; i < track.frames(); ++i) {
        for (float s : {track.left[size_t(i)], track.right[size_t(i)]}) {
            // Clamping comes first because a louder sample would wrap round in the 16-bit cast.
            // Full scale maps to 32767 and -32767; -32768 is not used.
            long v = std::lround(std::clamp(double(s), -1.0, 1.0) * 32767.0);
            u16(uint16_t(int16_t(v)));
        }
    }
    // The single writes go unchecked because the stream's error flag is sticky. It has to be read
    // before fclose, which can itself fail while flushing.
    bool ok = std::ferror(file) == 0;
    if (std::fclose(file) != 0 || !ok) {
        error = std::string("cannot write ") + path;
        return false;
    }
    return true;
}

long fileSize(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return -1;
    return long(info.st_size);
}

bool writeOgg(const std::string& path, const Track& track, double quality, int serial, const std::string& title,
              std::string& error)
{
    Encoder enc;
    if (vorbis_encode_init_vbr(&enc.info, 2, kRate, float(quality)) != 0) {
        error = "the Vorbis encoder refused its settings";
        return false;
    }
    vorbis_comment_add_tag(&enc.comment, "TITLE", title.c_str());
    vorbis_comment_add_tag(&enc.comment, "ARTIST", "Tessark");
    if (vorbis_analysis_init(&enc.dsp, &enc.info) != 0) {
        error = "the Vorbis encoder could not start";
        return false;
    }
    enc.analysisStarted = true;
    vorbis_block_init(&enc.dsp, &enc.block);
    enc.blockStarted = true;
    ogg_stream_init(&enc.stream, serial);
    enc.streamStarted = true;

    const std::string partial = path + ".part";
    FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr) {
        error = std::string("cannot write ") + partial + ": " + std::strerror(errno);
        return false;
    }
    bool ok = true;

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&enc.stream, &header);
    ogg_stream_packetin(&enc.stream, &commentHeader);
    ogg_stream_packetin(&enc.stream, &codeHeader);
    ogg_page page;
    // Flushing forces the three headers out even on a part-filled page, since Vorbis audio must
    // begin on a fresh page.
    while (ok && ogg_stream_flush(&enc.stream, &page) != 0)
        ok = writePage(file, page);

    // A loop is fed to the encoder with its start again after its end, so
    // the codec hears the seam as the player will; the last granule
    // position says where the piece really ends, and decoders drop what
    // lies beyond. (Decoders keep whatever comes first, so the start
    // cannot be padded the same way: the loop is turned to start where it
    // is nearly silent instead.)
    const long frames = track.frames();
    const long roll = track.circular() ? std::min(frames, 2048L) : 0;
    auto sample = [&](const std::vector<float>& side, long i) { return side[size_t(i % frames)]; };
    const long chunk = 1024;
    long next = 0;
    bool finished = false;
    while (ok && !finished) {
        // A circular track of 5000 frames feeds 7048 samples: six chunks of 1024, one of 904, then
        // a count of 0 that signals the end. An empty track goes straight to 0, so the modulo in
        // sample() is never reached.
        long count = std::min(chunk, frames + roll - next);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&enc.dsp, int(count));
            for (long k = 0; k < count; ++k) {
                buffer[0][k] = sample(track.left, next + k);
                buffer[1][k] = sample(track.right, next + k);
            }
            vorbis_analysis_wrote(&enc.dsp, int(count));
            next += count;
        } else {
            vorbis_analysis_wrote(&enc.dsp, 0);  // end of stream
        }
        while (ok && !finished && vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
            vorbis_analysis(&enc.block, nullptr);
            vorbis_bitrate_addblock(&enc.block);
            ogg_packet packet;
            while (ok && !finished && vorbis_bitrate_flushpacket(&enc.dsp, &packet) == 1) {
                if (roll > 0) {
                    // With 5000 frames, a packet ending at 5056 is marked as ending at 5000. The
                    // end-of-stream flag makes libogg release the page at once, which sets
                    // finished, and later packets holding the repeated start are not added.
                    if (packet.granulepos >= frames) {
                        packet.granulepos = frames;  // the last sample of the piece is complete
                        packet.e_o_s = 1;
                    }
                }
                ogg_stream_packetin(&enc.stream, &packet);
                while (ok && ogg_stream_pageout(&enc.stream, &page) != 0) {
                    ok = writePage(file, page);
                    if (ogg_page_eos(&page))
                        finished = true;
                }
            }
        }
        if (count <= 0 && !finished) {
            // Whatever is left in the stream goes out as a last page.
            while (ok && ogg_stream_flush(&enc.stream, &page) != 0)
                ok = writePage(file, page);
            finished = true;
        }
    }
    // Closing flushes buffered bytes, so a full disk may show up only here. The rename must wait
    // for it, or path could name an incomplete file.
    if (std::fclose(file) != 0)
        ok = false;
    if (!ok) {
        error = std::string("cannot write ") + partial + ": " + std::strerror(errno);
        std::remove(partial.c_str());
        return false;
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        error = std::string("cannot rename ") + partial + " to " + path + ": " + std::strerror(errno);
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

}  // namespace audiogen
