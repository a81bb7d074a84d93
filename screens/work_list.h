#pragma once

// The works that my works lists, read from the data folder apart from the screen: which file
// names are works, the order of the tiles, and the numbers in a tile's or delete icon's name.
// Only names the app itself writes are accepted, so a stray file, a folder or a name built to
// reach outside the data folder never becomes a work or a path.

#include <optional>
#include <string_view>
#include <vector>

namespace host {
class DataFolder;
}

namespace app::work_list {

struct WorkId {
    int a = 0; // picture number
    int k = 0; // instance number
    friend bool operator==(const WorkId&, const WorkId&) = default;
};

// The largest instance number read from a name; far above what a person makes.
inline constexpr int k_max_instance = 999999;

// k of a work file named "Photo<k>.png": k in decimal, no sign and no leading zero (the app
// writes "Photo0.png", "Photo12.png"), at most k_max_instance. None for anything else.
[[nodiscard]] std::optional<int> instance_of_file(std::string_view file_name);

// Every work under "Finished", by picture number and then instance number, for pictures 0 to
// `pictures` - 1.
[[nodiscard]] std::vector<WorkId> list_works(const host::DataFolder& data, int pictures);

// (a, k) of a name that is `prefix` followed by "<a>/<k>", with a picture number below
// `pictures` and an instance number as in a file name. None for anything else.
[[nodiscard]] std::optional<WorkId> parse_work_name(std::string_view name, std::string_view prefix,
                                                    int pictures);

} // namespace app::work_list
