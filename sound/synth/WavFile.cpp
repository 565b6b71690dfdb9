/*
 * Turns a clip into the bytes of a PCM WAV file and puts them on disk. The Put helpers append the
 * low byte first, as RIFF wants, whatever the byte order of the machine. EncodeWav builds the
 * whole file in memory, so WriteWav can hand it over in one write and then rename the result.
 */
#include "sound/synth/WavFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFFu);
    Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}
} // namespace

std::vector<uint8_t> EncodeWav(const SynthClip& clip) {
    const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
    const uint32_t blockAlign = uint32_t(clip.channels) * 2;
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes, plus the
    // samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, uint32_t(clip.channels));
    Put32(out, uint32_t(clip.sampleRate));
    Put32(out, uint32_t(clip.sampleRate) * blockAlign);
    Put16(out, blockAlign);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : clip.samples) Put16(out, uint16_t(s));
    return out;
}

bool WriteWav(const std::string& path, const SynthClip& clip) {
    const std::vector<uint8_t> bytes = EncodeWav(clip);
    // Two runs writing the same file at once (two builds' tests) must never leave
    // a half-written one behind.
    const std::string temp = path + ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    // The temporary sits in the same folder as path, so the rename does not have to cross
    // filesystems.
    std::filesystem::rename(temp, path, ec);
    if (!ec) return true;
    std::filesystem::remove(temp, ec);
    return false;
}
