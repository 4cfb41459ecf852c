#include "platform/store/PreferenceStore.h"

namespace platform {

// Out of line so the interface's vtable lives in one object file.
PreferenceStore::~PreferenceStore() = default;

} // namespace platform
