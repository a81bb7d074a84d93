#pragma once

// Outside addresses on a desktop: a web address is handed to the desktop's opener
// (`xdg-open`), started without a shell with the address as its one argument. Only http and
// https addresses, and software-centre pages (`appstream://` and an application id), are
// opened; anything else (a file, a command scheme, text with spaces or control characters) is
// refused with a log line.
//
// The desktop's app store is its software centre: an app's page is `appstream://<app id>`
// where an application handles that scheme (the page also lists the maker's other apps), and
// there is none otherwise, so the app opens its web page instead. Nothing is sold in the app.
// A desktop has no store review prompt, so a review request is declined at once; the app then
// falls back to the store page where its rules say so.

#include "host/platform.h"

#include <string>
#include <string_view>
#include <vector>

namespace host {

// True for an http or https address with a host part and no spaces or control characters.
[[nodiscard]] bool is_web_address(std::string_view address);
// True for `appstream://` followed by an application id: letters, digits, '.', '_' and '-',
// starting with a letter or digit.
[[nodiscard]] bool is_store_address(std::string_view address);

// Whether an application on this desktop opens addresses of a scheme (GIO's registry).
[[nodiscard]] bool desktop_handles_scheme(const std::string& scheme);

class DesktopLinks : public OutsideAddresses, public AppStore, public InAppReview {
public:
    using SchemeCheck = std::function<bool(const std::string& scheme)>;

    // The opener's program and its leading arguments (the address is appended), and how to
    // ask whether a software centre handles store pages.
    explicit DesktopLinks(std::vector<std::string> opener = {"xdg-open"},
                          SchemeCheck handles_scheme = desktop_handles_scheme);

    void open(const std::string& address) override;
    std::string app_page(const std::string& app_id) override;
    std::string maker_page(const std::string& maker_id, const std::string& app_id) override;
    bool sells_in_app() override { return false; }
    void request(std::function<void(bool shown)> done) override;

private:
    std::vector<std::string> m_opener;
    SchemeCheck m_handles_scheme;
};

} // namespace host
