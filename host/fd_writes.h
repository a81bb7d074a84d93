#pragma once

// Small pieces shared by the writers that append to files through descriptors (the kept log,
// the events log, gallery saves).

#include <string>
#include <string_view>

namespace host {

// Writes every byte, going on after a short write or an interrupted call; false when the
// file takes no more (a full disk, an I/O error).
[[nodiscard]] bool write_all(int fd, std::string_view bytes);

// The wall clock now in UTC, as 2027-01-15T08:00:00Z.
[[nodiscard]] std::string utc_now();

} // namespace host
