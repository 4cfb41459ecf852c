// The floor a player's window needs: the game's window (same size, flags and hints) with
// the renderer named on the command line (software, the default, or accelerated), as the
// game makes it, whose first frame shows content as the menu's does: a background, a few
// filled rectangles (a card and buttons) and a title and button labels laid out with
// SDL_ttf in the game's font. Prints the CLOCK_MONOTONIC time of that frame's present.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <initializer_list>

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Draws `text` centred on (x, y) in `font`; false when it cannot.
bool drawText(SDL_Renderer* renderer, TTF_Font* font, const char* text, int x, int y) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    if (!surface) return false;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    const SDL_Rect where{x - surface->w / 2, y - surface->h / 2, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) return false;
    SDL_RenderCopy(renderer, texture, nullptr, &where);
    SDL_DestroyTexture(texture);
    return true;
}

void fill(SDL_Renderer* renderer, SDL_Rect rect, Uint8 r, Uint8 g, Uint8 b) {
    SDL_SetRenderDrawColor(renderer, r, g, b, 255);
    SDL_RenderFillRect(renderer, &rect);
}

} // namespace

int main(int argc, char** argv) {
    const bool accelerated = argc > 1 && std::strcmp(argv[1], "accelerated") == 0;
    if (!accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Vornel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                              (accelerated ? SDL_WINDOW_OPENGL : 0));
    if (!window) return 1;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
    TTF_Font* title = TTF_OpenFont(kFont, 64);
    TTF_Font* label = TTF_OpenFont(kFont, 28);
    if (!renderer || !title || !label) return 1;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {}
    fill(renderer, {0, 0, 540, 960}, 24, 28, 48);
    fill(renderer, {60, 160, 420, 520}, 40, 46, 76);
    struct Button {
        const char* text;
        int top;
    };
    bool drawn = drawText(renderer, title, "VORNEL", 270, 260);
    for (const Button& button : {Button{"PLAY", 380}, Button{"SETTINGS", 480}, Button{"HOW TO PLAY", 580}}) {
        fill(renderer, {120, button.top, 300, 72}, 236, 120, 60);
        drawn = drawText(renderer, label, button.text, 270, button.top + 36) && drawn;
    }
    if (!drawn) return 1;
    SDL_RenderPresent(renderer);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("first_present_ns %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    TTF_CloseFont(label);
    TTF_CloseFont(title);
    TTF_Quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
