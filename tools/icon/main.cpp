// spinbrawl-icon: writes the game's desktop icon at the given sizes, as the desktop's icon theme
// lays them out: OUTDIR/<size>x<size>/apps/spinbrawl.png. Run by the build, for the package.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/render/PngWriter.h"
#include "tools/icon/IconPainter.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: spinbrawl-icon OUTDIR SIZE...\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string_view text = argv[i];
        int size = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (error != std::errc() || end != text.data() + text.size() || size < 16 || size > 1024) {
            std::fprintf(stderr, "spinbrawl-icon: '%s' is not a size from 16 to 1024\n", argv[i]);
            return 2;
        }
        const std::string side = std::to_string(size);
        const std::string path = folder + "/" + side + "x" + side + "/apps/spinbrawl.png";
        std::string why;
        if (!engine::PngWriter::Write(path, size, size, tools::IconPainter::Paint(size), why)) {
            std::fprintf(stderr, "spinbrawl-icon: cannot write %s: %s\n", path.c_str(), why.c_str());
            return 1;
        }
    }
    return 0;
}
