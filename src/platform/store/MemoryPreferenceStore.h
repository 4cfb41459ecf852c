#pragma once
// MemoryPreferenceStore: a preference store that lives in memory only, for tests. save()
// always succeeds and is counted, so a test can tell whether a change was flushed.
#include "platform/store/PreferenceStore.h"
#include "platform/store/PreferenceValues.h"

namespace platform {

class MemoryPreferenceStore : public PreferenceStore {
public:
    int getInt(std::string_view key, int defaultValue = 0) const override { return intOr(_values, key, defaultValue); }
    std::string getString(std::string_view key, std::string_view defaultValue = "") const override {
        return stringOr(_values, key, defaultValue);
    }
    bool hasKey(std::string_view key) const override { return _values.find(key) != _values.end(); }
    void setInt(std::string_view key, int value) override { _values.insert_or_assign(std::string(key), value); }
    void setString(std::string_view key, std::string_view value) override {
        _values.insert_or_assign(std::string(key), std::string(value));
    }
    void deleteKey(std::string_view key) override {
        if (auto it = _values.find(key); it != _values.end()) _values.erase(it);
    }
    void deleteAll() override { _values.clear(); }
    bool save() override {
        ++_saves;
        _saved = _values;
        return true;
    }

    int saveCount() const { return _saves; }
    // What the last save() wrote: the values a restart would find.
    const PreferenceMap& savedValues() const { return _saved; }
    const PreferenceMap& values() const { return _values; }

private:
    PreferenceMap _values;
    PreferenceMap _saved;
    int _saves = 0;
};

} // namespace platform
