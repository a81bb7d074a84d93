#include "engine/paint_control_logic.h"

#include "engine/picture_checks.h"
#include "engine/saved_pictures.h"
#include "engine/work_storage.h"
#include "host/camera.h"
#include "host/data_folder.h"
#include "host/log.h"
#include "host/renderers.h"
#include "host/resources.h"
#include "host/settings_store.h"
#include "host/texture.h"
#include "host/world.h"
#include "session/app_statics.h"
#include "session/usage_events_link.h"

#include <algorithm>

namespace app {

namespace ws = work_storage;
using Screens = ScreensControlStatics;

namespace {

// Darkness up to which a line-art pixel becomes solid line on a picture's first opening.
constexpr float k_binarise_large = 0.4f;
constexpr float k_binarise_small = 0.85f;
// Pictures with at most this many near-white pixels left are complete.
constexpr int k_white_allowance = 20;

// Decodes a built-in picture; built-in resources are the app's own, so any size is read.
std::shared_ptr<host::Texture2D> decode_texture(const std::vector<std::uint8_t>& bytes) {
    auto t = std::make_shared<host::Texture2D>(1, 1);
    if (!t->load_png(bytes)) {
        return nullptr;
    }
    return t;
}

} // namespace

int PaintControlLogic::picture() const {
    return Screens::textureNum;
}

float PaintControlLogic::zoom() const {
    return rtCamera ? rtCamera->orthographic_size : MinZoom;
}

void PaintControlLogic::set_zoom(float size) {
    if (rtCamera) {
        rtCamera->orthographic_size = size;
    }
}

host::Material* PaintControlLogic::surface_material() const {
    if (!paintPlane) {
        return nullptr;
    }
    auto* quad = paintPlane->get_component<host::TexturedQuad>();
    return quad && quad->material ? quad->material.get() : nullptr;
}

void PaintControlLogic::show_hit_tex() {
    if (host::Material* m = surface_material()) {
        m->main_texture = hitTex;
    }
}

void PaintControlLogic::on_created() {
    m_store.open(world().data());
    m_history.attach(world().data(), *m_store.snapshots());
}

void PaintControlLogic::on_destroyed() {
    // Pending snapshots are written before the engine goes.
    m_history.detach();
    m_store.close();
}

void PaintControlLogic::on_shown() {
    soundCtrl = nullptr;
    if (host::Node* sounds = world().find("Sounds")) {
        soundCtrl = sounds->get_component<SoundLink>();
    }
}

void PaintControlLogic::on_paused(bool paused) {
    if (!paused) {
        return;
    }
    save_progress_and_markers();
    // Everything handed to the worker is on the disk before the app goes to the background.
    m_store.flush();
}

void PaintControlLogic::save_progress_and_markers() {
    // Only a picture that has been set up is saved: before that the surface holds nothing of
    // picture textureNum, and saving it would overwrite that picture's progress.
    if (!hitTex || originalColors.empty()) {
        return;
    }
    CurrentProgressSaveWithoutSticker();
    ws::set_marker(world().settings(), ws::progres_key(picture()));
    ws::set_marker(world().settings(), ws::finished_tex_key(picture()));
}

// ---------------------------------------------------------------- set-up

bool PaintControlLogic::load_saved_picture(const std::string& path) {
    auto decoded = m_store.load_saved_picture(path, picture_side());
    if (!decoded) {
        return false;
    }
    before_picture_change();
    if (!hitTex) {
        hitTex = std::move(decoded);
    } else {
        hitTex->reinitialize(decoded->width(), decoded->height());
        hitTex->set_pixels32(decoded->pixels32());
    }
    hitTex->apply();
    return true;
}

int PaintControlLogic::picture_side() {
    return m_store.picture_side(world().resources(), picture(), CommunicationStatics::smallScreen,
                                imageSize);
}

std::shared_ptr<host::Texture2D> PaintControlLogic::builtin_picture(std::string& name) const {
    name = (CommunicationStatics::smallScreen ? "SmallImages/" : "Images/") +
           std::to_string(picture());
    auto bytes = world().resources().read(name);
    return bytes ? decode_texture(*bytes) : nullptr;
}

void PaintControlLogic::open_from_library() {
    auto& settings = world().settings();
    auto& data = world().data();
    bool loaded = false;
    Screens::fromMyWorks = false;
    const int n = picture();
    if (ws::has_marker(settings, ws::progres_key(n)) &&
        (!Screens::fromProgressDialog || Screens::continueProgress)) {
        host::log_line("Palim progres " + std::to_string(n));
        if (data.exists(ws::progress_path(n))) {
            hitTex = nullptr; // a texture of its own: the old one may still be shown elsewhere
            loaded = load_saved_picture(ws::progress_path(n));
        }
    } else if (!ws::has_marker(settings, ws::progres_key(n)) && data.exists(ws::progress_path(n))) {
        // A progress file without its marker (the marker's write failed): the file is the
        // truth. It is shown and its marker stored again, so that the pause saves this
        // painting rather than the line art over it.
        host::log_warning("paint: " + ws::progress_path(n) + " has no marker; it is shown");
        hitTex = nullptr;
        loaded = load_saved_picture(ws::progress_path(n));
        if (loaded) {
            ws::set_marker(settings, ws::progres_key(n));
        }
    }
    if (!loaded) {
        host::log_line("Palim original " + std::to_string(n));
        std::string name;
        hitTex = builtin_picture(name);
        m_shows_builtin = hitTex != nullptr;
        if (!hitTex) {
            host::log_warning("paint: no built-in picture " + name + ", showing a blank page");
            hitTex = std::make_shared<host::Texture2D>(imageSize, imageSize,
                                                       host::Color32{255, 255, 255, 255});
        }
    }
}

void PaintControlLogic::open_from_my_works() {
    auto& settings = world().settings();
    auto& data = world().data();
    Screens::fromMyWorks = true;
    Screens::textureNum = Screens::textureCat;
    const int c = Screens::textureCat;
    const int k = Screens::textureNumFromMyWorks;
    host::log_line("Proveravam prefs za: " + std::to_string(c));
    if (ws::has_marker(settings, ws::finished_tex_key(c))) {
        host::log_line("Palim finished " + std::to_string(c));
        const std::string path = ws::finished_for_loading_path(c, k);
        if (data.exists(path)) {
            auto kept = hitTex;
            hitTex = nullptr;
            if (!load_saved_picture(path)) {
                hitTex = kept;
            }
        } else {
            host::log_line("Ne postoji slika: " + path);
        }
    } else {
        host::log_line("Nema ovfde prefs");
    }
    if (!hitTex) {
        hitTex = std::make_shared<host::Texture2D>(imageSize, imageSize,
                                                   host::Color32{255, 255, 255, 255});
    }
}

void PaintControlLogic::SetUpPaintPlane(const std::string& arg) {
    usage_event("Bojanka: " + std::to_string(ScreensControlStatics::textureNum));
    canClick = false;
    imageSize = CommunicationStatics::smallScreen ? 512 : 1024;
    MaxZoom = 1;
    MinZoom = 7;
    set_zoom(7);
    if (plane) {
        plane->local_position = {0, 0, 0};
        plane->local_scale = {1, 1, 1};
    }
    if (host::Material* m = surface_material()) {
        hitTex = m->main_texture;
    }
    m_shows_builtin = false;
    if (arg == "library") {
        open_from_library();
    } else if (arg == "myworks") {
        open_from_my_works();
    }
    hitTex->apply();
    show_hit_tex();
    start_routine("SetUpImage", SetUpImage());
    korak = 0;
    DeleteUndoImages();
    m_history.mark(picture(), 0);
    start_routine("AddTextureToMat", AddTextureToMat());
    SetUpCameraBlockColiders();
}

void PaintControlLogic::derive_line_art(host::Texture2D& picture) {
    if (&picture == hitTex.get()) {
        before_picture_change();
    }
    // Every pixel whose mean of r, g and b (as floats, byte / 255) is at most the threshold
    // becomes opaque black. Working on the bytes gives exactly the float result: the other
    // pixels keep their bytes, which a float round trip would also give back.
    originalColors.assign_binarised(picture.width(), picture.height(), picture.pixels32(),
                                    CommunicationStatics::smallScreen ? k_binarise_small
                                                                      : k_binarise_large);
    picture.apply(host::Mipmaps::Yes);
}

host::Routine PaintControlLogic::SetUpImage() {
    auto& settings = world().settings();
    const std::string path = ws::original_path(picture());
    if (ws::has_marker(settings, ws::saved_original_key(picture()))) {
        host::log_line("Drugi uslov u SetUpImage");
        m_store.flush(); // the line art of an earlier opening may still be written
        std::string why;
        auto art = read_saved_picture(world().data(), path, picture_side(), why);
        if (art) {
            originalColors.assign(art->width(), art->height(), art->pixels32());
            co_await host::end_of_frame();
            co_return;
        }
        // The line art is announced but missing or unreadable: make it again from the
        // built-in picture, as on a first opening, without touching what the surface shows.
        // A damaged file is kept aside; the new one is written only from the built-in picture.
        if (why == "missing") {
            host::log_warning("paint: line art " + path + " " + why + ", made again");
        } else if (auto aside = world().data().set_aside(path, "line art " + why + ", made again");
                   !aside) {
            host::log_warning("paint: line art " + path + " " + why +
                              ", made again, not set aside: " + aside.error());
        }
        (void)line_art_from_builtin(path);
        co_return;
    }
    host::log_line("Prvi uslov u SetUpImage");
    co_await host::end_of_frame();
    if (!m_shows_builtin) {
        // The surface shows a saved painting although no line art is announced (its marker
        // was never stored): the painted colours must not become the regions, nor be
        // binarised, nor be saved as the line art.
        host::log_warning("paint: no line art announced for a saved painting of " +
                          std::to_string(picture()) + "; made from the built-in picture");
        if (line_art_from_builtin(path)) {
            ws::set_marker(world().settings(), ws::saved_original_key(picture()));
        }
        co_return;
    }
    derive_line_art(*hitTex);
    co_await host::end_of_frame();
    ws::set_marker(world().settings(), ws::saved_original_key(picture()));
    SaveOriginalImage();
}

bool PaintControlLogic::line_art_from_builtin(const std::string& path) {
    std::string name;
    auto source = builtin_picture(name);
    if (source && source->width() == picture_side() && source->height() == picture_side()) {
        derive_line_art(*source);
        (void)world().data().create_folder(ws::original_folder());
        m_store.save_in_background(path, source);
        return true;
    }
    host::log_warning("paint: no built-in picture " + name +
                      " to make the line art from; the page fills as one region");
    host::Texture2D blank(picture_side(), picture_side(), {255, 255, 255, 255});
    derive_line_art(blank);
    return false;
}

host::Routine PaintControlLogic::AddTextureToMat() {
    co_await host::seconds(0.2);
    co_await host::end_of_frame();
    start_routine("AddToUndoF", AddToUndoF());
    canClick = true;
    co_await host::end_of_frame();
    // Textures nothing refers to any more are freed with their last owner.
}

void PaintControlLogic::SetUpCameraBlockColiders() {
    const float h = zoom() * 1.0266666f + 3.6666667f;
    if (colTop) {
        colTop->local_position = {0, h, 5};
    }
    if (colBottom) {
        colBottom->local_position = {0, -h, 5};
    }
}

// ---------------------------------------------------------------- saving and resetting

void PaintControlLogic::SaveOriginalImage() {
    (void)world().data().create_folder(ws::original_folder());
    // Encoded and written by the worker: pausing and closing wait for it.
    m_store.save_in_background(ws::original_path(picture()), hitTex);
}

void PaintControlLogic::CurrentProgressSaveWithoutSticker() {
    (void)world().data().create_folder(ws::progress_folder());
    if (hitTex && m_store.write(ws::progress_path(picture()), *hitTex)) {
        m_history.mark(picture(), korak);
    }
    ws::set_marker(world().settings(), ws::progres_key(picture()));
}

void PaintControlLogic::SaveCurrentProgress() {
    CurrentProgressSaveWithoutSticker();
    if (paintScreen) {
        paintScreen->ContinueToLibraryScren();
    }
}

void PaintControlLogic::shareFunction() {
    start_routine("SaveShareImage", SaveShareImage());
}

host::Routine PaintControlLogic::SaveShareImage() {
    auto& data = world().data();
    const int n = picture();
    // No copy of this finishing is stored yet; an earlier finishing's number no longer counts.
    Screens::loadingCopyInstance = -1;
    for (const std::string& folder :
         {ws::finished_for_loading_root(), ws::finished_for_loading_folder(n),
          ws::progress_folder(), ws::finished_root(), ws::finished_folder(n)}) {
        (void)data.create_folder(folder);
    }
    auto png = hitTex->encode_png();
    co_await host::seconds(0.2);
    if (!png) {
        host::log_error("paint: finished picture not encoded: " + png.error());
        co_return;
    }
    // A new work takes a k free in both work folders, so that the work the photo-effects
    // screen stores under the same k never replaces another.
    const int k =
        Screens::fromMyWorks ? Screens::textureNumFromMyWorks : ws::next_work_instance(data, n);
    for (const std::string& path : {ws::progress_path(n), ws::finished_for_loading_path(n, k)}) {
        if (!m_store.can_write()) {
            // The photo effects carry the finished picture on in memory.
        } else if (auto written = data.write_file(path, *png); !written) {
            host::log_error("paint: picture not saved " + path + ": " + written.error());
        } else if (path == ws::progress_path(n)) {
            m_history.mark(picture(), korak);
        } else if (path == ws::finished_for_loading_path(n, k)) {
            Screens::loadingCopyInstance = k;
        }
    }
    ws::set_marker(world().settings(), ws::progres_key(n));
    ws::set_marker(world().settings(), ws::finished_tex_key(n));
    host::log_line("Broj slike za share: " +
                   std::to_string(world().settings().get_int(ws::k_image_num_for_share, 0)));
    if (paintScreen) {
        paintScreen->ContinueToShareScren();
    }
}

void PaintControlLogic::resetFunction() {
    set_zoom(MinZoom);
    if (plane) {
        plane->local_position = {0, 0, 0};
    }
    ResetSavedTexture();
    DeleteUndoImages();
    m_history.mark(picture(), 0);
    korak = 0;
}

void PaintControlLogic::ResetSavedTexture() {
    m_store.flush(); // the line art may still be on its way to the disk
    const std::string path = ws::original_path(picture());
    if (world().data().exists(path)) {
        host::log_line("POSTOJI ORIGINAL");
        if (load_saved_picture(path)) {
            show_hit_tex();
        }
    } else {
        host::log_line("NE POSTOJI ORIGINAL");
    }
    world().settings().remove(ws::check_finish_key(picture()));
    start_routine("AddTextureToMat", AddTextureToMat());
}

// ---------------------------------------------------------------- completion

bool PaintControlLogic::CountWhitePixels() {
    indexPixels = 0;
    if (!hitTex) {
        return false;
    }
    indexPixels = count_near_white(hitTex->pixels32(), k_white_allowance);
    return indexPixels <= k_white_allowance;
}

void PaintControlLogic::CheckIfImageIsColored() {
    auto& settings = world().settings();
    const int n = picture();
    if (!CountWhitePixels() || ws::has_marker(settings, ws::check_finish_key(n))) {
        ws::set_marker(settings, ws::being_colored_key(n));
        return;
    }
    host::log_line("obojena");
    set_zoom(MinZoom);
    if (plane) {
        plane->local_position = {0, 0, 0};
    }
    ws::set_marker(settings, ws::check_finish_key(n));
    settings.remove(ws::being_colored_key(n));
}

} // namespace app
