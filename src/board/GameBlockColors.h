#pragma once
// GameBlockColors: the dark and light theme tables from which every piece takes its
// colour. One live instance for the whole run; a later copy removes its own object.
#include "board/BlockColorName.h"
#include "platform/core/Component.h"

#include <optional>
#include <vector>

class GameBlockColors : public platform::ComponentOf<GameBlockColors> {
public:
    static inline platform::Ref<GameBlockColors> Instance;

    std::vector<colorData> _darkColors;
    std::vector<colorData> _lightColors;

    const std::vector<colorData>& DarkThemeBlockColorData() const { return _darkColors; }
    const std::vector<colorData>& LightThemeBlockColorData() const { return _lightColors; }

    // Which table the pieces take their colours from: the light one while the light theme
    // is shown (set by the game's look), else the dark one.
    bool ShowLightTheme = false;
    const std::vector<colorData>& ShownBlockColorData() const { return ShowLightTheme ? _lightColors : _darkColors; }
    // A colour of either table as the shown table has its name; any other colour as it is.
    platform::Color inShownTheme(platform::Color color) const;
    // The name of a colour of either table, if it is one.
    std::optional<BlockColorName> nameOf(platform::Color color) const;

    // The first entry of a table with that name.
    static std::optional<colorData> find(const std::vector<colorData>& table, BlockColorName name);

    void awake() override;
};
