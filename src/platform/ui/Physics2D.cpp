/*
 * Walks the running scene depth first, testing an object's own colliders before its children's,
 * which is what puts the hits in hierarchy order. Both public queries share that walk and differ
 * only in whether it ends at the first hit.
 */
#include "platform/ui/Physics2D.h"

#include "platform/core/Engine.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Collider2D.h"

namespace platform {
namespace {

// Stops at the first hit when `firstOnly`.
bool collect(const SceneObject& o, Vec3 p, bool firstOnly, std::vector<Collider2D*>& out) {
    // Returning before the children are visited takes the whole subtree of an inactive object out
    // of the query.
    if (!o.activeSelf()) return false;
    for (auto& c : o.components()) {
        auto* collider = componentCast<Collider2D>(c.get());
        if (collider && collider->enabled() && collider->containsWorldPoint(p)) {
            out.push_back(collider);
            if (firstOnly) return true;
        }
    }
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (collect(o.child(i), p, firstOnly, out)) return true;
    return false;
}

std::vector<Collider2D*> query(Vec3 p, bool firstOnly) {
    std::vector<Collider2D*> out;
    Engine* engine = Engine::currentOrNull();
    if (!engine) return out;
    // collect returns true only for a firstOnly hit, so the break never cuts an overlapPointAll
    // short.
    for (auto& root : engine->scenes().roots())
        if (root->isLive() && collect(*root, p, firstOnly, out)) break;
    return out;
}

} // namespace

Collider2D* Physics2D::overlapPoint(Vec3 worldPoint) {
    auto hits = query(worldPoint, true);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec3 worldPoint) {
    return query(worldPoint, false);
}

} // namespace platform
