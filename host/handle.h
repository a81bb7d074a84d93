#pragma once

// A reference to a component or a node that knows when it is gone. Scene nodes can be
// destroyed while other components still refer to them (the list screens are freed while a
// picture is painted, the start scene once the main scene is in), so a component that keeps
// another component or a node of another scene beyond a single call holds a Handle and asks
// it each time: get() is null once the target was destroyed or freed (for a node, also once
// it is marked for destruction at the end of the frame).
//
// T is a component type, an interface that a component implements, or host::Node.

#include "host/node.h"

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace host {

template <typename T> class Handle {
    static constexpr bool k_node = std::is_same_v<std::remove_const_t<T>, Node>;
    using Target = std::conditional_t<k_node, Node, Component>;

public:
    Handle() = default;
    Handle(std::nullptr_t) {} // NOLINT(google-explicit-constructor): reads as a null pointer
    // NOLINTNEXTLINE(google-explicit-constructor): a handle stands where a pointer stood
    Handle(T* target) : m_target(target) {
        if (!target) {
            return;
        }
        if constexpr (k_node) {
            m_lifetime = const_cast<Node*>(target)->lifetime();
        } else {
            Component* component = nullptr;
            if constexpr (std::is_base_of_v<Component, T>) {
                component = const_cast<Component*>(static_cast<const Component*>(target));
            } else {
                component = dynamic_cast<Component*>(const_cast<std::remove_const_t<T>*>(target));
            }
            assert(component && "a handle refers to a component or a node");
            if (component) {
                m_lifetime = component->lifetime();
            }
        }
    }

    // The target, or null when there is none or it is gone.
    [[nodiscard]] T* get() const {
        if (!m_lifetime || *m_lifetime == nullptr) {
            return nullptr;
        }
        if constexpr (k_node) {
            if ((*m_lifetime)->destroy_pending()) {
                return nullptr;
            }
        } else if ((*m_lifetime)->destroyed()) {
            return nullptr;
        }
        return m_target;
    }
    T* operator->() const {
        T* target = get();
        assert(target && "the target of a handle is gone");
        return target;
    }
    explicit operator bool() const { return get() != nullptr; }
    // True when the handle was given a target that has since gone away.
    [[nodiscard]] bool gone() const { return m_lifetime && get() == nullptr; }

private:
    T* m_target = nullptr;
    std::shared_ptr<Target* const> m_lifetime;
};

} // namespace host
