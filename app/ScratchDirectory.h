#pragma once
// A fresh directory in the temporary folder for one run's throwaway files (a replay's data
// directory, the balance report's children), removed with everything in it when it goes.
#include <filesystem>
#include <string>
#include <string_view>

class ScratchDirectory {
public:
    /// Made as <temporary folder>/<prefix>-XXXXXX; on failure Path() is empty and Error() says why.
    explicit ScratchDirectory(std::string_view prefix);
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    const std::string& Error() const { return _error; }

private:
    std::filesystem::path _path;
    std::string _error;
};
