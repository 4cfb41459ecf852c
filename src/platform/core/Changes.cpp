/*
 * Plain counters without locking: a reader stores a count and later compares it to notice a
 * change.
 */
#include "platform/core/Changes.h"

namespace platform {
namespace {
std::uint64_t g_changes = 0;
std::uint64_t g_structure = 0;
} // namespace
void markChanged() { ++g_changes; }
std::uint64_t changeCount() { return g_changes; }
void markStructureChanged() { ++g_structure; }
std::uint64_t structureCount() { return g_structure; }
} // namespace platform
