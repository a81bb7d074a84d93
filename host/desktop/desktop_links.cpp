/*
 * Checks addresses by their text before they leave the app and hands the accepted ones to an
 * opener. DesktopLinks::open passes an address on only when one of the two checks accepts it,
 * while app_page builds a store address and puts it through the same store check. Opener and
 * scheme lookup are injected callables, and an empty one is tolerated. The default opener works on
 * a detached thread, so its failures reach the log and not the caller.
 */
#include "host/desktop/desktop_links.h"

#include "host/log.h"

#include <algorithm>
#include <cctype>
#include <gio/gio.h>
#include <thread>

namespace host {

bool is_web_address(std::string_view address) {
    std::string_view rest;
    for (std::string_view scheme : {"http://", "https://"}) {
        if (address.size() > scheme.size() &&
            std::equal(scheme.begin(), scheme.end(), address.begin(), [](char a, char b) {
                return a == std::tolower(static_cast<unsigned char>(b));
            })) {
            rest = address.substr(scheme.size());
            break;
        }
    }
    if (rest.empty() || rest.front() == '/' || rest.front() == '-') {
        return false;
    }
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= ' ' || u == 0x7f;
    });
}

namespace {
constexpr std::string_view k_store_scheme = "appstream";
constexpr std::string_view k_store_prefix = "appstream://";
} // namespace

bool is_store_address(std::string_view address) {
    if (address.substr(0, k_store_prefix.size()) != k_store_prefix) {
        return false;
    }
    const std::string_view id = address.substr(k_store_prefix.size());
    if (id.empty() || !std::isalnum(static_cast<unsigned char>(id.front()))) {
        return false;
    }
    return std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    });
}

bool desktop_handles_scheme(const std::string& scheme) {
    GAppInfo* handler = g_app_info_get_default_for_uri_scheme(scheme.c_str());
    if (!handler) {
        return false;
    }
    g_object_unref(handler);
    return true;
}

void open_with_desktop_handler(const std::string& address) {
    // The address is captured by copy because the detached thread can outlive the caller's string.
    std::thread([address] {
        GError* error = nullptr;
        if (!g_app_info_launch_default_for_uri(address.c_str(), nullptr, &error)) {
            log_warning(std::string("links: cannot open the address: ") +
                        (error ? error->message : "no application for it"));
            g_clear_error(&error);
        }
    }).detach();
}

DesktopLinks::DesktopLinks(Opener opener, SchemeCheck handles_scheme)
    : m_opener(std::move(opener)), m_handles_scheme(std::move(handles_scheme)) {}

void DesktopLinks::open(const std::string& address) {
    if (!is_web_address(address) && !is_store_address(address)) {
        log_warning("links: not opened, not a web address");
        return;
    }
    if (m_opener) {
        m_opener(address);
    }
}

std::string DesktopLinks::app_page(const std::string& app_id) {
    const std::string page = std::string(k_store_prefix) + app_id;
    // An id that fails the check, such as "a/b", gives an empty page before the desktop is asked.
    if (!is_store_address(page) || !m_handles_scheme ||
        !m_handles_scheme(std::string(k_store_scheme))) {
        return {};
    }
    return page;
}

std::string DesktopLinks::maker_page(const std::string&, const std::string& app_id) {
    // Software centres address apps, not makers; an app's page lists its maker's other apps.
    return app_page(app_id);
}

void DesktopLinks::request(std::function<void(bool shown)> done) {
    if (done) {
        done(false);
    }
}

} // namespace host
