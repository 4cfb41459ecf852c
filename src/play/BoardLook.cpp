/*
 * Repaints the board's cells and the pieces under its own object in two passes. Each update
 * compares the look's revision with the one last applied and recolours on a difference; the
 * picture pass then follows. That order matters, because a filled cell's picture is chosen by the
 * colour its image has at that moment.
 */
#include "play/BoardLook.h"

#include "board/Block.h"
#include "board/BlockManager.h"
#include "board/GameBlockColors.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "screens/GameLook.h"

namespace {

// The picture pass can run every frame, so an unchanged sprite is not written again.
void setPicture(platform::Image& image, const platform::Sprite& sprite) {
    if (image.sprite() != sprite) image.setSprite(sprite);
}

// Visits the object itself, then its subtree depth first, inactive children included.
template <class Visit> void forEachPiece(platform::SceneObject& object, const Visit& visit) {
    if (Block* piece = object.getComponent<Block>()) visit(*piece);
    for (std::size_t i = 0; i < object.childCount(); ++i) forEachPiece(object.child(i), visit);
}

} // namespace

// The first update comes after every first run, so the board is built and the tray filled.
void BoardLook::update() {
    // The flag forces a first pass even if the revision equals the initial 0.
    if (!_everApplied || _applied != GameLook::shownRevision()) applyColors();
    const bool patterns = GameLook::patternsShown();
    const bool outlined = GameLook::highContrastShown();
    // When both options go off, _picturesPlain is still false, so one more pass restores the plain
    // pictures and sets it; later frames skip the pass.
    if (cellPicture && (patterns || outlined || !_picturesPlain)) applyPictures(patterns, outlined);
}

void BoardLook::applyColors() {
    _applied = GameLook::shownRevision();
    _everApplied = true;
    const GameBlockColors* colors = GameBlockColors::Instance.get();
    const bool light = colors && colors->ShowLightTheme;
    const platform::Color empty = light ? emptyLight : emptyDark;
    if (BlockManager* board = BlockManager::Instance.get()) {
        board->SetBlockColor(empty);
        for (const auto& cell : board->BlockList) {
            platform::Image* image = cell->block.get();
            if (!image) continue;
            // The image's own colour is the input here, so a filled cell must keep its colour
            // until this has read it.
            image->setColor(cell->isFilled && colors ? colors->inShownTheme(image->color()) : empty);
        }
    }
    if (!colors) return;
    forEachPiece(sceneObject(), [&](Block& piece) {
        // A piece carries both themes' colours, so it needs no lookup from what it shows now.
        piece.paint(light ? piece.LightColorData.color : piece.DarkColorData.color);
    });
}

void BoardLook::applyPictures(bool patterns, bool outlined) {
    _picturesPlain = !patterns && !outlined;
    const GameBlockColors* colors = GameBlockColors::Instance.get();
    if (BlockManager* board = BlockManager::Instance.get()) {
        for (const auto& cell : board->BlockList) {
            platform::Image* image = cell->block.get();
            if (!image) continue;
            std::optional<BlockColorName> name;
            if (cell->isFilled && colors) name = colors->nameOf(image->color());
            setPicture(*image, cellPicture(name, patterns, outlined));
        }
    }
    forEachPiece(sceneObject(), [&](Block& piece) {
        const platform::Sprite sprite = cellPicture(piece.DarkColorData.blockColorName, patterns, outlined);
        for (platform::Image* image : piece.cellImages()) setPicture(*image, sprite);
    });
}
