#pragma once

// The one object of a kind that the whole run reaches without a reference (the services hub,
// the text provider, the reminder set-up, the usage events). The object makes itself current
// when it is created and lets go when it is destroyed; a newer object of the kind takes the
// place of an older one, and an older one going away leaves the newer one current. Where the
// current object has a name of its own (`Communication::_instanca`, `xmlParser::instance`),
// the class binds that name to the slot here, so the name reads and writes the same pointer.

namespace app {

template <typename T> class Current {
public:
    // The current object, or null.
    [[nodiscard]] static T* get() { return slot; }
    static void make_current(T* object) { slot = object; }
    // Clears the slot when `object` is still the current one.
    static void release(T* object) {
        if (slot == object) {
            slot = nullptr;
        }
    }

    static inline T* slot = nullptr;
};

} // namespace app
