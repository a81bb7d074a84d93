/*
 * Compares the start of an address with the two web schemes and, when it passes, starts a copy of
 * the opener's argument list with the address added at the end. A refusal or a failed start ends
 * as a log line, since open() has no result.
 */
#include "host/desktop/desktop_links.h"

#include "host/desktop/child_processes.h"
#include "host/log.h"

#include <algorithm>
#include <cctype>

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

DesktopLinks::DesktopLinks(std::vector<std::string> opener) : m_opener(std::move(opener)) {}

void DesktopLinks::open(const std::string& address) {
    if (!is_web_address(address)) {
        log_line("links: not opened, not a web address");
        return;
    }
    std::vector<std::string> argv = m_opener;
    argv.push_back(address);
    if (auto started = start_program(argv); !started) {
        log_line("links: cannot open the address: " + started.error());
    }
}

void DesktopLinks::request(std::function<void(bool shown)> done) {
    if (done) {
        done(false);
    }
}

} // namespace host
