#include "platform/backend/sdl/RadialShare.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {
namespace {

constexpr float kPi = 3.14159265358979f;

// A point of the picture, x right and y up from its centre, in halves of its size (-0.5 to 0.5).
struct Local {
    float x, y;
};

// Where the ray at `degrees` clockwise from the top leaves the picture's square.
Local onTheBorder(float degrees) {
    const float radians = degrees * kPi / 180.0f;
    const float dx = std::sin(radians), dy = std::cos(radians);
    const float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {dx * reach, dy * reach};
}

} // namespace

std::vector<SDL_Vertex> radialShareTriangles(SDL_FPoint centre, Vec2 size, float rotationDegrees, float share,
                                             SDL_Color color) {
    share = std::clamp(share, 0.0f, 1.0f);
    if (share <= 0) return {};
    const float sweep = share * 360.0f;
    std::vector<Local> edge{onTheBorder(0)};
    // The corners, clockwise from the top right.
    const Local corners[] = {{0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 0.5f}};
    for (int k = 0; k < 4; ++k)
        if (45.0f + 90.0f * static_cast<float>(k) < sweep) edge.push_back(corners[k]);
    edge.push_back(onTheBorder(sweep));

    // SDL's y points down, so the counter-clockwise screen angle turns the other way.
    const float radians = rotationDegrees * kPi / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    const auto vertex = [&](Local p) {
        const float x = p.x * size.x, y = p.y * size.y;
        const SDL_FPoint at{centre.x + x * cs - y * sn, centre.y - (x * sn + y * cs)};
        return SDL_Vertex{at, color, {p.x + 0.5f, 0.5f - p.y}};
    };
    std::vector<SDL_Vertex> triangles;
    triangles.reserve(3 * (edge.size() - 1));
    for (std::size_t i = 0; i + 1 < edge.size(); ++i) {
        triangles.push_back(vertex({0, 0}));
        triangles.push_back(vertex(edge[i]));
        triangles.push_back(vertex(edge[i + 1]));
    }
    return triangles;
}

} // namespace platform::sdl
