#pragma once

// A vertical scroll view: the content node's local y is the offset. The pointer drags it
// when the press lands inside the view's band, a release lets it run on and slow down, the
// mouse wheel moves it by steps, and the offset stays between 0 and `limit`. While a dialog
// is shown it stands still.

#include "host/node.h"

namespace host {
class Camera;
}

namespace app {

class ScrollView : public host::Component {
public:
    host::Node* content = nullptr;
    host::Camera* camera = nullptr;
    // The band of world y, through `camera`, where a press starts a drag.
    float view_top = 5;
    float view_bottom = -5;
    float limit = 0;

    [[nodiscard]] float offset() const;
    void set_offset(float y);
    [[nodiscard]] float speed() const { return m_speed; }
    [[nodiscard]] bool dragging() const { return m_dragging; }

    void on_frame() override;
    void on_hidden() override;

private:
    bool m_dragging = false;
    float m_press_y = 0;
    float m_press_offset = 0;
    float m_last_y = 0;
    float m_speed = 0;
};

} // namespace app
