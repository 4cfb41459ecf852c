#pragma once
// The main menu's layout and colours in one table: canvas units of the 720 x 1280
// reference, origin at the centre, y up. The settings card's two anchored positions are
// MainScreen's; the card starts at the hidden one.
#include "platform/core/Math.h"

namespace scenes::menu {

using platform::Color;
using platform::Vec2;

inline constexpr Color kText{1, 1, 1, 1};
inline constexpr Color kSoftText{0.78f, 0.83f, 0.97f, 1};
inline constexpr Color kAccentText{1.0f, 0.84f, 0.36f, 1};
// Dark navy; the menu shows through it from the scene's first frame (the first frame the
// game shows is the menu), and it fades out from there.
inline constexpr Color kCover{0.04f, 0.06f, 0.15f, 0.6f};
inline constexpr Color kBlocker{0.02f, 0.03f, 0.09f, 0.62f};

// Title.
inline constexpr Vec2 kLogoPosition{0, 352};
inline constexpr Vec2 kLogoSize{469, 200}; // logo_blocks.svg is 536 x 228
inline constexpr Vec2 kTitlePosition{0, 186};
inline constexpr float kTitleFontSize = 118;

// Best score: crown and number side by side, centred as a pair.
inline constexpr Vec2 kCrownPosition{-62, 56};
inline constexpr float kCrownSize = 62;
inline constexpr Vec2 kBestPosition{62, 56};
inline constexpr Vec2 kBestSize{180, 72};
inline constexpr float kBestFontSize = 60;

// Play.
inline constexpr Vec2 kPlayPosition{0, -106};
inline constexpr float kPlayWidth = 420; // button_primary.svg is 360 x 110
inline constexpr float kPlayFontSize = 58;

// Round buttons: four on each of two rows.
inline constexpr float kRoundSize = 124;
inline constexpr float kRowOneY = -302;
inline constexpr float kRowTwoY = -462;
inline constexpr float kRoundPitch = 150;

// Settings card: the two round switches side by side, the two volume sliders, then the
// look's switches.
inline constexpr Vec2 kSettingSize{600, 1040}; // card_tall.svg
inline constexpr Vec2 kSettingTitlePosition{0, 462};
inline constexpr float kSettingTitleFontSize = 50;
inline constexpr float kSwitchX = 130;
inline constexpr float kSwitchY = 358;
inline constexpr float kSwitchSize = 112;
inline constexpr float kSwitchLabelY = 276;
inline constexpr float kSwitchLabelFontSize = 34;
inline constexpr float kSliderTopY = 200;    // the music's caption; its track below
inline constexpr float kSliderPitch = 126;
inline constexpr float kSliderCaptionGap = 50;
inline constexpr Vec2 kSliderTrack{320, 26};
inline constexpr Vec2 kSliderKnob{48, 48};
inline constexpr float kSliderButtonX = 222;
inline constexpr float kSliderButtonSize = 72;
inline constexpr float kSliderFontSize = 30;
inline constexpr float kChoiceWidth = 380; // the pill switches of the look
inline constexpr float kChoiceFontSize = 28;
inline constexpr float kChoiceTopY = -84;
inline constexpr float kChoicePitch = 114; // the last pill clears the card's rounded bottom
inline constexpr Vec2 kCardClosePosition{262, 466};
inline constexpr float kCardCloseSize = 84;

// Information panel.
inline constexpr Vec2 kInfoCardSize{640, 960}; // card_tall.svg is 600 x 800, stretched a little
inline constexpr Vec2 kInfoTitlePosition{0, 400};
inline constexpr float kInfoTitleFontSize = 52;
inline constexpr Vec2 kInfoViewPosition{0, -18};
inline constexpr Vec2 kInfoViewSize{540, 784};
inline constexpr Vec2 kInfoClosePosition{282, 440};
// The text fades out at the view's top and bottom edges into the card's colour there, so a
// line scrolling past an edge leaves no stray bits of its letters.
inline constexpr float kInfoFadeHeight = 36;
inline constexpr Color kInfoCardTopColor{0.18f, 0.212f, 0.376f, 1};   // card_tall.svg by the view's top
inline constexpr Color kInfoCardBottomColor{0.129f, 0.165f, 0.306f, 1}; // and by its bottom
inline constexpr float kInfoTextTopPadding = kInfoFadeHeight; // the first heading clear of the fade at rest
inline constexpr float kInfoCloseSize = 96;

} // namespace scenes::menu
