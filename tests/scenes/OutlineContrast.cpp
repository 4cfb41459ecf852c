#include "scenes/OutlineContrast.h"

#include "support/PixelContrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace testsupport {
namespace {

int strength(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)));
    return most;
}

double ratioOf(std::uint32_t a, std::uint32_t b) {
    return contrastRatio(luminance(a), luminance(b));
}

bool drawn(const Pixels& shown, const Pixels& bare, int x, int y) {
    return strength(shown.at(x, y), bare.at(x, y)) > 8;
}

// How far each pixel of the box lies inside the shape, in pixels (0: the ground); the
// chamfer distance of 3 a step and 4 a diagonal step, near enough the straight one. The
// box's border counts as ground, so a shape cut by it still has an edge there.
struct Depths {
    Box box;
    std::vector<int> thirds;
    double at(int x, int y) const {
        return thirds[static_cast<std::size_t>((y - box.top) * (box.right - box.left) + (x - box.left))] /
               3.0;
    }
};

Depths depthsIn(Box box, const Pixels& shown, const Pixels& bare) {
    const int w = box.right - box.left, h = box.bottom - box.top;
    constexpr int kFar = 1 << 20;
    std::vector<int> d(static_cast<std::size_t>(w * h));
    auto cell = [&](int x, int y) -> int& { return d[static_cast<std::size_t>(y * w + x)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            cell(x, y) = drawn(shown, bare, box.left + x, box.top + y) ? kFar : 0;
    auto relax = [&](int x, int y, int nx, int ny, int step) {
        const int through = nx < 0 || ny < 0 || nx >= w || ny >= h ? step : cell(nx, ny) + step;
        cell(x, y) = std::min(cell(x, y), through);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            relax(x, y, x - 1, y, 3), relax(x, y, x, y - 1, 3);
            relax(x, y, x - 1, y - 1, 4), relax(x, y, x + 1, y - 1, 4);
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            relax(x, y, x + 1, y, 3), relax(x, y, x, y + 1, 3);
            relax(x, y, x + 1, y + 1, 4), relax(x, y, x - 1, y + 1, 4);
        }
    return {box, std::move(d)};
}

// Along one ray from the centre: the outline's best stretch of two pixels in a row, from the
// outermost pixel the shape draws on that ray inward as far as kOutlineBand pixels from the
// ground; -1 when the ray meets none of the shape.
double alongRay(const Depths& depth, const Pixels& shown, const Pixels& bare, double cx, double cy,
                double angle) {
    const Box box = depth.box;
    const double dx = std::cos(angle), dy = -std::sin(angle); // y up
    std::vector<std::array<int, 2>> path;
    for (double r = 0;; r += 0.5) {
        const int x = static_cast<int>(std::lround(cx + dx * r)),
                  y = static_cast<int>(std::lround(cy + dy * r));
        if (x < box.left || y < box.top || x >= box.right || y >= box.bottom) break;
        if (path.empty() || path.back() != std::array<int, 2>{x, y}) path.push_back({x, y});
    }
    int i = static_cast<int>(path.size()) - 1;
    while (i >= 0 &&
           depth.at(path[static_cast<std::size_t>(i)][0], path[static_cast<std::size_t>(i)][1]) == 0)
        --i;
    if (i < 0) return -1;
    // The ground right outside the shape on this ray.
    const auto [gx, gy] = path[static_cast<std::size_t>(std::min(i + 1, static_cast<int>(path.size()) - 1))];
    const std::uint32_t ground = bare.at(gx, gy);
    double best = 0, previous = -1;
    for (; i >= 0; --i) {
        const auto [x, y] = path[static_cast<std::size_t>(i)];
        if (depth.at(x, y) > kOutlineBand) break;
        const double ratio = ratioOf(shown.at(x, y), ground);
        if (previous >= 0) best = std::max(best, std::min(previous, ratio));
        previous = ratio;
    }
    return best;
}

std::string direction(int ray) {
    static const char* const names[] = {"right", "upper right", "above", "upper left",
                                        "left",  "lower left",  "below", "lower right"};
    const double degrees = (ray + 0.5) * 360.0 / kOutlineRays;
    return names[static_cast<int>(std::lround(degrees / 45.0)) % 8];
}

} // namespace

Outline outlineContrast(Box box, const Pixels& shown, const Pixels& bare) {
    double cx = 0, cy = 0;
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (drawn(shown, bare, x, y)) {
                cx += x;
                cy += y;
                ++count;
            }
    if (count < 20) return {};
    cx /= count;
    cy /= count;
    const Depths depth = depthsIn(box, shown, bare);
    Outline outline;
    for (int ray = 0; ray < kOutlineRays; ++ray) {
        const double ratio =
            alongRay(depth, shown, bare, cx, cy, (ray + 0.5) * 2 * std::numbers::pi / kOutlineRays);
        if (ratio >= 0 && (outline.ratio < 0 || ratio < outline.ratio)) {
            outline.ratio = ratio;
            outline.weakest = direction(ray);
        }
    }
    return outline;
}

double strokeContrast(Box box, const Pixels& shown, const Pixels& bare) {
    struct Mark {
        int strength;
        double ratio;
    };
    std::vector<Mark> marks;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const std::uint32_t a = shown.at(x, y), b = bare.at(x, y);
            if (const int s = strength(a, b); s > 24) marks.push_back({s, ratioOf(a, b)});
        }
    if (marks.size() < 12) return -1;
    std::sort(marks.begin(), marks.end(),
              [](const Mark& m, const Mark& n) { return m.strength > n.strength; });
    marks.resize(std::max<std::size_t>(6, marks.size() / 4)); // the strokes' cores
    std::sort(marks.begin(), marks.end(), [](const Mark& m, const Mark& n) { return m.ratio < n.ratio; });
    return marks[marks.size() / 2].ratio;
}

} // namespace testsupport
