/*
 * Turns a data folder into a D-Bus session name, owns that name for a running app and passes
 * requests to whoever owns it. A service thread connects, registers the object, claims the name
 * and then dispatches calls to the handler, while start() blocks until that thread has reported
 * success or a reason for failure. On the asking side, ask_running_instance calls the same object
 * path and interface, trying again while nobody owns the name. The thread and its creator share
 * one Impl, which has to outlive the thread, so the service's destructor stops and joins it first.
 */
#include "host/desktop/app_instance.h"

#include "host/app_definition.h"
#include "host/desktop/dbus_bus.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <gio/gio.h>
#include <mutex>
#include <thread>

namespace host {
namespace {

// Has to stay equal to the interface name inside the XML below, since callers address this one and
// the service registers that one.
constexpr const char* k_interface = "org.freedesktop.Application";

// The part of org.freedesktop.Application that the app answers.
constexpr const char* k_interface_xml =
    "<node><interface name='org.freedesktop.Application'>"
    "<method name='Activate'><arg type='a{sv}' name='platform_data' direction='in'/></method>"
    "<method name='Open'><arg type='as' name='uris' direction='in'/>"
    "<arg type='a{sv}' name='platform_data' direction='in'/></method>"
    "<method name='ActivateAction'><arg type='s' name='action_name' direction='in'/>"
    "<arg type='av' name='parameter' direction='in'/>"
    "<arg type='a{sv}' name='platform_data' direction='in'/></method>"
    "</interface></node>";

// FNV-1a: a short, stable mark of a path, the same in every build of the app.
std::uint64_t path_mark(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        // Unsigned arithmetic wraps modulo 2^64, so overflow is well defined here.
        hash *= 1099511628211ull;
    }
    return hash;
}

// Brings different spellings of a folder to one form, so that paths can be compared and hashed.
// weakly_canonical follows links in the part that exists and accepts a missing tail, so the folder
// need not have been created yet. If it fails, the path is only made absolute and tidied as text,
// with links left as they are.
std::filesystem::path comparable(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::weakly_canonical(dir, ec);
    if (ec) {
        full = std::filesystem::absolute(dir, ec).lexically_normal();
    }
    // "dir/" and "dir" are one folder.
    if (!full.has_filename() && full.has_parent_path() && full != full.root_path()) {
        // A trailing slash leaves an empty filename: "/data/app/" becomes "/data/app". The root
        // itself is excluded above and stays "/".
        full = full.parent_path();
    }
    return full;
}

// A name that nobody owns (yet): the caller may look again.
bool no_owner(const GError* error) {
    return error && error->domain == G_DBUS_ERROR &&
           (error->code == G_DBUS_ERROR_SERVICE_UNKNOWN ||
            error->code == G_DBUS_ERROR_NAME_HAS_NO_OWNER);
}

} // namespace

// Both sides must build the name here: equal folders give equal names, and different folders can
// run side by side. The default folder gets the bare application id, any other one the id, ".Data"
// and 16 hex digits.
std::string instance_bus_name(const std::filesystem::path& data_dir) {
    const std::filesystem::path mine = comparable(data_dir);
    if (mine == comparable(default_data_dir())) {
        return k_application_id;
    }
    // Sixteen zero-padded hex digits and the closing NUL.
    char mark[17];
    std::snprintf(mark, sizeof mark, "%016llx",
                  static_cast<unsigned long long>(path_mark(mine.string())));
    // The letters before the mark matter: an element of a well-known bus name may not begin with a
    // digit, and the mark often does.
    return std::string(k_application_id) + ".Data" + mark;
}

struct InstanceService::Impl {
    std::string name;
    Handler handler;
    std::thread thread;
    // Guards started and failure, which the service thread writes and start() reads.
    std::mutex mutex;
    std::condition_variable ready;
    bool started = false;
    std::string failure;
    std::atomic<bool> stopping{false};
    GMainContext* context = nullptr;

    // Runs on the service thread, inside the context iterations of run(). The handler is called
    // before the reply is sent, so a caller's success means the handler has returned, and a slow
    // handler holds up both the caller and later calls.
    static void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                        const gchar* method, GVariant* parameters,
                        GDBusMethodInvocation* invocation, gpointer self_pointer) {
        auto* self = static_cast<Impl*>(self_pointer);
        const std::string called = method;
        if (called == "Activate") {
            self->handler(InstanceRequest{});
            g_dbus_method_invocation_return_value(invocation, nullptr);
            return;
        }
        if (called == "ActivateAction") {
            const gchar* action = nullptr;
            GVariantIter* values = nullptr;
            // The action text is borrowed from parameters and must not be freed; the iterator is
            // allocated and is freed below. The null skips the platform data.
            g_variant_get(parameters, "(&sav@a{sv})", &action, &values, nullptr);
            std::optional<int> picture;
            // Only the first value counts. Elements of "av" are themselves variants, so each must
            // be unwrapped once to reach the integer, and both references are released.
            if (GVariant* value = values ? g_variant_iter_next_value(values) : nullptr) {
                GVariant* inner = g_variant_get_variant(value);
                if (g_variant_is_of_type(inner, G_VARIANT_TYPE_INT32)) {
                    picture = g_variant_get_int32(inner);
                }
                g_variant_unref(inner);
                g_variant_unref(value);
            }
            if (values) {
                g_variant_iter_free(values);
            }
            // A known action without a 32-bit integer, such as one carrying a string or an empty
            // list, is refused like an unknown action.
            if (std::string(action) == k_open_picture_action && picture) {
                self->handler(InstanceRequest{picture});
                g_dbus_method_invocation_return_value(invocation, nullptr);
            } else {
                g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR,
                                                      G_DBUS_ERROR_INVALID_ARGS,
                                                      "the app has no such action: %s", action);
            }
            return;
        }
        // Open ends up here: the interface declares it, but it is answered with an error.
        g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_NOT_SUPPORTED,
                                              "the app opens no files");
    }

    // Releases start() from its wait; an empty text means the name is owned. Each path through
    // run() has to call this once, or start() would wait forever.
    void report(std::string why) {
        {
            std::lock_guard lock(mutex);
            failure = std::move(why);
            started = true;
        }
        ready.notify_all();
    }

    void run() {
        // Must come before the connection and the registration: GDBus delivers method calls to the
        // context that was the thread's default when the object was registered.
        g_main_context_push_thread_default(context);
        auto bus = connect_bus(Bus::Session);
        GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(k_interface_xml, nullptr);
        guint object = 0;
        if (!bus) {
            report(bus.error());
        } else {
            static const GDBusInterfaceVTable vtable = {on_call, nullptr, nullptr, {}};
            // Registered before the name is requested, so that a caller who finds the name also
            // finds an object to answer it.
            object = g_dbus_connection_register_object(bus.value().get(), k_application_path,
                                                       info->interfaces[0], &vtable, this, nullptr,
                                                       nullptr);
            // Without this flag the bus would put a second instance in a queue for the name; with
            // it, the request is simply turned down and start() can fail.
            constexpr guint32 k_do_not_queue = 4;
            constexpr guint32 k_primary_owner = 1;
            GError* error = nullptr;
            GVariant* reply = g_dbus_connection_call_sync(
                bus.value().get(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                "org.freedesktop.DBus", "RequestName",
                g_variant_new("(su)", name.c_str(), k_do_not_queue), G_VARIANT_TYPE("(u)"),
                G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
            guint32 result = 0;
            if (reply) {
                g_variant_get(reply, "(u)", &result);
                g_variant_unref(reply);
            }
            if (error) {
                report(std::string("cannot own ") + name + ": " + error->message);
                g_error_free(error);
            } else if (result != k_primary_owner) {
                report("another app owns " + name);
            } else {
                report({});
                while (!stopping.load()) {
                    // Blocks until there is something to dispatch, so setting stopping is not
                    // enough to end the loop; the destructor also wakes the context.
                    g_main_context_iteration(context, TRUE);
                }
            }
            if (object) {
                g_dbus_connection_unregister_object(bus.value().get(), object);
            }
        }
        g_dbus_node_info_unref(info);
        if (bus) {
            bus.value().reset(); // the connection closes, and the name goes, on this thread
        }
        // Calls that were on their way are dropped with the context.
        while (g_main_context_iteration(context, FALSE)) {
        }
        g_main_context_pop_thread_default(context);
    }
};

Result<std::unique_ptr<InstanceService>> InstanceService::start(const std::string& name,
                                                                Handler on_request) {
    auto impl = std::make_unique<Impl>();
    impl->name = name;
    impl->handler = std::move(on_request);
    impl->context = g_main_context_new();
    // The Impl stays at the same heap address when the unique_ptr is moved below, so the thread's
    // pointer remains valid.
    Impl* running = impl.get();
    impl->thread = std::thread([running] { running->run(); });
    std::string failure;
    {
        std::unique_lock lock(impl->mutex);
        // The predicate covers a report that arrives before this wait begins, as well as spurious
        // wakeups.
        impl->ready.wait(lock, [running] { return running->started; });
        failure = impl->failure;
    }
    // Built before the failure check on purpose: returning early then runs the destructor, which
    // joins the thread. Destroying an Impl whose thread is still joinable would terminate the
    // program.
    std::unique_ptr<InstanceService> service(new InstanceService(std::move(impl)));
    if (!failure.empty()) {
        return fail(failure);
    }
    return service;
}

InstanceService::InstanceService(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

// The order matters: flag, wakeup, join, and the context is released once the thread no longer
// uses it. A wakeup sent just before the thread blocks still counts for its next iteration. The
// join waits for a running handler, so the service must not be destroyed from inside its own
// handler.
InstanceService::~InstanceService() {
    m_impl->stopping = true;
    g_main_context_wakeup(m_impl->context);
    m_impl->thread.join();
    g_main_context_unref(m_impl->context);
}

Result<void> ask_running_instance(const std::string& name, std::optional<int> picture,
                                  double wait_seconds) {
    auto bus = connect_bus(Bus::Session);
    if (!bus) {
        return fail(bus.error());
    }
    // Limits when another attempt may begin, not the whole duration, as a call may itself take up
    // to 5 seconds. With 0.25 and quick refusals, attempts fall at about 0, 100, 200 and 300 ms,
    // and the last one fails. Zero gives a single attempt.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<int>(wait_seconds * 1000));
    for (;;) {
        // Built anew in each round, because the call consumes the floating reference.
        GVariant* parameters = nullptr;
        if (picture) {
            GVariantBuilder values;
            g_variant_builder_init(&values, G_VARIANT_TYPE("av"));
            // Wraps the number in a variant, matching the unwrapping in on_call.
            g_variant_builder_add(&values, "v", g_variant_new_int32(*picture));
            parameters = g_variant_new("(sava{sv})", k_open_picture_action, &values, nullptr);
        } else {
            parameters = g_variant_new("(a{sv})", nullptr);
        }
        GError* error = nullptr;
        // The no-auto-start flag keeps the bus from launching an app to answer; the call is meant
        // for one that already runs.
        GVariant* reply = g_dbus_connection_call_sync(
            bus.value().get(), name.c_str(), k_application_path, k_interface,
            picture ? "ActivateAction" : "Activate", parameters, nullptr,
            G_DBUS_CALL_FLAGS_NO_AUTO_START, 5000, nullptr, &error);
        if (reply) {
            g_variant_unref(reply);
            return {};
        }
        // Only a missing owner is worth another look, as the other instance may still be starting.
        // A timeout or a refused action fails at once.
        const bool again = no_owner(error) && std::chrono::steady_clock::now() < deadline;
        // Copies the message before the error that holds it is freed.
        std::string why = error ? error->message : "no answer";
        if (error) {
            g_error_free(error);
        }
        if (!again) {
            return fail("no app answers on " + name + ": " + why);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

} // namespace host
