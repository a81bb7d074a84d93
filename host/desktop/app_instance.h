#pragma once

// One calm app per session: the running app owns a well-known name on the session bus and
// answers there as desktop applications do (org.freedesktop.Application), so that a second
// launch over the same data can ask it to bring its window forward and to open a picture,
// and then end without a window of its own.
//
// The name comes from the app's reverse-DNS id. The user's usual data directory has the id
// itself; any other data directory (one given with --data) has a name of its own, made from
// its path, so that two apps over two folders never answer for each other.

#include "host/result.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace host {

inline constexpr const char* k_application_id = "app.vintaro.coloring";
inline constexpr const char* k_application_path = "/app/vintaro/coloring";
// The action a second launch asks for with a picture number.
inline constexpr const char* k_open_picture_action = "open-picture";

// The bus name of the app that uses `data_dir`.
[[nodiscard]] std::string instance_bus_name(const std::filesystem::path& data_dir);

// What a second launch asked of the running app: always to bring its window forward, and to
// open a picture when it names one.
struct InstanceRequest {
    std::optional<int> picture;
};

// Owns the name on the session bus and answers the calls of later launches on a thread of its
// own, as long as it lives. `on_request` runs on that thread.
class InstanceService {
public:
    using Handler = std::function<void(const InstanceRequest&)>;

    // Fails with a short reason when there is no session bus or the name has another owner.
    [[nodiscard]] static Result<std::unique_ptr<InstanceService>> start(const std::string& name,
                                                                        Handler on_request);
    InstanceService(const InstanceService&) = delete;
    InstanceService& operator=(const InstanceService&) = delete;
    ~InstanceService();

private:
    struct Impl;
    explicit InstanceService(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// Asks the app that owns `name` to bring its window forward and to open `picture` when
// given. A name without an owner is looked for again for up to `wait_seconds` (the first app
// may be starting); fails with a short reason when no app answers.
[[nodiscard]] Result<void> ask_running_instance(const std::string& name, std::optional<int> picture,
                                                double wait_seconds = 1.5);

} // namespace host
