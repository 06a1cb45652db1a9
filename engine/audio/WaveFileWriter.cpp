#include "engine/audio/WaveFileWriter.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/AtomicFile.h"

namespace engine {

namespace {

static_assert(std::endian::native == std::endian::little, "WAV samples are written as they lie in memory");

constexpr std::size_t HEADER_BYTES = 44;
// The RIFF size field counts everything after its own 8 bytes in 32 bits.
constexpr std::uint64_t MAX_DATA_BYTES = 0xFFFFFFFFull - (HEADER_BYTES - 8);
constexpr std::string_view TEMPORARY_SUFFIX = ".part-XXXXXX";

void Put16(std::array<unsigned char, HEADER_BYTES>& header, std::size_t at, std::uint32_t value) {
    header[at] = static_cast<unsigned char>(value & 0xFF);
    header[at + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

void Put32(std::array<unsigned char, HEADER_BYTES>& header, std::size_t at, std::uint32_t value) {
    Put16(header, at, value & 0xFFFF);
    Put16(header, at + 2, value >> 16);
}

std::array<unsigned char, HEADER_BYTES> Header(int sampleRate, int channels, std::uint32_t dataBytes) {
    std::array<unsigned char, HEADER_BYTES> header{};
    const auto text = [&header](std::size_t at, const char (&word)[5]) { std::memcpy(header.data() + at, word, 4); };
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels) * 2;
    text(0, "RIFF");
    Put32(header, 4, dataBytes + static_cast<std::uint32_t>(HEADER_BYTES - 8));
    text(8, "WAVE");
    text(12, "fmt ");
    Put32(header, 16, 16); // the plain PCM format block
    Put16(header, 20, 1);  // PCM
    Put16(header, 22, static_cast<std::uint32_t>(channels));
    Put32(header, 24, static_cast<std::uint32_t>(sampleRate));
    Put32(header, 28, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    Put16(header, 32, blockAlign);
    Put16(header, 34, 16);
    text(36, "data");
    Put32(header, 40, dataBytes);
    return header;
}

} // namespace

WaveFileWriter::~WaveFileWriter() { Abandon(); }

bool WaveFileWriter::Open(const std::string& path, int sampleRate, int channels, std::string& error) {
    Abandon();
    if (path.empty() || sampleRate < 1 || channels < 1) {
        error = "a WAV file needs a name, a sample rate and channels";
        return false;
    }
    std::filesystem::path directory = std::filesystem::path(path).parent_path();
    if (directory.empty()) directory = ".";
    // Beside the asked name: the rename that finishes the file only works within one file system.
    std::string temporary = (directory / (std::filesystem::path(path).filename().string() + std::string(TEMPORARY_SUFFIX))).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = "cannot create a file in '" + directory.string() + "': " + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; a sound file is as readable as any other the user makes.
    fchmod(fd, AtomicFile::NewFileMode(AtomicFile::Readers::Anyone));
    _file = fdopen(fd, "wb");
    if (_file == nullptr) {
        error = "cannot write '" + temporary + "': " + std::strerror(errno);
        close(fd);
        unlink(temporary.c_str());
        return false;
    }
    _path = path;
    _temporary = temporary;
    _sampleRate = sampleRate;
    _channels = channels;
    _frames = 0;
    _failure.clear();
    // The sizes are not known yet; Finish writes them over these.
    const auto header = Header(sampleRate, channels, 0);
    if (std::fwrite(header.data(), 1, header.size(), _file) != header.size())
        _failure = "cannot write '" + _temporary + "': " + std::strerror(errno);
    return true;
}

void WaveFileWriter::Append(const std::int16_t* samples, std::int64_t frames) {
    if (_file == nullptr || !_failure.empty() || frames <= 0) return;
    const std::uint64_t frameBytes = static_cast<std::uint64_t>(_channels) * 2;
    const std::uint64_t room = (MAX_DATA_BYTES - static_cast<std::uint64_t>(_frames) * frameBytes) / frameBytes;
    if (static_cast<std::uint64_t>(frames) > room) {
        _failure = "'" + _path + "' reached the 4 GiB a WAV file can hold; the rest of the sound was dropped";
        frames = static_cast<std::int64_t>(room);
    }
    const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(_channels);
    if (std::fwrite(samples, sizeof(std::int16_t), count, _file) != count) {
        _failure = "cannot write '" + _temporary + "': " + std::strerror(errno);
        return;
    }
    _frames += frames;
}

bool WaveFileWriter::Finish(std::string& error) {
    if (_file == nullptr) {
        error = "no WAV file is being written";
        return false;
    }
    if (!_failure.empty()) {
        error = _failure;
        Abandon();
        return false;
    }
    const std::uint64_t dataBytes = static_cast<std::uint64_t>(_frames) * static_cast<std::uint64_t>(_channels) * 2;
    const auto header = Header(_sampleRate, _channels, static_cast<std::uint32_t>(dataBytes));
    const bool written = std::fseek(_file, 0, SEEK_SET) == 0 &&
                         std::fwrite(header.data(), 1, header.size(), _file) == header.size() &&
                         std::fflush(_file) == 0 && fsync(fileno(_file)) == 0;
    if (!written) {
        error = "cannot write '" + _temporary + "': " + std::strerror(errno);
        Abandon();
        return false;
    }
    const int closed = std::fclose(_file);
    _file = nullptr;
    if (closed != 0 || std::rename(_temporary.c_str(), _path.c_str()) != 0) {
        error = (closed != 0 ? "cannot write '" + _temporary + "': " : "cannot name the sound file '" + _path + "': ") +
                std::strerror(errno);
        unlink(_temporary.c_str());
        return false;
    }
    return true;
}

void WaveFileWriter::Abandon() {
    if (_file == nullptr) return;
    std::fclose(_file);
    unlink(_temporary.c_str());
    _file = nullptr;
}

} // namespace engine
