/*
 * Turns file names and tile names into pairs of picture and instance number. Both kinds of name go
 * through one strict number reader, which gives nothing for text it does not accept. The listing
 * walks the pictures in order, skips those without a folder and sorts each picture's own works by
 * instance.
 */
#include "screens/work_list.h"

#include "engine/work_storage.h"
#include "host/data_folder.h"

#include <algorithm>
#include <charconv>

namespace app::work_list {
namespace {

// A decimal number as the app writes one: digits only, no leading zero, at most `max`.
std::optional<int> plain_number(std::string_view text, int max) {
    // Six digits reach at most 999999, which fits an int. "0" passes, while "007" is refused.
    if (text.empty() || text.size() > 6 || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not part of a number, so the end test is
    // what refuses "12a".
    if (ec != std::errc{} || end != text.data() + text.size() || value < 0 || value > max) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<int> instance_of_file(std::string_view file_name) {
    constexpr std::string_view head = "Photo";
    constexpr std::string_view tail = ".png";
    // The `<=` asks for at least one character between head and tail: "Photo.png" has 9
    // characters, 5 + 4, and is refused.
    if (file_name.size() <= head.size() + tail.size() || !file_name.starts_with(head) ||
        !file_name.ends_with(tail)) {
        return std::nullopt;
    }
    file_name.remove_prefix(head.size());
    file_name.remove_suffix(tail.size());
    return plain_number(file_name, k_max_instance);
}

std::vector<WorkId> list_works(const host::DataFolder& data, int pictures) {
    std::vector<WorkId> works;
    if (!data.is_folder(work_storage::finished_root())) {
        return works;
    }
    for (int a = 0; a < pictures; ++a) {
        const std::string folder = work_storage::finished_folder(a);
        if (!data.is_folder(folder)) {
            continue;
        }
        // Marks where this picture's works begin, so the sort below leaves those of earlier
        // pictures in place.
        const std::size_t first = works.size();
        for (const std::string& name : data.list_files(folder)) {
            if (auto k = instance_of_file(name)) {
                works.push_back({a, *k});
            }
        }
        // The listing sorts by name ("Photo10" before "Photo2"); tiles go by number.
        std::sort(works.begin() + static_cast<std::ptrdiff_t>(first), works.end(),
                  [](const WorkId& x, const WorkId& y) { return x.k < y.k; });
    }
    return works;
}

std::optional<WorkId> parse_work_name(std::string_view name, std::string_view prefix,
                                      int pictures) {
    if (!name.starts_with(prefix)) {
        return std::nullopt;
    }
    name.remove_prefix(prefix.size());
    // Only the first slash splits the name. In "3/4/5" the second part is "4/5", which the number
    // reader refuses.
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    // With `pictures` at 0 the limit is -1, so no picture number passes.
    const auto a = plain_number(name.substr(0, slash), pictures - 1);
    const auto k = plain_number(name.substr(slash + 1), k_max_instance);
    if (!a || !k) {
        return std::nullopt;
    }
    return WorkId{*a, *k};
}

} // namespace app::work_list
