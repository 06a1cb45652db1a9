/*
 * Streams 16-bit PCM samples into a pending file behind a 44-byte header. Open writes the header
 * with zero sizes as a placeholder, Append adds samples after it, and Finish writes the header
 * again with the real sizes before committing the file to its name. The frame count ties these
 * together: Append raises it only for samples that were written, and Finish computes the sizes
 * from it.
 */
#include "engine/audio/WaveFileWriter.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "engine/platform/AtomicFile.h"

namespace engine {

namespace {

static_assert(std::endian::native == std::endian::little, "WAV samples are written as they lie in memory");

// 12 bytes of RIFF and WAVE tags, 24 of format block with its tag and size, and 8 of data tag and
// size.
constexpr std::size_t HEADER_BYTES = 44;
// The RIFF size field counts everything after its own 8 bytes in 32 bits.
constexpr std::uint64_t MAX_DATA_BYTES = 0xFFFFFFFFull - (HEADER_BYTES - 8);

// Stores the low byte first, as WAV requires: 0x1234 becomes 34 12.
void Put16(std::array<unsigned char, HEADER_BYTES>& header, std::size_t at, std::uint32_t value) {
    header[at] = static_cast<unsigned char>(value & 0xFF);
    header[at + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

// The low half goes first as well, so 44100 (0xAC44) is stored as 44 AC 00 00.
void Put32(std::array<unsigned char, HEADER_BYTES>& header, std::size_t at, std::uint32_t value) {
    Put16(header, at, value & 0xFFFF);
    Put16(header, at + 2, value >> 16);
}

std::array<unsigned char, HEADER_BYTES> Header(int sampleRate, int channels, std::uint32_t dataBytes) {
    std::array<unsigned char, HEADER_BYTES> header{};
    // The array of 5 is four letters and the terminating zero, which is not copied.
    const auto text = [&header](std::size_t at, const char (&word)[5]) { std::memcpy(header.data() + at, word, 4); };
    // Bytes in one frame, at 2 per sample: 4 for stereo.
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels) * 2;
    text(0, "RIFF");
    Put32(header, 4, dataBytes + static_cast<std::uint32_t>(HEADER_BYTES - 8));
    text(8, "WAVE");
    text(12, "fmt ");
    Put32(header, 16, 16); // the plain PCM format block
    Put16(header, 20, 1);  // PCM
    Put16(header, 22, static_cast<std::uint32_t>(channels));
    Put32(header, 24, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 44100 stereo frames of 4 bytes make 176400.
    Put32(header, 28, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    Put16(header, 32, blockAlign);
    Put16(header, 34, 16);
    text(36, "data");
    Put32(header, 40, dataBytes);
    return header;
}

std::string_view Bytes(const std::array<unsigned char, HEADER_BYTES>& header) {
    return {reinterpret_cast<const char*>(header.data()), header.size()};
}

} // namespace

bool WaveFileWriter::Open(const std::string& path, int sampleRate, int channels, std::string& error) {
    // A recording still under way is given up before the new one starts.
    _file.Abandon();
    if (path.empty() || sampleRate < 1 || channels < 1) {
        error = "a WAV file needs a name, a sample rate and channels";
        return false;
    }
    // What a killed run left beside the name goes first; a recording is as readable as any other
    // file the user makes.
    AtomicFile::RemoveStaleTemporaries(path);
    if (!_file.Begin(path, error, AtomicFile::Readers::Anyone)) return false;
    _path = path;
    _sampleRate = sampleRate;
    _channels = channels;
    _frames = 0;
    _failure.clear();
    // The sizes are not known yet; Finish writes them over these.
    if (!_file.Append(Bytes(Header(sampleRate, channels, 0))))
        _failure = "cannot write '" + _file.TemporaryName() + "': " + std::strerror(errno);
    return true;
}

void WaveFileWriter::Append(const std::int16_t* samples, std::int64_t frames) {
    // Returning once a failure is noted keeps the first message from being overwritten by a later
    // one.
    if (!_file.IsOpen() || !_failure.empty() || frames <= 0) return;
    const std::uint64_t frameBytes = static_cast<std::uint64_t>(_channels) * 2;
    // Whole frames that still fit, rounded down so a frame is never split. Stereo from the start
    // has room for 4294967259 / 4 = 1073741814 frames. The subtraction cannot wrap, because the
    // frames already counted were held to the same limit.
    const std::uint64_t room = (MAX_DATA_BYTES - static_cast<std::uint64_t>(_frames) * frameBytes) / frameBytes;
    if (static_cast<std::uint64_t>(frames) > room) {
        _failure = "'" + _path + "' reached the 4 GiB a WAV file can hold; the rest of the sound was dropped";
        frames = static_cast<std::int64_t>(room);
    }
    const std::size_t bytes = static_cast<std::size_t>(frames) * static_cast<std::size_t>(frameBytes);
    if (!_file.Append({reinterpret_cast<const char*>(samples), bytes})) {
        _failure = "cannot write '" + _file.TemporaryName() + "': " + std::strerror(errno);
        return;
    }
    _frames += frames;
}

bool WaveFileWriter::Finish(std::string& error) {
    if (!_file.IsOpen()) {
        error = "no WAV file is being written";
        return false;
    }
    if (!_failure.empty()) {
        error = _failure;
        _file.Abandon();
        return false;
    }
    // Append's limit keeps this within 32 bits, so the cast below loses nothing. One second of
    // stereo at 44100 Hz gives 176400 here and 176436 in the RIFF size field.
    const std::uint64_t dataBytes = static_cast<std::uint64_t>(_frames) * static_cast<std::uint64_t>(_channels) * 2;
    // The new header is exactly as long as the placeholder, so the samples behind it stay
    // untouched.
    if (!_file.WriteAt(0, Bytes(Header(_sampleRate, _channels, static_cast<std::uint32_t>(dataBytes))))) {
        error = "cannot write '" + _file.TemporaryName() + "': " + std::strerror(errno);
        _file.Abandon();
        return false;
    }
    return _file.Commit(error);
}

} // namespace engine
