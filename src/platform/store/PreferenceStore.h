#pragma once
// PreferenceStore: persistent key -> 32-bit integer or string values. Reads come from
// memory; changes reach storage only on save(). A key has one type: reading it as the other
// type gives the caller's default; setting it with the other type replaces it. An absent key
// reads as the caller's default. Beside the values a store keeps the history of finished
// games, oldest first: a recorded game reaches storage with the next save, in the same
// transaction as the values changed with it, so a game over and the reset of the saved game
// land together or not at all. Nothing is thrown out of a store. Owned by the engine (one
// per run, dies with it); main thread only.
#include "platform/store/GameRecord.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PreferenceStore {
  public:
    virtual ~PreferenceStore();

    virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual std::string getString(std::string_view key, std::string_view defaultValue = "") const = 0;
    virtual bool hasKey(std::string_view key) const = 0;

    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;

    // The finished games, oldest first, the ones not yet saved included.
    virtual const std::vector<GameRecord>& games() const = 0;
    virtual void recordGame(GameRecord game) = 0;
    // Forgets every recorded game at the next save (the values stay).
    virtual void clearGames() = 0;

    // True when every change since the last save has landed in storage. A failed save keeps
    // the changes for the next one.
    virtual bool save() = 0;

    // Why the last save() did not land, in a few words a player can read; empty once one
    // has landed.
    virtual std::string lastSaveError() const { return {}; }
    // Empty when saves reach storage; otherwise why nothing will be kept after this run.
    virtual std::string whyNotKept() const { return {}; }
};

} // namespace platform
