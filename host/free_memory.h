#pragma once

// Gives the memory the allocator holds freed back to the system. Threads that decode whole
// pictures now and then (a few megabytes each time) leave the allocator's per-thread pools
// holding that much for their next ones; a screen that is done with them for a while calls
// this so that the process does not stay that large for nothing. Costs a walk over the
// allocator's free lists: call it from a worker thread, not inside a frame.

namespace host {

void give_back_free_memory();

} // namespace host
