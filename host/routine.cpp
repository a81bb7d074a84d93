/*
 * Passes control between a routine, the routines it awaits and the world, keeping the entry's
 * `current` on the innermost one so that a resume lands there.
 */
#include "host/routine.h"

#include "host/world.h"

#include <cassert>

namespace host {

std::coroutine_handle<>
Routine::promise_type::Final::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.entry) {
            p.entry->current = p.continuation;
        }
        return p.continuation;
    }
    // With nothing awaiting it, a finished routine returns control to whoever resumed it.
    return std::noop_coroutine();
}

std::coroutine_handle<>
Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    auto& child = m_handle.promise();
    // A wait inside the child reads the entry from the child's own promise.
    child.entry = parent.promise().entry;
    child.continuation = parent;
    if (child.entry) {
        child.entry->current = m_handle;
    }
    return m_handle;
}

void Wait::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    RoutineEntry* entry = h.promise().entry;
    assert(entry && "a routine must be started with start_routine before it waits");
    entry->current = h;
    entry->wait = kind;
    entry->wake_at = seconds;
    entry->world->routine_waits(*entry);
}

} // namespace host
