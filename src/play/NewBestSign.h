#pragma once
// NewBestSign: the short sign on the play screen's best score when a game passes the best
// of the earlier games: a glow over the label swells and fades while the label grows a
// little and settles, all within 0.7 s, inside the top bar and never over the board. The
// play controller plays it once per game. Component on the glow's own object (a child of
// the best label, so it follows the label wherever the layout puts it), which is hidden
// between signs; lives and dies with the game scene. Main thread only.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

class NewBestSign : public platform::ComponentOf<NewBestSign> {
public:
    static constexpr float kSwellSeconds = 0.2f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kGlowAlpha = 0.55f;
    static constexpr float kLabelGrowth = 1.25f;

    // Scene settings.
    platform::Ref<platform::Image> _glow;

    void play();
    // Shown from the start of a sign until its end.
    bool IsPlaying() const;

    void remapRefs(const platform::RefRemap& remap) override;

private:
    platform::Routine swellAndFade();
};
