#pragma once

// My works: the gallery of finished pictures. Every stored work is a tile in a scrolling grid;
// a tap reopens it for painting, and in delete mode a tap on a tile's cross removes the work
// at once (with the last work of a picture, the picture's progress goes too). Tabs lead to the
// library and the inspiration panel; with no works, a label says so and offers the first
// picture.

#include "screens/screen_edges.h"
#include "screens/touch_buttons.h"
#include "screens/work_list.h"

#include <memory>
#include <string>
#include <vector>

namespace app {

class LibraryScreen;
class PaintControlLogic;
class ScreensControl;
class ScrollView;
class WorkTiles;

class MyWorksScreen : public TouchButtons, public CornerPieces {
public:
    MyWorksScreen();
    ~MyWorksScreen() override;

    // A release counts as a tap only this soon after its press (seconds).
    static constexpr double k_click_seconds = 0.15;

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
    LibraryScreen* libraryScreen = nullptr;
    PaintControlLogic* paintControl = nullptr;
    // The tab buttons: 0 library, 1 my works, 2 inspiration; child 1 of each is its marker.
    std::vector<host::Node*> buttons;
    ScrollView* rectScroll = nullptr;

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
    void SetActiveButton(int k);
    void SetContentPaddingTop(bool state);

    void ClickOn(const std::string& boxName) override;

    void on_started() override;
    void on_frame() override;
    void on_destroyed() override;

    // The tiles in list order (destroyed ones stay as null).
    [[nodiscard]] const std::vector<host::Node*>& tiles() const { return m_tiles; }

protected:
    void back_action() override;
    void pressed() override;
    [[nodiscard]] bool click_allowed() override;
    [[nodiscard]] bool pointer_ignored() override;
    void shown() override;
    void hidden() override;

private:
    void build_list();
    void place_tiles();
    void show_delete_icons(bool on);
    // Shows the tile pictures the workers have made since the last call.
    void take_pictures();
    void show_tiles_in_view();
    [[nodiscard]] host::Vec3 pointer_world() const;
    // How many tiles the view shows at the top of the list.
    [[nodiscard]] std::size_t tiles_in_view() const;

    bool m_built = false;
    std::vector<work_list::WorkId> m_works;
    std::vector<host::Node*> m_tiles;
    // Whether tile i stands for a work file (a tile without one keeps the template's look).
    std::vector<bool> m_named;
    std::unique_ptr<WorkTiles> m_pictures;
    host::Vec3 m_press_at;
    // The last press was a real mouse's, which clicks however long it is held.
    bool m_press_untimed = false;
};

} // namespace app
