#pragma once
// The system font for tests. fontconfig's first start leaks a little of its configuration on
// some systems (inside the library, for the life of the process); a test asks for the font here
// first, so the leak checker looks away from the library's start rather than from the test.
#include <string>

#include "engine/render/FontAtlas.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

inline bool FindTestFont(std::string& file, int& faceIndex) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler libraryStartIgnored;
#endif
    return engine::FontAtlas::FindFontFile(file, faceIndex);
}
