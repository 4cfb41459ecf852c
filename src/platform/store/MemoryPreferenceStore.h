#pragma once
// MemoryPreferenceStore: a preference store that lives in memory only, for tests and as the
// fallback when the data folder is unusable (made with the reason, which whyNotKept() then
// gives). save() always succeeds and is counted, so a test can tell whether a change was
// flushed. Owned by whoever made it; main thread only.
#include "platform/store/PreferenceStore.h"
#include "platform/store/PreferenceValues.h"

#include <string>
#include <utility>

namespace platform {

class MemoryPreferenceStore : public PreferenceStore {
  public:
    MemoryPreferenceStore() = default;
    explicit MemoryPreferenceStore(std::string whyNotKept) : _whyNotKept(std::move(whyNotKept)) {}

    int getInt(std::string_view key, int defaultValue = 0) const override;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
    bool hasKey(std::string_view key) const override;
    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    const std::vector<GameRecord>& games() const override { return _games; }
    void recordGame(GameRecord game) override { _games.push_back(std::move(game)); }
    void clearGames() override { _games.clear(); }
    bool save() override;
    std::string whyNotKept() const override { return _whyNotKept; }

    int saveCount() const { return _saves; }
    // What the last save() wrote: the values a restart would find.
    const PreferenceMap& savedValues() const { return _saved; }
    const PreferenceMap& values() const { return _values; }
    // The games the last save() kept.
    const std::vector<GameRecord>& savedGames() const { return _savedGames; }

  private:
    PreferenceMap _values;
    PreferenceMap _saved;
    std::vector<GameRecord> _games, _savedGames;
    int _saves = 0;
    std::string _whyNotKept;
};

} // namespace platform
