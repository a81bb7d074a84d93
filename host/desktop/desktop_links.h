#pragma once

// Outside addresses on a desktop: a web address goes to the application the desktop has for its
// scheme (GIO's default handler, which in a sandbox asks the desktop portal), on a thread of its
// own so that the app never waits for it; no shell is involved. Only http and https addresses,
// and software-centre pages (`appstream://` and an application id), are opened; anything else
// (a file, a command scheme, text with spaces or control characters) is refused with a log
// line.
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

// Opens an address in the desktop's application for its scheme, on a thread of its own; a
// failure is logged.
void open_with_desktop_handler(const std::string& address);

class DesktopLinks : public OutsideAddresses, public AppStore, public InAppReview {
public:
    using Opener = std::function<void(const std::string& address)>;
    using SchemeCheck = std::function<bool(const std::string& scheme)>;

    // What opens a checked address, and how to ask whether a software centre handles store
    // pages.
    explicit DesktopLinks(Opener opener = open_with_desktop_handler,
                          SchemeCheck handles_scheme = desktop_handles_scheme);

    void open(const std::string& address) override;
    std::string app_page(const std::string& app_id) override;
    std::string maker_page(const std::string& maker_id, const std::string& app_id) override;
    bool sells_in_app() override { return false; }
    void request(std::function<void(bool shown)> done) override;

private:
    Opener m_opener;
    SchemeCheck m_handles_scheme;
};

} // namespace host
