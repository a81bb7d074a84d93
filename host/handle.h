#pragma once

// A reference to a component that knows when the component is gone. Scene nodes can be
// destroyed while other components still refer to them (the list screens are freed while a
// picture is painted), so a component that keeps another one beyond a single call holds a
// Handle and asks it each time: get() is null once the component was destroyed or freed.
//
// T is a component type or an interface that a component implements.

#include "host/node.h"

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace host {

template <typename T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {} // NOLINT(google-explicit-constructor): reads as a null pointer
    // NOLINTNEXTLINE(google-explicit-constructor): a handle stands where a pointer stood
    Handle(T* target) : m_target(target) {
        if (!target) {
            return;
        }
        Component* component = nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            component = const_cast<Component*>(static_cast<const Component*>(target));
        } else {
            component = dynamic_cast<Component*>(const_cast<std::remove_const_t<T>*>(target));
        }
        assert(component && "a handle refers to a component");
        if (component) {
            m_lifetime = component->lifetime();
        }
    }

    // The component, or null when there is none or it is gone.
    [[nodiscard]] T* get() const {
        if (!m_lifetime || *m_lifetime == nullptr || (*m_lifetime)->destroyed()) {
            return nullptr;
        }
        return m_target;
    }
    T* operator->() const {
        T* target = get();
        assert(target && "the component behind a handle is gone");
        return target;
    }
    explicit operator bool() const { return get() != nullptr; }
    // True when the handle was given a component that has since gone away.
    [[nodiscard]] bool gone() const { return m_lifetime && get() == nullptr; }

private:
    T* m_target = nullptr;
    std::shared_ptr<Component* const> m_lifetime;
};

} // namespace host
