/*
 * Paints a dragon on a strip of ground, and the order of the calls decides what lies in front: far
 * wing, near wing, tail, back spikes, body, belly, limbs and at last the head. Parts are left
 * unfinished where a later shape hides them, such as the roots of the wings and the lower ends of
 * the horns, so moving a call can bare them. Wings and belly are shaped, clipped for their inner
 * lines, then outlined again.
 */
#include "pictures/catalogue.h"
#include "pictures/motifs.h"

namespace pictures {

void draw_dragon(Canvas& c) {
    c.shape(star({860, 150}, 40, 5, 0.45, 0.2), k_inner);
    c.shape(star({120, 700}, 32, 5, 0.45, -0.1), k_inner);
    cloud(c, {640, 130}, 170, 60);
    const Vec ground[] = {{60, 900}, {400, 884}, {700, 890}, {964, 902}};
    c.shape(ground_strip(ground, 960), k_main);

    // The far wing peeks out over the shoulder.
    const Vec far_tips[] = {{520, 110}, {640, 150}, {700, 250}};
    Path far_wing;
    far_wing.move({470, 420}).line(far_tips[0]);
    for (int i = 0; i < 2; ++i) {
        // The edge between two tips sags toward the wing's root: the midpoint is moved a quarter
        // of the way there and both control points lean toward it. For the first pair the midpoint
        // (580, 130) becomes (552.5, 202.5). Since the loop reads i + 1, it must run one time
        // fewer than there are tips.
        Vec inward = lerp(lerp(far_tips[i], far_tips[i + 1], 0.5), {470, 420}, 0.25);
        far_wing.curve(lerp(far_tips[i], inward, 0.6), lerp(far_tips[i + 1], inward, 0.6),
                       far_tips[i + 1]);
    }
    far_wing.close();
    c.shape(far_wing, k_main);
    c.push_clip(far_wing);
    c.ink(bow({470, 420}, far_tips[1], -8), k_inner);
    c.pop_clip();
    c.ink(far_wing, k_main);

    // Wing behind the body: a membrane between three fingers.
    const Vec shoulder{380, 480};
    const Vec tips[] = {{110, 150}, {70, 330}, {120, 500}, {250, 600}};
    Path wing;
    wing.move(shoulder).line(tips[0]);
    for (int i = 0; i < 3; ++i) {
        Vec a = tips[i];
        Vec b = tips[i + 1];
        Vec inward = lerp(lerp(a, b, 0.5), shoulder, 0.2);
        wing.curve(lerp(a, inward, 0.6), lerp(b, inward, 0.6), b);
    }
    wing.close();
    c.shape(wing, k_bold);
    c.push_clip(wing);
    // Only the two middle tips get a finger line. The first and last are already joined to the
    // shoulder by the straight sides of the outline.
    for (int i = 1; i < 3; ++i) {
        c.ink(bow(shoulder, tips[i], 10), k_main);
    }
    c.pop_clip();
    c.ink(wing, k_bold);

    // Tail curling round to a spade tip.
    const Vec tail[] = {{560, 800}, {700, 840}, {820, 800}, {860, 700}, {820, 640}};
    // The width function gives 110 at s = 0, the end at the body, and 24 at s = 1, the end at the
    // spade.
    Path t = tube(tail, [](double s) { return 110 - 86 * s; });
    const Vec spade[] = {{820, 660}, {780, 600}, {830, 540}, {880, 610}};
    // The spade goes down before the tail so that the tail's thin end, at (820, 640), covers the
    // spade's lower corner at (820, 660).
    c.shape(rounded(spade, 14), k_main);
    c.shape(t, k_bold);

    // Spikes down the back, then the body and belly.
    for (int i = 0; i < 6; ++i) {
        // The bases step from (410, 430) to (370, 750), following the back. A spike is 68 units
        // tall at its root and the step is 64, so neighbours overlap by 4 and leave no gap between
        // them. The body, drawn next, goes over the root side.
        Vec base{410 - i * 8.0, 430 + i * 64.0};
        const Vec spike[] = {base + Vec{10, -30}, base + Vec{-74, 4}, base + Vec{10, 38}};
        c.shape(rounded(spike, 6), k_inner);
    }
    Path body = spline(std::vector<Vec>{{430, 400},
                                        {560, 420},
                                        {640, 560},
                                        {660, 720},
                                        {600, 860},
                                        {440, 880},
                                        {360, 780},
                                        {380, 560}},
                       true);
    c.shape(body, k_bold);
    for (auto [at, r] : std::vector<std::pair<Vec, double>>{{{420, 480}, 16}, {{404, 560}, 12}}) {
        c.shape(circle(at, r), k_fine);
    }
    Path belly = spline(
        std::vector<Vec>{
            {520, 450}, {600, 540}, {620, 700}, {580, 840}, {500, 850}, {470, 700}, {480, 540}},
        true);
    c.shape(belly, k_main);
    c.push_clip(belly);
    for (double y = 520; y < 860; y += 60) {
        c.ink(bow({440, y}, {660, y - 10}, -12), k_inner);
    }
    c.pop_clip();
    c.ink(belly, k_main);
    // Hind leg and front arm with claws.
    Path thigh = spline(
        std::vector<Vec>{{380, 700}, {460, 660}, {500, 760}, {470, 860}, {370, 880}, {330, 800}},
        true);
    c.shape(thigh, k_bold);
    c.shape(ellipse({430, 884}, 90, 26), k_main);
    for (int i = 0; i < 3; ++i) {
        c.shape(petal({470 + i * 26.0, 876}, {500 + i * 26.0, 900}, 20, 0.4, 0.2), k_fine);
    }
    const Vec arm[] = {{560, 560}, {640, 620}, {700, 600}};
    c.shape(tube(arm, 50, 40), k_main);
    for (int i = -1; i <= 1; ++i) {
        // The claws fan out because their tips are 22 units apart and their roots only 12.
        c.shape(petal({712, 600 + i * 12.0}, {742, 590 + i * 22.0}, 16, 0.4, 0.2), k_fine);
    }

    // Head: horns, snout, eye, nostril and a friendly grin.
    for (double dx : {0.0, 60.0}) {
        const Vec horn[] = {{520 + dx, 250}, {470 + dx, 160}, {440 + dx, 120}};
        c.shape(tube(horn, 36, 10), k_main);
    }
    Path head = spline(std::vector<Vec>{{420, 330},
                                        {470, 240},
                                        {580, 220},
                                        {680, 260},
                                        {800, 300},
                                        {820, 380},
                                        {760, 430},
                                        {600, 440},
                                        {470, 420}},
                       true);
    c.shape(head, k_bold);
    c.shape(circle({580, 310}, 40), k_main);
    c.fill(circle({592, 314}, 20), 0.0);
    // This smaller disc must come after the pupil, as it lies wholly within it: the centres are
    // about 11.4 apart, and 11.4 + 8 is just under the pupil's radius of 20.
    c.fill(circle({585, 305}, 8));
    c.shape(ellipse({776, 330}, 14, 9, deg(-20)), k_inner);
    c.ink(bow({660, 400}, {790, 394}, 12), k_main);
    c.shape(circle({660, 380}, 20), k_fine);
    // A puff of smoke from the nose.
    std::vector<Path> puff{circle({870, 280}, 30), circle({910, 250}, 24), circle({930, 300}, 22)};
    union_shape(c, puff, k_inner);
}

} // namespace pictures
