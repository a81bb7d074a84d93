#pragma once

// My works: the gallery of finished pictures. Every stored work is a tile in a scrolling grid;
// a tap reopens it for painting, and in delete mode a tap on a tile's cross removes the work
// at once (with the last work of a picture, the picture's progress goes too); the button into
// delete mode shows only while there is a work to delete. Tabs lead to the library and the
// inspiration panel; with no works, a label says so and offers the first picture.
//
// A delete moves the work into the data folder's trash and shows a notice whose UNDO puts it
// back; the trash is emptied when the notice ends, when the screen is left and at the next
// start. While delete mode is on, the grid keeps every cell where it is: a deleted tile's cell
// stays empty, so the next tap at the same place finds nothing rather than the work that
// would have moved up into it. The grid closes up when delete mode ends.

#include "engine/work_trash.h"
#include "host/handle.h"
#include "screens/screen_edges.h"
#include "screens/touch_buttons.h"
#include "screens/work_list.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {
class SpriteRenderer;
class Texture2D;
} // namespace host

namespace app {

class LibraryScreen;
class PaintControlLogic;
class ScreensControl;
class ScrollView;
class UndoNotice;
class WorkTiles;

class MyWorksScreen : public TouchButtons, public CornerPieces {
public:
    MyWorksScreen();
    ~MyWorksScreen() override;

    // A release counts as a tap only this soon after its press (seconds).
    static constexpr double k_click_seconds = 0.15;
    // Tiles up to this far beyond the view (in view heights) have their pictures made, so that
    // they are there when scrolled to; those farther than k_keep_reach let theirs go.
    static constexpr float k_want_reach = 0.5f;
    static constexpr float k_keep_reach = 0.75f;

    host::Node* sliderHolder = nullptr;
    double vremeKlika = 0;
    ScreensControl* screenControl = nullptr;
    host::Node* divider = nullptr;
    host::Node* settingsButton = nullptr;
    host::Node* deleteButton = nullptr;
    host::Node* finishDeletingButton = nullptr;
    int numFinished = 0;
    host::Node* noWorksText = nullptr;
    host::Node* myWorsTemplate = nullptr;
    bool deleteModeActive = false;
    host::Handle<LibraryScreen> libraryScreen;
    PaintControlLogic* paintControl = nullptr;
    // The tab buttons: 0 library, 1 my works, 2 inspiration; child 1 of each is its marker.
    std::vector<host::Node*> buttons;
    ScrollView* rectScroll = nullptr;
    // The notice that offers to undo the last delete.
    UndoNotice* deletedNotice = nullptr;

    // The grid, set in the scene: columns, the distance between cells, and the first cell's
    // centre below the holder's top.
    int columns = 3;
    float cell_step_x = 1.8f;
    float cell_step_y = 1.8f;
    float first_cell_y = -0.95f;

    void SetUpBoxes(int brSlike, int brojInstance);
    void StartPaintBox(const std::string& name);
    void DeletePaintBox(const std::string& name);
    void ToggleDeleteMode();
    // Puts the last deleted work back, with its tile in its old place.
    void UndoDelete();
    void SetActiveButton(int k);
    void SetContentPaddingTop(bool state);

    void ClickOn(const std::string& boxName) override;

    void on_started() override;
    void on_frame() override;
    void on_destroyed() override;

    // The tiles in list order (destroyed ones stay as null).
    [[nodiscard]] const std::vector<host::Node*>& tiles() const { return m_tiles; }
    // The trash of this screen's deletes; null before the list is built.
    [[nodiscard]] const work_trash::WorkTrash* trash() const { return m_trash.get(); }

protected:
    void back_action() override;
    void pressed() override;
    [[nodiscard]] bool click_allowed() override;
    [[nodiscard]] bool pointer_ignored() override;
    void shown() override;
    void hidden() override;

private:
    // The tile of work (a, k) under the holder; null without a template. `named` tells
    // whether it stands for a work file; `listed`, that the file was just listed.
    host::Node* make_tile(int a, int k, bool& named, bool listed = false);
    // SetUpBoxes, for a work `listed` or not.
    void add_tile(int a, int k, bool listed);
    // Ends the chance to undo: the notice goes and the trash is emptied.
    void forget_deleted();
    // Lets the grid close up over the cells of works deleted in delete mode.
    void close_up();
    void build_list();
    void place_tiles();
    void show_delete_icons(bool on);
    // Whether a work's tile is left in the grid.
    [[nodiscard]] bool has_works() const;
    // The finish button while in delete mode; the delete button while out of it and a work
    // is left to delete.
    void show_delete_buttons();
    // Once the last work has gone (deleted, or left out because its file did not read),
    // delete mode ends and the delete button goes.
    void works_changed();
    // Shows the tile pictures the workers have made since the last call.
    void take_pictures();
    void show_tiles_in_view();
    [[nodiscard]] host::Vec3 pointer_world() const;
    // `picture`, applied: its pixels written into a let-go picture of its size when there is
    // one, so that the renderer's copy of that one is reused.
    [[nodiscard]] std::shared_ptr<host::Texture2D>
    into_spare(std::shared_ptr<host::Texture2D> picture);
    // The sprite that shows tile i's picture; null without one.
    [[nodiscard]] host::SpriteRenderer* picture_of(std::size_t i) const;
    // The sprite of a tile's picture; null without one.
    [[nodiscard]] static host::SpriteRenderer* sprite_of(host::Node* tile);
    // How far tile i lies beyond the edge of the view, in view heights; 0 in view.
    [[nodiscard]] float distance_from_view(std::size_t i) const;

    bool m_built = false;
    std::vector<work_list::WorkId> m_works;
    std::vector<host::Node*> m_tiles;
    // The sprite of each tile's picture, looked up once.
    std::vector<host::SpriteRenderer*> m_sprites;
    // Whether tile i stands for a work file (a tile without one keeps the template's look).
    std::vector<bool> m_named;
    // Whether cell i is kept empty for a tile deleted in this delete mode.
    std::vector<bool> m_hole;
    std::unique_ptr<WorkTiles> m_pictures;
    // Made anew by show_tiles_in_view: the tiles in view, and those whose pictures are wanted
    // (by how far they lie beyond the view).
    std::vector<std::size_t> m_in_view;
    std::vector<std::pair<float, std::size_t>> m_wanted;
    std::vector<std::size_t> m_wanted_order;
    // Let-go pictures, written over by the next ones that come: the renderer keeps its copy of
    // each picture until it has gone unused for a while, so reusing them keeps those copies as
    // few as the most pictures held at once (those near the view), however far the list goes.
    std::vector<std::shared_ptr<host::Texture2D>> m_spare;
    std::unique_ptr<work_trash::WorkTrash> m_trash;
    // The tile the last delete took, to bring back with UNDO: its cell and its picture.
    struct Deleted {
        std::size_t index = 0;
        work_list::WorkId work;
        std::shared_ptr<host::Texture2D> picture;
    };
    std::optional<Deleted> m_deleted;
    host::Vec3 m_press_at;
    // The last press was a real mouse's, which clicks however long it is held.
    bool m_press_untimed = false;
};

} // namespace app
