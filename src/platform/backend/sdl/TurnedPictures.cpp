#include "platform/backend/sdl/TurnedPictures.h"

#include "platform/backend/sdl/PaintedTexture.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {
namespace {

constexpr float kPi = 3.14159265358979f;
// How far (pixels) a corner may move between neighbouring steps.
constexpr float kStepPixels = 2;
constexpr int kFewestSteps = 16;
constexpr int kMostSteps = 720;

} // namespace

int turnStepsFor(int width, int height) {
    const float radius = std::hypot(static_cast<float>(width), static_cast<float>(height)) / 2;
    // A multiple of four, so the quarter turns are steps of their own and come out exact.
    const int steps = 4 * static_cast<int>(std::ceil(2 * kPi * radius / kStepPixels / 4));
    return std::clamp(steps, kFewestSteps, kMostSteps);
}

int nearestTurnStep(float degrees, int steps) {
    const float turns = degrees / 360.0f;
    const long step = std::lround((turns - std::floor(turns)) * static_cast<float>(steps));
    return static_cast<int>(step % steps);
}

void turnedCorners(Vec2 center, Vec2 size, float degrees, SDL_Color color, SDL_Vertex out[4]) {
    // SDL's y points down, so the counter-clockwise screen angle turns the other way.
    const float radians = -degrees * kPi / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    const float hx = size.x / 2, hy = size.y / 2;
    const float corners[4][4] = {{-hx, -hy, 0, 0}, {hx, -hy, 1, 0}, {-hx, hy, 0, 1}, {hx, hy, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        const float x = corners[i][0], y = corners[i][1];
        out[i] = SDL_Vertex{{center.x + x * cs - y * sn, center.y + x * sn + y * cs}, color, {corners[i][2], corners[i][3]}};
    }
}

SDL_Texture* makeTurnedTexture(SDL_Renderer* renderer, SDL_Texture* source, int width, int height, float degrees,
                               int& turnedWidth, int& turnedHeight) {
    const float radians = degrees * kPi / 180.0f;
    const float c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Whole pixels with the same parity as the picture's, so it stays centred on a pixel grid.
    const auto side = [](float extent, int own) {
        int n = static_cast<int>(std::ceil(extent - 1e-3f));
        return n + ((n - own) & 1);
    };
    turnedWidth = side(w * c + h * s, width);
    turnedHeight = side(w * s + h * c, height);
    return paintNewTexture(renderer, turnedWidth, turnedHeight, [&] {
        drawUnblended(source, [&] {
            SDL_Vertex v[4];
            turnedCorners({static_cast<float>(turnedWidth) / 2, static_cast<float>(turnedHeight) / 2}, {w, h}, degrees,
                          SDL_Color{255, 255, 255, 255}, v);
            const int indices[6] = {0, 1, 2, 2, 1, 3};
            SDL_RenderGeometry(renderer, source, v, 4, indices, 6);
        });
    });
}

} // namespace platform::sdl
