// render_icon: draws the game's icon at each size the desktop's icon theme asks for, with
// the game's own SVG rasterizer, so the PNGs always match the SVG they come from.
//   render_icon <icon.svg> <out folder> <size>...   writes <out>/<size>x<size>/apps/vornel.png
#include "platform/backend/sdl/PicturePrefetch.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool writePng(const std::string& svg, int size, const std::filesystem::path& file) {
    SDL_Surface* surface = platform::sdl::rasterizeSvg(svg, size, size);
    if (!surface) return false;
    const bool exact = surface->w == size && surface->h == size;
    const bool saved = exact && IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_icon <icon.svg> <out folder> <size>...\n");
        return 2;
    }
    const std::string svg = readFile(argv[1]);
    if (svg.empty()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const std::string side = std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[2]) / (side + "x" + side) / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (size <= 0 || error || !writePng(svg, size, folder / "vornel.png")) {
            std::fprintf(stderr, "render_icon: could not write the %s px icon: %s\n", argv[i], SDL_GetError());
            return 1;
        }
    }
    return 0;
}
