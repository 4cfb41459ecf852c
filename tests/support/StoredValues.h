#pragma once
// Puts stored values into a store through its own setters, so a test can start the game over
// exactly what an earlier run saved, as a new process would find it.
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/PreferenceValues.h"

#include <memory>
#include <string>
#include <variant>

namespace testsupport {

inline void writeValues(platform::PreferenceStore& store, const platform::PreferenceMap& values) {
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) store.setInt(key, *number);
        else store.setString(key, std::get<std::string>(value));
    }
}

// A memory store that holds `values` and nothing else, saved.
inline std::unique_ptr<platform::MemoryPreferenceStore> memoryStoreHolding(const platform::PreferenceMap& values) {
    auto store = std::make_unique<platform::MemoryPreferenceStore>();
    writeValues(*store, values);
    store->save();
    return store;
}

} // namespace testsupport
