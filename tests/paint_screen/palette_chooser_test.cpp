// The palette chooser driven alone: its mode buttons, labels, dots and six animators on a
// small tree, its steps run as routines on a bare component by the world's frames.

#include "host/renderers.h"
#include "paint_screen/palette_chooser.h"
#include "part_tree.h"

#include <gtest/gtest.h>

namespace {

// The chooser runs its timed steps as routines on the Runner, and the tests let time pass with the
// tree's run before reading labels and animator flags. fan_out brings the backdrop, the buttons
// and their labels out in turn; fold takes them back and also ends a fan-out under way. The nodes
// are built while the tree is constructed and then handed to attach, which the calls in the tests
// rely on.
struct Runner : host::Component {};

class PaletteChooserTest : public ::testing::Test {
protected:
    PaletteChooserTest()
        : m_tree([this](host::Node& root) {
              m_runner = &root.add_child("runner").add_component<Runner>();
              m_nodes.toggle = &root.add_child("toggle");
              m_nodes.navigation = &root.add_child("dots");
              host::Node** buttons[] = {&m_nodes.mine_button, &m_nodes.shades_button,
                                        &m_nodes.standard_button};
              host::Node** texts[] = {&m_nodes.mine_text, &m_nodes.shades_text,
                                      &m_nodes.standard_text};
              // Colliders start disabled and labels hidden, so whatever a test finds switched on
              // was switched on by the chooser.
              for (int i = 0; i < 3; ++i) {
                  *buttons[i] = &root.add_child("button" + std::to_string(i));
                  (*buttons[i])->add_component<host::BoxCollider>().set_enabled(false);
                  *texts[i] = &root.add_child("text" + std::to_string(i));
                  (*texts[i])->set_active(false);
              }
              for (std::size_t i = 0; i < 6; ++i) {
                  m_nodes.animations[i] = &root.add_child("animation" + std::to_string(i))
                                               .add_component<host::Animator>();
              }
          }) {
        m_chooser.attach(m_nodes);
    }

    // Which labels show: mine, shades, standard.
    std::array<bool, 3> labels() const {
        return {m_nodes.mine_text->active_self(), m_nodes.shades_text->active_self(),
                m_nodes.standard_text->active_self()};
    }
    bool animation(std::size_t i, const char* parameter) const {
        return m_nodes.animations[i]->get_bool(parameter);
    }

    // m_runner and m_nodes must stay declared before m_tree: the lambda fills them while m_tree is
    // constructed, and members initialised later would lose those pointers to their own
    // initialisers.
    Runner* m_runner = nullptr;
    app::ChooserNodes m_nodes;
    app_test::PartTree m_tree;
    app::PaletteChooser m_chooser;
};

TEST_F(PaletteChooserTest, TheFanOutShowsTheLabelsOneAfterTheOther) {
    // The world's clock is already past zero here, so the delays below must count from the call to
    // fan_out.
    m_tree.run(0.1);
    m_chooser.fan_out(*m_runner);
    EXPECT_TRUE(animation(0, "OkiniPrvuAnimaciju")) << "the panel behind the buttons at once";
    struct Step {
        double after; // seconds since the fan-out
        std::array<bool, 3> labels;
        bool mine_button_out;
    };
    // The backdrop at 0.25 s, the mine button at 0.35 s, the shades button at 0.45 s, the
    // standard one at 0.55 s; each label half a second after its button.
    const Step steps[] = {{0.2, {false, false, false}, false},
                          {0.4, {false, false, false}, true},
                          {0.9, {true, false, false}, true},
                          {1.0, {true, true, false}, true},
                          {1.2, {true, true, true}, true}};
    double at = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.after);
        // run takes a duration, so only the time since the previous sample is added: 0.2, 0.2,
        // 0.5, 0.1 and 0.2 s.
        m_tree.run(s.after - at);
        at = s.after;
        EXPECT_EQ(labels(), s.labels);
        EXPECT_EQ(animation(2, "PokreniTrecuAnimaciju"), s.mine_button_out);
    }
    EXPECT_TRUE(animation(1, "PokreniDruguAnimaciju"));
    EXPECT_TRUE(animation(5, "PokreniTrecuAnimaciju"));
}

TEST_F(PaletteChooserTest, FoldingHidesTheLabelsAndBringsTheDotsBack) {
    m_chooser.fan_out(*m_runner);
    // The last label is due at 1.05 s, so the fold starts from a finished fan-out.
    m_tree.run(1.5);
    // The dots are hidden first, so that finding them active later proves that fold showed them.
    m_chooser.show_navigation(false);
    m_chooser.fold(*m_runner);
    m_tree.run(0.15);
    EXPECT_EQ(labels(), (std::array<bool, 3>{true, true, false})) << "the standard label first";
    m_tree.run(0.5);
    EXPECT_EQ(labels(), (std::array<bool, 3>{false, false, false}));
    EXPECT_TRUE(m_nodes.navigation->active_self());
    EXPECT_TRUE(animation(4, "UgasiPrvuAnimaciju"));
    EXPECT_FALSE(animation(0, "OkiniPrvuAnimaciju"));
}

TEST_F(PaletteChooserTest, AFoldStopsAFanOutStillUnderWay) {
    m_chooser.fan_out(*m_runner);
    // This lies between the mine button at 0.35 s and the shades button at 0.45 s, with the
    // standard button and every label still to come.
    m_tree.run(0.4); // the mine button is out, no label yet
    m_chooser.fold(*m_runner);
    // Two seconds outlast everything the fan-out had left, so a routine that was not stopped would
    // show itself here.
    m_tree.run(2);
    EXPECT_EQ(labels(), (std::array<bool, 3>{false, false, false}))
        << "no label of the stopped fan-out shows later";
    EXPECT_FALSE(animation(5, "PokreniTrecuAnimaciju")) << "the standard button never came out";
}

TEST_F(PaletteChooserTest, TheModeButtonsTakeTapsOnlyWhenEnabled) {
    // The colliders start disabled, so true comes first and both calls make a real change.
    for (bool enabled : {true, false}) {
        m_chooser.enable_buttons(enabled);
        for (host::Node* b :
             {m_nodes.mine_button, m_nodes.shades_button, m_nodes.standard_button}) {
            EXPECT_EQ(b->get_component<host::BoxCollider>()->enabled(), enabled);
        }
    }
}

} // namespace
