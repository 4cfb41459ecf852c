#pragma once
// componentCast<T>: a component as a T (its class, a base class or an interface it
// implements), or null when it is not one: what dynamic_cast answers, remembered per
// concrete class. Component look-ups walk every component of an object many times a frame,
// and each dynamic_cast that fails compares type names as strings; here each pair of a
// concrete class and a T is asked once, and later look-ups read the answer by the class's
// number. Main thread only, as components are.
#include "platform/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace platform {
namespace detail {

// Where a T sits inside each concrete class, by the class's number: the offset from its
// Component part, or kNotA, or kUnasked before the first look-up.
template <class T> struct CastAnswers {
    static constexpr std::ptrdiff_t kUnasked = PTRDIFF_MIN;
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MAX;
    static inline std::vector<std::ptrdiff_t> offsets;
};

} // namespace detail

template <class T> T* componentCast(Component* component) {
    if (!component) return nullptr;
    using Answers = detail::CastAnswers<std::remove_const_t<T>>;
    const std::size_t number = component->typeNumber();
    if (number >= Answers::offsets.size()) Answers::offsets.resize(number + 1, Answers::kUnasked);
    std::ptrdiff_t& offset = Answers::offsets[number];
    char* const base = reinterpret_cast<char*>(component);
    if (offset == Answers::kUnasked) {
        T* cast = dynamic_cast<T*>(component);
        offset = cast ? reinterpret_cast<const char*>(cast) - base : Answers::kNotA;
        return cast;
    }
    return offset == Answers::kNotA ? nullptr : reinterpret_cast<T*>(base + offset);
}

template <class T> const T* componentCast(const Component* component) {
    return componentCast<T>(const_cast<Component*>(component));
}

} // namespace platform
