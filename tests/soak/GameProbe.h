#pragma once
// GameProbe: reads what the running game holds, independently of how it got there: the
// board cells of the model, the saved game document's cells (checked for shape on the
// way), the tray, the score, and which panel is up. Each reader reports what it could not
// read as a list of problems. Stateless; main thread, inside a running soak app.
#include "soak/BoardModel.h"


#include <array>
#include <optional>
#include <string>
#include <vector>

namespace soak {

using Cells = std::array<ModelCell, BoardModel::kSize * BoardModel::kSize>;
using Problems = std::vector<std::string>;
using TrayNames = std::array<std::string, 3>;

struct TrayPiece {
    int slot = 0;
    std::string name;
    BoardModel::Shape shape;
    platform::Color color;
};

struct DocumentView {
    Cells cells{};
    int score = 0;
    TrayNames tray;
};

class GameProbe {
public:
    static bool inGame();
    static bool inMenu();
    static bool gameOverOpen();
    static bool reviveOffered();
    static bool pauseOpen();

    static std::optional<Cells> board(Problems& problems);
    // The document must have the root, both scores and exactly one well-formed "block" per
    // cell of the board.
    static std::optional<DocumentView> storedDocument(const std::string& text, Problems& problems);
    // The text form of the live document, read back here as a stored one is.
    static std::optional<std::string> liveDocumentText();

    static std::vector<TrayPiece> tray();
    static TrayNames trayNames();
    static int score();
    static platform::Color emptyColor();

    static bool sameColor(platform::Color a, platform::Color b);
    static std::string cellText(int row, int column);
};

} // namespace soak
