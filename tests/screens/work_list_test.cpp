/*
 * Checks how saved works are recognised by name: a file name yields a number, a tile name yields a
 * picture and a number, and a folder scan lists the works it finds in order. The two parsers run
 * over tables in which an empty optional marks a name that must be refused. The scan runs on real
 * files in a temporary folder, which the fixture empties before each test and removes afterwards.
 */
#include "host/data_folder.h"
#include "screens/work_list.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using app::work_list::WorkId;

TEST(WorkList, OnlyNamesTheAppWritesAreWorkFiles) {
    struct Case {
        const char* name;
        std::optional<int> k;
    };
    // The number is plain digits without a sign or leading zero, and 999999 is accepted while
    // 1000000 is not. Letter case and spaces count too.
    const Case cases[] = {
        {"Photo0.png", 0},      {"Photo12.png", 12},      {"Photo999999.png", 999999},
        {"Photo.png", {}},      {"PhotoABC.png", {}},     {"notes.txt", {}},
        {"Photo-1.png", {}},    {"Photo+1.png", {}},      {"Photo01.png", {}},
        {"Photo1.png.png", {}}, {"Photo1000000.png", {}}, {"Photo99999999999.png", {}},
        {"photo1.png", {}},     {"Photo1.PNG", {}},       {"Photo 1.png", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::work_list::instance_of_file(c.name), c.k) << c.name;
    }
}

TEST(WorkList, TileNamesGiveNumbersInRangeAndNothingElse) {
    struct Case {
        const char* name;
        std::optional<WorkId> work;
    };
    // The limit passed below is 30 and is exclusive, so picture 29 passes and 30 does not. The
    // whole name must match: one trailing space is enough to refuse it.
    const Case cases[] = {
        {"PaintsBoxes-3/1", WorkId{3, 1}},
        {"PaintsBoxes-29/0", WorkId{29, 0}},
        {"PaintsBoxes-30/0", {}},
        {"PaintsBoxes--1/0", {}},
        {"PaintsBoxes-3", {}},
        {"PaintsBoxes-3/", {}},
        {"PaintsBoxes-/1", {}},
        {"PaintsBoxes-3/1/2", {}},
        {"PaintsBoxes-../../x/1", {}},
        {"PaintsBoxes-3/../../../etc", {}},
        {"PaintsBoxes-3/1 ", {}},
        {"PaintsBoxes3/1", {}},
        {"DeleteFromMyWorks-3/1", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::work_list::parse_work_name(c.name, "PaintsBoxes-", 30), c.work) << c.name;
    }
    EXPECT_EQ(app::work_list::parse_work_name("DeleteFromMyWorks-7/12", "DeleteFromMyWorks-", 30),
              (WorkId{7, 12}));
}

class WorkFolders : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = std::filesystem::temp_directory_path() /
                 ("work-list-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, since a stray file would show up in the
        // listing.
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }
    void touch(const std::string& rel) {
        std::filesystem::create_directories((m_root / rel).parent_path());
        std::ofstream(m_root / rel) << "x";
    }
    std::filesystem::path m_root;
};

TEST_F(WorkFolders, WorksAreListedByPictureThenByNumberAndStrayEntriesAreSkipped) {
    host::DataFolder data(m_root);
    EXPECT_TRUE(app::work_list::list_works(data, 30).empty()) << "no Finished folder at all";
    for (const char* rel :
         {"Finished/3/Photo10.png", "Finished/3/Photo2.png", "Finished/3/Photo0.png",
          "Finished/0/Photo1.png", "Finished/3/Photo.png", "Finished/3/PhotoABC.png",
          "Finished/3/notes.txt", "Finished/31/Photo0.png", "Finished/x/Photo0.png"}) {
        touch(rel);
    }
    // A folder whose name fits a work file must not be listed.
    std::filesystem::create_directories(m_root / "Finished/3/Photo5.png");
    // Numbers are compared as numbers: 2 comes before 10, although "Photo10.png" sorts before
    // "Photo2.png" as text. Folder 31 is beyond the limit of 30, and "x" is no number.
    const std::vector<WorkId> expected{{0, 1}, {3, 0}, {3, 2}, {3, 10}};
    EXPECT_EQ(app::work_list::list_works(data, 30), expected);
}

} // namespace
