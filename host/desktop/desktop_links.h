#pragma once

// Outside addresses on a desktop: a web address is handed to the desktop's opener
// (`xdg-open`), started without a shell with the address as its one argument. Only http and
// https addresses are opened; anything else (a file, a command scheme, text with spaces or
// control characters) is refused with a log line.
//
// A desktop has no store review prompt, so a review request is declined at once; the app then
// falls back to the store page in the browser where its rules say so.

#include "host/platform.h"

#include <string>
#include <string_view>
#include <vector>

namespace host {

// True for an http or https address with a host part and no spaces or control characters.
[[nodiscard]] bool is_web_address(std::string_view address);

class DesktopLinks : public OutsideAddresses, public InAppReview {
public:
    // The opener's program and its leading arguments; the address is appended.
    explicit DesktopLinks(std::vector<std::string> opener = {"xdg-open"});

    void open(const std::string& address) override;
    void request(std::function<void(bool shown)> done) override;

private:
    std::vector<std::string> m_opener;
};

} // namespace host
