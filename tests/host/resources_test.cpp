/*
 * Builds a small resource tree in a temporary directory and checks that extensionless names
 * resolve to the files in it, that a missing name fails to read, and that malformed names yield an
 * empty path.
 */
#include "host/resources.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(Resources, PathsMapToFilesByExtensionAndUnsafePathsAreRefused) {
    auto root =
        std::filesystem::temp_directory_path() / ("vintaro-res-" + std::to_string(getpid()));
    // A run that stopped at the ASSERT below skips the final cleanup, so leftovers under a reused
    // process id are cleared first.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Images");
    std::filesystem::create_directories(root / "Lokalizacija");
    // Each temporary stream closes at the end of its statement, so the bytes are on disk before
    // anything reads them.
    std::ofstream(root / "Images" / "3.png") << "png";
    std::ofstream(root / "Lokalizacija" / "Engleski.xml") << "<a/>";
    std::ofstream(root / "secret.txt") << "x";
    host::Resources res(root);

    EXPECT_EQ(res.file_for("Images/3"), root / "Images" / "3.png");
    EXPECT_EQ(res.file_for("Lokalizacija/Engleski"), root / "Lokalizacija" / "Engleski.xml");
    EXPECT_TRUE(res.exists("Images/3"));
    EXPECT_FALSE(res.exists("Images/4"));
    auto bytes = res.read("Lokalizacija/Engleski");
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "<a/>");
    EXPECT_FALSE(res.read("Images/4").ok());

    // Images/3.png is refused although that file exists: callers pass names without the extension.
    const char* refused[] = {"",          "/etc/passwd", "../secret",    "Images/../secret",
                             "Images//3", "Images/3/",   "Images/3.png", "Images\\3",
                             "Images/ 3"};
    for (const char* p : refused) {
        EXPECT_FALSE(host::Resources::valid_path(p)) << p;
        EXPECT_TRUE(res.file_for(p).empty()) << p;
    }
    std::filesystem::remove_all(root);
}
