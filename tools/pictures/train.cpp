/*
 * Draws a steam train on its track in front of hills, in one list of calls that runs from back to
 * front. Parts are made to overlap slightly, and the one drawn later hides the joint, so moving a
 * call can expose an edge. Positions are plain picture units, and parts that touch repeat each
 * other's numbers.
 */
#include "pictures/catalogue.h"
#include "pictures/motifs.h"

namespace pictures {

void draw_train(Canvas& c) {
    sun(c, {860, 150}, 54);
    cloud(c, {540, 200}, 180, 64);
    const Vec hills[] = {{60, 640}, {240, 560}, {520, 620}, {780, 540}, {964, 600}};
    c.shape(ground_strip(hills, 940), k_main);
    // Smoke rising from the funnel.
    std::vector<Path> smoke;
    for (int i = 0; i < 4; ++i) {
        smoke.push_back(circle({680 - i * 110.0, 360 - i * 70.0}, 40 + i * 12.0));
    }
    for (int i = 0; i < 3; ++i) {
        // Each smaller puff overlaps the large one of the same index: the first pair is 65 units
        // apart with radii of 30 and 40. All puffs go to union_shape() in one list, to be drawn as
        // one shape.
        smoke.push_back(circle({625 - i * 110.0, 395 - i * 70.0}, 30 + i * 8.0));
    }
    union_shape(c, smoke, k_main);

    // Rails and sleepers.
    for (double x = 94; x < 920; x += 74) {
        c.shape(rounded_rect({x, 846}, {x + 44, 880}, 6), k_inner);
    }
    // The rail covers the top 2 units of the sleepers.
    c.shape(rounded_rect({84, 828}, {940, 848}, 6), k_main);

    // The tender with its load of coal.
    Path tender = rounded_rect({70, 560}, {270, 760}, 10);
    std::vector<Path> coal;
    for (int i = 0; i < 5; ++i) {
        // The lumps are centred on the tender's top edge, y = 560, and the tender is drawn after
        // them, so only their upper halves show.
        coal.push_back(circle({94 + i * 38.0, 560}, 26));
    }
    union_shape(c, coal, k_main);
    c.shape(tender, k_bold);
    c.shape(rounded_rect({100, 600}, {240, 700}, 8), k_inner);
    // The centre at 784 plus the radius of 44 puts the wheel's bottom at 828, the top of the rail.
    wheel(c, {120, 784}, 44, 6);
    wheel(c, {220, 784}, 44, 6, 0.3);
    c.shape(rounded_rect({262, 700}, {310, 716}, 6), k_inner);

    // The locomotive: funnel, dome, boiler, cab, chassis, cow-catcher.
    Path funnel;
    funnel.move({660, 520}).line({650, 460}).line({620, 420}).line({740, 420}).line({710, 460});
    funnel.line({700, 520}).close();
    c.shape(rounded(
                std::vector<Vec>{
                    {660, 524}, {650, 460}, {620, 420}, {740, 420}, {710, 460}, {700, 524}},
                6),
            k_bold);
    c.shape(rounded_rect({610, 404}, {750, 426}, 6), k_main);
    Path dome;
    dome.move({520, 524}).curve({520, 470}, {590, 470}, {590, 524}).close();
    c.shape(dome, k_main);
    // The boiler's top edge at 520 hides the feet of the funnel and the dome, which reach down to
    // 524.
    Path boiler = rounded_rect({420, 520}, {780, 680}, 30);
    c.shape(boiler, k_bold);
    for (double x : {500.0, 610.0, 720.0}) {
        c.ink(bow({x, 520}, {x, 680}, 0), k_inner);
    }
    c.shape(circle({780, 600}, 40), k_main);
    c.shape(circle({780, 600}, 16), k_inner);
    Path cab = rounded_rect({300, 420}, {450, 700}, 8);
    c.shape(cab, k_bold);
    c.shape(rounded_rect({280, 396}, {470, 426}, 8), k_main);
    c.shape(rounded_rect({330, 460}, {420, 560}, 10), k_main);
    c.ink(bow({375, 460}, {375, 560}, 0), k_inner);
    // The chassis covers the cab's lower edge at y = 700 and runs along the bottom of the boiler.
    c.shape(rounded_rect({290, 680}, {820, 730}, 10), k_bold);
    const Vec catcher[] = {{800, 690}, {880, 800}, {800, 800}};
    c.shape(rounded(catcher, 6), k_main);
    // The bars start just below the sloping edge, which is at about y = 707 for x = 812 and 740
    // for x = 836, and stop 2 units above the base.
    c.ink(bow({812, 720}, {812, 798}, 0), k_fine);
    c.ink(bow({836, 748}, {836, 798}, 0), k_fine);
    c.shape(rounded_rect({720, 470}, {760, 520}, 4), k_main);
    c.shape(ellipse({740, 462}, 30, 12), k_main);

    // Wheels and the rod between the driving wheels.
    wheel(c, {380, 760}, 72, 8);
    wheel(c, {550, 760}, 72, 8, 0.2);
    wheel(c, {700, 786}, 44, 6);
    // Drawn last to lie over both large wheels; it spans their centres at x = 380 and 550, 20
    // units below them.
    c.shape(rounded_rect({370, 770}, {560, 790}, 10), k_main);
}

} // namespace pictures
