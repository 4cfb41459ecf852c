#pragma once
// Single live instances. A manager that the rest of the game reaches through a static
// `Ref<T> Instance` claims it in awake() with claimInstance(), and the call names what a
// second copy does, so the behaviours read where they are chosen:
//   SecondCopy::DestroysItself  the live one keeps Instance; a later copy destroys its object
//   SecondCopy::StaysWithout    the live one keeps Instance; a later copy lives on without it
//   SecondCopy::TakesOver       the newest copy takes Instance; earlier ones live on
// and Lifetime says whether the claimer's object survives scene loads. A copy that does not
// hold Instance is never marked to survive. callLive() is the other side: call the live
// instance, or say once that there is none. Main thread only.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string_view>

namespace platform {

enum class SecondCopy { DestroysItself, StaysWithout, TakesOver };
enum class Lifetime { SurvivesLoads, EndsWithScene };

namespace detail {
// What follows a claim: the loser of DestroysItself is destroyed, a winner that survives
// loads is marked so.
void settleClaim(Component& self, bool claimed, SecondCopy second, Lifetime lifetime);
} // namespace detail

// Returns whether `self` holds `instance` afterwards.
template <class T> bool claimInstance(Ref<T>& instance, T& self, SecondCopy second, Lifetime lifetime) {
    const bool claimed = second == SecondCopy::TakesOver || !instance || instance.get() == &self;
    if (claimed) instance = &self;
    detail::settleClaim(self, claimed, second, lifetime);
    return claimed;
}

// `self` is the live instance (not a copy on its way out or left without it).
template <class T> bool isInstance(const Ref<T>& instance, const T& self) { return instance.get() == &self; }

// Logs `line` the first time it comes up in this run: a missing part of a scene is a fault
// to find, not one to repeat every frame.
void logLineOnce(std::string_view line);

// Calls `call` with the live instance and returns true; with none live, logs `whenMissing`
// once and returns false.
template <class T, class Call> bool callLive(const Ref<T>& instance, std::string_view whenMissing, Call&& call) {
    if (T* live = instance.get()) {
        std::invoke(std::forward<Call>(call), *live);
        return true;
    }
    logLineOnce(whenMissing);
    return false;
}

} // namespace platform
