/*
 * Two block palettes, each a function-local static table built on its function's first call and
 * handed out by const reference, so callers share one read-only copy that stays valid for the
 * whole run. Both tables list the same nine names in the same order with alpha 1.
 */
#include "scenes/GameColors.h"

namespace scenes {

const std::vector<colorData>& darkBlockColors() {
    // The comments beside these rows name the shade on screen, which can differ from the
    // enumerator: GREEN_WHITE is drawn as mint and GREEN_DARK as teal.
    static const std::vector<colorData> table{
        {BlockColorName::RED, {0.96f, 0.36f, 0.36f, 1}},         // coral red
        {BlockColorName::GREEN, {0.36f, 0.80f, 0.36f, 1}},       // leaf green
        {BlockColorName::BLUE, {0.25f, 0.58f, 0.98f, 1}},        // azure
        {BlockColorName::YELLOW, {0.99f, 0.80f, 0.22f, 1}},      // golden yellow
        {BlockColorName::VIOLET, {0.64f, 0.44f, 0.95f, 1}},      // violet
        {BlockColorName::GREEN_WHITE, {0.45f, 0.92f, 0.76f, 1}}, // mint
        {BlockColorName::ORANGE, {0.99f, 0.58f, 0.20f, 1}},      // orange
        {BlockColorName::PINK, {0.97f, 0.45f, 0.73f, 1}},        // pink
        {BlockColorName::GREEN_DARK, {0.13f, 0.68f, 0.66f, 1}},  // teal
    };
    return table;
}

const std::vector<colorData>& lightBlockColors() {
    // Each row darkens its dark-theme partner in all three channels: RED goes from 0.96, 0.36,
    // 0.36 to 0.87, 0.27, 0.27.
    static const std::vector<colorData> table{
        {BlockColorName::RED, {0.87f, 0.27f, 0.27f, 1}},
        {BlockColorName::GREEN, {0.22f, 0.64f, 0.28f, 1}},
        {BlockColorName::BLUE, {0.18f, 0.45f, 0.90f, 1}},
        {BlockColorName::YELLOW, {0.93f, 0.68f, 0.05f, 1}},
        {BlockColorName::VIOLET, {0.52f, 0.32f, 0.86f, 1}},
        {BlockColorName::GREEN_WHITE, {0.16f, 0.72f, 0.56f, 1}},
        {BlockColorName::ORANGE, {0.95f, 0.47f, 0.10f, 1}},
        {BlockColorName::PINK, {0.90f, 0.32f, 0.60f, 1}},
        {BlockColorName::GREEN_DARK, {0.05f, 0.50f, 0.52f, 1}},
    };
    return table;
}

} // namespace scenes
