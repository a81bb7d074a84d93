#pragma once

// The main-thread queue: tasks posted from any thread run on the main thread at the start
// of the next frame, in the order they were posted.

#include "host/platform.h"

#include <functional>
#include <mutex>
#include <vector>

namespace host {

class TaskQueue : public MainThreadQueue {
public:
    void post(std::function<void()> task) override {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }

    // Runs what was posted before this call; tasks posted while running wait for the next.
    void drain() {
        std::vector<std::function<void()>> tasks;
        {
            std::lock_guard lock(m_mutex);
            tasks.swap(m_tasks);
        }
        for (auto& t : tasks) {
            t();
        }
    }

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_tasks;
};

} // namespace host
