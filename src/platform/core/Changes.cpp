#include "platform/core/Changes.h"

namespace platform {
namespace {
std::uint64_t g_changes = 0;
}
void markChanged() { ++g_changes; }
std::uint64_t changeCount() { return g_changes; }
} // namespace platform
