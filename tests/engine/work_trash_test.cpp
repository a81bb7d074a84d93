// The trash of my works: a delete that can be undone byte for byte, and what a start finds
// when the app stopped at any step of a delete, an undo or an emptying.

#include "engine/work_storage.h"
#include "engine/work_trash.h"
#include "fixtures/log_capture.h"
#include "host/data_folder.h"
#include "host/settings_store.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace ws = app::work_storage;
namespace wt = app::work_trash;

using Bytes = std::vector<std::uint8_t>;
using Entries = std::vector<std::pair<std::string, host::SettingValue>>;

Bytes bytes_of(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

constexpr int k_a = 3;
constexpr int k_k = 1;

// What belongs to work (3, 1) when it is the picture's last work.
const std::map<std::string, Bytes>& work_files() {
    static const std::map<std::string, Bytes> files = {
        {ws::finished_path(k_a, k_k), bytes_of("finished picture")},
        {ws::finished_for_loading_path(k_a, k_k), bytes_of("copy for painting")},
        {ws::progress_path(k_a), bytes_of("progress")},
    };
    return files;
}

// Everything one start of the app would find: the data folder and the settings.
struct Stores {
    std::unique_ptr<host::DataFolder> data;
    std::unique_ptr<host::SettingsStore> settings;
};

Stores stores_at(const fs::path& dir, const Entries& keys) {
    Stores s{std::make_unique<host::DataFolder>(dir), host::SettingsStore::open_in_memory()};
    for (const auto& [key, value] : keys) {
        if (const int* number = std::get_if<int>(&value)) {
            s.settings->set_int(key, *number);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            s.settings->set_string(key, *text);
        }
    }
    return s;
}

enum class Found { InPlace, Gone, Half };

const char* name_of(Found f) {
    return f == Found::InPlace ? "in place" : f == Found::Gone ? "gone" : "half";
}

// Where the work is: wholly in place (every file byte for byte, both keys with their values),
// wholly gone (no file, no key), or anything else.
Found where_is_the_work(const Stores& s) {
    int present = 0;
    int whole = 0;
    for (const auto& [path, bytes] : work_files()) {
        if (s.data->exists(path)) {
            ++present;
            auto read = s.data->read_file(path);
            whole += read.ok() && *read == bytes ? 1 : 0;
        }
    }
    const bool progres =
        s.settings->get(ws::progres_key(k_a)) == host::SettingValue(std::string(ws::k_marker));
    const bool finished_tex = s.settings->get(ws::finished_tex_key(k_a)) == host::SettingValue(7);
    const int keys = (s.settings->has(ws::progres_key(k_a)) ? 1 : 0) +
                     (s.settings->has(ws::finished_tex_key(k_a)) ? 1 : 0);
    if (whole == 3 && progres && finished_tex) {
        return Found::InPlace;
    }
    if (present == 0 && keys == 0) {
        return Found::Gone;
    }
    return Found::Half;
}

class WorkTrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/vintaro-trash-test-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        m_dir = name;
        m_stores = stores_at(m_dir / "data", {});
    }
    void TearDown() override { fs::remove_all(m_dir); }

    host::DataFolder& data() { return *m_stores.data; }
    host::SettingsStore& settings() { return *m_stores.settings; }

    // Work (3, 1) as the last work of its picture, with its progress and keys, and a key of
    // another picture that no delete touches.
    void store_last_work() {
        for (const auto& [path, bytes] : work_files()) {
            ASSERT_TRUE(data().write_file(path, bytes).ok());
        }
        settings().set_string(ws::progres_key(k_a), ws::k_marker);
        settings().set_int(ws::finished_tex_key(k_a), 7);
        settings().set_string(ws::progres_key(4), ws::k_marker);
    }
    [[nodiscard]] bool trash_is_empty() const {
        return m_stores.data->list_folders(wt::k_trash_folder).empty();
    }

    fs::path m_dir;
    Stores m_stores;
};

TEST_F(WorkTrashTest, DeleteAndUndoPutEveryFileAndKeyBackByteForByte) {
    store_last_work();
    wt::WorkTrash trash(data(), settings());
    ASSERT_TRUE(trash.delete_work(k_a, k_k).ok());
    EXPECT_EQ(where_is_the_work(m_stores), Found::Gone);
    ASSERT_TRUE(trash.held());
    EXPECT_EQ(trash.held()->files.size(), 3u);
    EXPECT_EQ(trash.held()->keys.size(), 2u);
    EXPECT_TRUE(settings().has(ws::progres_key(4)));
    EXPECT_FALSE(trash_is_empty());

    ASSERT_TRUE(trash.undo().ok());
    EXPECT_EQ(where_is_the_work(m_stores), Found::InPlace);
    EXPECT_FALSE(trash.held());
    EXPECT_TRUE(trash_is_empty());
    EXPECT_FALSE(trash.undo().ok()) << "an undo is taken once";
}

TEST_F(WorkTrashTest, OnlyThePicturesLastWorkTakesItsProgressAndKeys) {
    store_last_work();
    ASSERT_TRUE(data().write_file(ws::finished_path(k_a, 0), bytes_of("other work")).ok());
    wt::WorkTrash trash(data(), settings());
    ASSERT_TRUE(trash.delete_work(k_a, k_k).ok());
    EXPECT_EQ(trash.held()->files,
              (std::vector<wt::FileItem>{wt::FileItem::Finished, wt::FileItem::Loading}));
    EXPECT_TRUE(trash.held()->keys.empty());
    EXPECT_TRUE(data().exists(ws::progress_path(k_a)));
    EXPECT_TRUE(settings().has(ws::progres_key(k_a)));

    // The next delete empties the earlier batch for good; the progress now goes along.
    ASSERT_TRUE(trash.delete_work(k_a, 0).ok());
    EXPECT_EQ(trash.held()->k, 0);
    EXPECT_EQ(trash.held()->keys.size(), 2u);
    EXPECT_EQ(data().list_folders(wt::k_trash_folder).size(), 1u);
    trash.empty();
    EXPECT_EQ(where_is_the_work(m_stores), Found::Gone);
    EXPECT_FALSE(data().exists(ws::finished_path(k_a, 0)));
    EXPECT_TRUE(trash_is_empty());
}

TEST_F(WorkTrashTest, AMissingFileIsLoggedAndTheRestIsTaken) {
    ASSERT_TRUE(data().write_file(ws::finished_path(k_a, k_k), bytes_of("finished")).ok());
    host_test::LogCapture log;
    wt::WorkTrash trash(data(), settings());
    ASSERT_TRUE(trash.delete_work(k_a, k_k).ok());
    EXPECT_TRUE(log.mentions("Ne postoji slika: " + ws::finished_for_loading_path(k_a, k_k)));
    EXPECT_EQ(trash.held()->files, std::vector<wt::FileItem>{wt::FileItem::Finished});

    ASSERT_TRUE(trash.delete_work(5, 0).ok()) << "nothing to take is no failure";
    EXPECT_FALSE(trash.held());
    EXPECT_TRUE(trash_is_empty());
}

// The app stopped just before each change a flow makes: the next start sees what the disk and
// the settings held at that moment. After its recovery the work is wholly in place or wholly
// gone, and the trash is empty.
TEST_F(WorkTrashTest, AStopBeforeAnyChangeLeavesTheWorkInPlaceOrGoneWhole) {
    enum class Flow { Delete, Undo, Empty };
    struct Case {
        const char* name;
        Flow flow;
        // What the start finds after a stop before change 1, 2, ..., and after the last.
        std::vector<Found> found;
    };
    const Case cases[] = {
        // manifest "moving", three renames (then the keys), manifest "moved"
        {"delete",
         Flow::Delete,
         {Found::InPlace, Found::InPlace, Found::InPlace, Found::InPlace, Found::InPlace,
          Found::Gone}},
        // manifest "restoring", three renames back (then the keys), the batch folder deleted
        {"undo",
         Flow::Undo,
         {Found::Gone, Found::InPlace, Found::InPlace, Found::InPlace, Found::InPlace,
          Found::InPlace}},
        {"empty", Flow::Empty, {Found::Gone, Found::Gone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir / "data");
        m_stores = stores_at(m_dir / "data", {});
        store_last_work();
        wt::WorkTrash trash(data(), settings());
        if (c.flow != Flow::Delete) {
            ASSERT_TRUE(trash.delete_work(k_a, k_k).ok());
        }
        // Each stop is a copy of the data folder and of the settings at that moment.
        std::vector<std::pair<fs::path, Entries>> stops;
        auto stop_here = [&] {
            const fs::path copy = m_dir / ("stop" + std::to_string(stops.size()));
            fs::remove_all(copy);
            fs::copy(m_dir / "data", copy, fs::copy_options::recursive);
            stops.emplace_back(copy, settings().all());
        };
        data().set_change_hook([&] {
            stop_here();
            return true;
        });
        switch (c.flow) {
        case Flow::Delete:
            ASSERT_TRUE(trash.delete_work(k_a, k_k).ok());
            break;
        case Flow::Undo:
            ASSERT_TRUE(trash.undo().ok());
            break;
        case Flow::Empty:
            trash.empty();
            break;
        }
        data().set_change_hook({});
        stop_here();
        ASSERT_EQ(stops.size(), c.found.size());
        for (std::size_t i = 0; i < stops.size(); ++i) {
            SCOPED_TRACE("stopped before change " + std::to_string(i + 1));
            Stores next = stores_at(stops[i].first, stops[i].second);
            wt::recover(*next.data, *next.settings);
            EXPECT_EQ(name_of(where_is_the_work(next)), std::string(name_of(c.found[i])));
            EXPECT_TRUE(next.data->list_folders(wt::k_trash_folder).empty());
            EXPECT_TRUE(settings().has(ws::progres_key(4)));
        }
    }
}

// A change that fails (a disk that stops taking writes) at any step of a delete leaves the
// work where it was once the disk works again and the app starts anew.
TEST_F(WorkTrashTest, AFailedChangeAtAnyStepOfADeleteKeepsTheWork) {
    for (int allowed = 0; allowed < 5; ++allowed) {
        SCOPED_TRACE(std::to_string(allowed) + " changes made");
        fs::remove_all(m_dir / "data");
        m_stores = stores_at(m_dir / "data", {});
        store_last_work();
        int left = allowed;
        data().set_change_hook([&] { return left-- > 0; });
        wt::WorkTrash trash(data(), settings());
        EXPECT_FALSE(trash.delete_work(k_a, k_k).ok());
        EXPECT_FALSE(trash.held());
        data().set_change_hook({});
        Stores next = stores_at(m_dir / "data", settings().all());
        wt::recover(*next.data, *next.settings);
        EXPECT_EQ(name_of(where_is_the_work(next)), std::string(name_of(Found::InPlace)));
        EXPECT_TRUE(next.data->list_folders(wt::k_trash_folder).empty());
    }
}

TEST_F(WorkTrashTest, AStartEmptiesBatchesWithoutAManifestAndKeepsANewerFile) {
    store_last_work();
    ASSERT_TRUE(data().write_file("/Trash/7/finished.png", bytes_of("left by an emptying")).ok());
    ASSERT_TRUE(data().write_file("/Trash/8/manifest", bytes_of("not a manifest\n")).ok());
    // A batch whose delete was under way, and whose progress file has a newer one in its place.
    wt::Batch moving;
    moving.folder = "/Trash/9";
    moving.a = k_a;
    moving.k = k_k;
    moving.files = {wt::FileItem::Progress};
    const std::string text = wt::manifest_text(moving);
    ASSERT_TRUE(data().write_file(wt::manifest_path(moving), bytes_of(text)).ok());
    ASSERT_TRUE(
        data()
            .write_file(wt::trash_path(moving, wt::FileItem::Progress), bytes_of("older progress"))
            .ok());
    host_test::LogCapture log;
    EXPECT_EQ(wt::recover(data(), settings()), 3);
    EXPECT_TRUE(trash_is_empty());
    EXPECT_EQ(where_is_the_work(m_stores), Found::InPlace);
    EXPECT_TRUE(log.mentions("/Trash/8 has no readable manifest"));
}

TEST(WorkTrashManifest, ReadsBackWhatItWritesAndNothingElse) {
    wt::Batch batch;
    batch.folder = "/Trash/0";
    batch.a = 29;
    batch.k = 12;
    batch.state = wt::BatchState::Restoring;
    batch.files = {wt::FileItem::Loading, wt::FileItem::Progress};
    batch.keys = {{wt::KeyItem::FinishedTex, std::string("a b\n\0c", 6)},
                  {wt::KeyItem::Progres, -4}};
    const std::string text = wt::manifest_text(batch);
    const auto back = wt::parse_manifest(text, "/Trash/0");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->a, 29);
    EXPECT_EQ(back->k, 12);
    EXPECT_EQ(back->state, wt::BatchState::Restoring);
    EXPECT_EQ(back->files, batch.files);
    ASSERT_EQ(back->keys.size(), 2u);
    EXPECT_EQ(back->keys[0].value, batch.keys[0].value);
    EXPECT_EQ(back->keys[1].value, batch.keys[1].value);

    const std::string head = "vintaro trash 1\nstate moved\n";
    const char* refused[] = {
        "",
        "state moved\nwork 1 1\nend\n",
        "vintaro trash 1\nstate moved\nwork 1 1\n",
        "vintaro trash 1\nstate moved\nwork 1 1\nend",
        "vintaro trash 1\nstate gone\nwork 1 1\nend\n",
        "vintaro trash 1\nwork 1 1\nend\n",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(wt::parse_manifest(text, "/Trash/0"));
    }
    const char* refused_bodies[] = {
        "work 30 1\n",
        "work 1 -1\n",
        "work 01 1\n",
        "work 1 1\nwork 2 2\n",
        "work 1 1\nfile finished\nfile finished\n",
        "work 1 1\nfile ../../settings.db\n",
        "work 1 1\nkey jezik text 41\n",
        "work 1 1\nkey progres text 4\n",
        "work 1 1\nkey progres int x\n",
        "work 1 1\nkey progres int 1\nkey progres int 2\n",
    };
    for (const char* body : refused_bodies) {
        SCOPED_TRACE(body);
        EXPECT_FALSE(wt::parse_manifest(head + body + "end\n", "/Trash/0"));
    }
    EXPECT_TRUE(wt::parse_manifest(head + "work 1 1\nend\n", "/Trash/0"));
    EXPECT_FALSE(wt::parse_manifest(head + "work 1 1\nend\nfile loading\n", "/Trash/0"));
}

} // namespace
