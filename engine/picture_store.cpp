#include "engine/picture_store.h"

#include "engine/saved_pictures.h"
#include "host/data_folder.h"
#include "host/log.h"
#include "host/png_codec.h"
#include "host/resources.h"
#include "host/texture.h"

namespace app {

void PictureStore::open(host::DataFolder& data) {
    m_data = &data;
    m_snapshots = std::make_unique<SnapshotWriter>(data);
}

void PictureStore::close() {
    // Pending writes are done before the worker goes.
    m_snapshots.reset();
    m_data = nullptr;
}

bool PictureStore::can_write() const {
    // A run that cannot write (read-only folder, full disk) said so once at its start; its
    // saves are skipped quietly rather than each failing with a line of its own.
    return m_data && !m_data->read_only();
}

void PictureStore::make_room_for(const std::string& path) {
    // A link out of the data folder (or anything else that is not a file) in the place of a
    // picture would refuse every save; it is moved aside so that the work is kept.
    if (m_data && m_data->holds_unusable_entry(path)) {
        host::log_line("paint: " + path + " is not a file of the data folder, set aside");
        (void)m_data->set_aside(path);
    }
}

bool PictureStore::write(const std::string& path, const host::Texture2D& picture) {
    if (!can_write()) {
        return false;
    }
    make_room_for(path);
    auto png = picture.encode_png();
    if (!png) {
        host::log_line("paint: picture not encoded for " + path + ": " + png.error());
        return false;
    }
    if (auto written = m_data->write_file(path, *png); !written) {
        host::log_line("paint: picture not saved " + path + ": " + written.error());
        return false;
    }
    return true;
}

void PictureStore::save_in_background(const std::string& path,
                                      std::shared_ptr<const host::Texture2D> picture) {
    if (!can_write()) {
        return;
    }
    make_room_for(path);
    m_snapshots->write(path, std::move(picture), std::nullopt);
}

std::shared_ptr<host::Texture2D> PictureStore::load_saved_picture(const std::string& path,
                                                                  int side) {
    if (!m_data) {
        return nullptr;
    }
    // A write of this very file may still be on its way to the disk.
    flush();
    std::string why;
    auto decoded = read_saved_picture(*m_data, path, side, why);
    if (!decoded) {
        // Set the bad file aside so that it is neither used nor written over by accident.
        host::log_line("paint: saved picture " + path + " " + why + ", set aside");
        (void)m_data->set_aside(path);
    }
    return decoded;
}

int PictureStore::picture_side(const host::Resources& resources, int number, bool small_screen,
                               int fallback) {
    // The size of the built-in picture, read from its header: everything saved of picture n
    // has that size. Without a built-in picture the painting size counts.
    const int key = number * 2 + (small_screen ? 1 : 0);
    if (key != m_side_of) {
        m_side_of = key;
        m_side = fallback;
        const std::string name =
            (small_screen ? "SmallImages/" : "Images/") + std::to_string(number);
        if (auto bytes = resources.read(name)) {
            if (auto size = host::png_size(*bytes); size && size->width == size->height) {
                m_side = size->width;
            }
        }
    }
    return m_side;
}

void PictureStore::wait_for_copies() {
    if (m_snapshots) {
        m_snapshots->wait_for_copies();
    }
}

void PictureStore::flush() {
    if (m_snapshots) {
        m_snapshots->flush();
    }
}

} // namespace app
