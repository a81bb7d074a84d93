// Push buttons of the screens and dialogs: header and command buttons, the settings entries,
// the dialogs' pill buttons and the mood buttons of the first rating question.

#include "ui_art/button_base.h"
#include "ui_art/style.h"

namespace tools::ui_art {
namespace {

using namespace style;

// Each look is a face colour followed by an ink colour. The looks are shared by colour rather than
// by the role in their names: this one also serves the rating and subscribe buttons, so a change
// here reaches those too.
constexpr ButtonLook k_nav{k_butter, k_ink};
constexpr ButtonLook k_gear{k_lilac, k_ink};
constexpr ButtonLook k_sound{k_mint, k_ink};
constexpr ButtonLook k_history{k_sky, k_ink};
// The one look here with white ink, for round buttons. Its face is the same accent that
// round_button uses for the selection ring, so a ring around it would differ from the face only by
// the gap between them.
constexpr ButtonLook k_primary{k_accent, k_white};
// The primary answer pills: the scene writes their labels in ink, as on every other pill.
constexpr ButtonLook k_primary_pill{k_accent_light, k_ink};
constexpr ButtonLook k_soft{k_rose, k_ink};
constexpr ButtonLook k_warm{k_peach, k_ink};
// Used only for the background row of the settings entries.
constexpr ButtonLook k_plain{k_cream, k_ink};

// Builds the catalogue entry for one dialog pill. Callers give the bare name, so "yes" becomes
// pills/yes.png; names must differ from each other, as the name is all that tells the paths apart.
Asset pill(std::string name, ButtonLook look, Glyph glyph, std::string purpose,
           std::string used_by) {
    Asset a;
    a.path = "pills/" + std::move(name) + ".png";
    a.width = 440;
    a.height = 150;
    a.purpose = std::move(purpose);
    a.used_by = std::move(used_by);
    // Draws to the w and h it is handed, not to the 440 x 150 stored above. The proportions in
    // pill_button follow those arguments.
    a.draw = [look, glyph = std::move(glyph)](cairo_t* cr, int w, int h) {
        pill_button(cr, w, h, look, glyph);
    };
    return a;
}

// pill_button calls its glyph unconditionally, so a pill without a picture still needs something
// to call. The light disc is painted all the same.
void no_glyph(cairo_t*, const Pen&) {}

} // namespace

// Appends the entries to `out` in the order written and leaves what is already there. Nothing is
// drawn here: each entry only carries a draw function for later. The purpose and used_by texts are
// plain descriptions that this code never checks against the scenes.
void add_buttons(Catalogue& out) {
    // Adjacent literals join with nothing between them, so the space at the end of the first piece
    // is needed. The same holds for the split texts below.
    const std::string headers = "library, my works, paint, photo effects, share, about and "
                                "language screens";
    // The round entries here leave out the last argument of round_asset, so none of them gets the
    // selection ring.
    out.push_back(round_asset("buttons/back.png", 168, k_nav, glyph::back,
                              "back (BackButton); on the library it asks to quit",
                              "paint, library, my works, photo effects, share, about and language "
                              "screens"));
    out.push_back(round_asset("buttons/home.png", 168, k_nav, glyph::home,
                              "home (HomeButton): back to the library or my works",
                              "share, language and photo effects screens"));
    out.push_back(round_asset("buttons/next.png", 168, k_primary, glyph::next,
                              "next picture (NextButton)", "share screen"));
    out.push_back(round_asset("buttons/settings.png", 168, k_gear, glyph::gear,
                              "open the settings dialog (SettingsButton)", headers));
    // The on and off pictures share size and look and differ only in glyph, so exchanging one for
    // the other leaves the button body in place. Keep the two entries in step.
    out.push_back(round_asset("buttons/music_on.png", 168, k_sound, glyph::music_on,
                              "music switch, on look (MusicButton)", "paint screen"));
    out.push_back(round_asset("buttons/music_off.png", 168, k_sound, glyph::music_off,
                              "music switch, off look (MusicButton)", "paint screen"));
    out.push_back(round_asset("buttons/undo.png", 168, k_history, glyph::undo,
                              "undo the last fill; held, starts the picture over (UndoButton)",
                              "paint screen"));
    out.push_back(round_asset("buttons/reset.png", 168, k_history, glyph::restart,
                              "start the picture over (ResetButton)", "paint screen"));
    out.push_back(round_asset("buttons/share.png", 168, k_primary, glyph::share_out,
                              "finish the picture and go on (ShareButton)",
                              "paint and photo effects screens"));
    // The eyedropper and its done and cancel buttons share one size, 152, which gives all three
    // the same face radius of 60.8 pixels. Their looks set them apart.
    out.push_back(round_asset("buttons/eyedropper.png", 152, k_warm, glyph::eyedropper,
                              "switch the eyedropper on (PipetaGO)", "paint screen"));
    out.push_back(round_asset("buttons/eyedropper_done.png", 152, k_primary, glyph::check,
                              "take the sampled colour (DoneButton)", "paint screen, eyedropper"));
    out.push_back(round_asset("buttons/eyedropper_cancel.png", 152, k_soft, glyph::cross,
                              "leave the eyedropper (CancelButton)", "paint screen, eyedropper"));
    // Left and right share size and look, so the two ends of the palette match. At 128 pixels the
    // face is 102.4 across.
    out.push_back(round_asset("buttons/arrow_left.png", 128, k_warm, glyph::chevron_left,
                              "previous palette page (LeftArrowButton)", "paint screen"));
    out.push_back(round_asset("buttons/arrow_right.png", 128, k_warm, glyph::chevron_right,
                              "next palette page (RightArrowButton)", "paint screen"));
    out.push_back(round_asset("buttons/arrow_down.png", 112, k_warm, glyph::chevron_down,
                              "lower the shade slider panel (color_shade_arrow_down)",
                              "paint screen"));
    // Entering and leaving delete mode use the same size but different looks and glyphs, so the
    // change of mode shows in the colour as well as in the symbol.
    out.push_back(round_asset("buttons/delete.png", 168, k_soft, glyph::trash,
                              "enter delete mode (DeleteButton)", "my works screen"));
    out.push_back(round_asset("buttons/delete_done.png", 168, k_primary, glyph::check,
                              "leave delete mode (FinishDeletingButton)", "my works screen"));
    // One picture serves all four button names listed, so a change to its size or look shows in
    // every dialog that uses it.
    out.push_back(round_asset("buttons/close.png", 120, k_soft, glyph::cross,
                              "close a dialog (CloseButton, closeDialog, CloseButtonExit, "
                              "CloseButtonProgressDialog)",
                              "every dialog"));
    out.push_back(round_asset("buttons/more_apps.png", 168, k_history, glyph::app_grid,
                              "the maker's other apps (MoreGamesButton, MoreAppsButton)",
                              "library and my works screens"));
    // The largest round button here: at 240 pixels the face is 192 across and the glyph box about
    // 188.
    out.push_back(round_asset("buttons/go.png", 240, k_primary, glyph::play,
                              "continue into the app once loading is done (GoButton)",
                              "start scene"));
    out.push_back(round_asset("buttons/rate.png", 168, k_nav, glyph::star,
                              "rate the app (RateThisAppButton)", "about screen"));
    // From here the about screen's buttons are 136 pixels, with a face of 108.8 against 134.4 for
    // the 168-pixel ones.
    out.push_back(round_asset("buttons/website.png", 136, k_history, glyph::browser,
                              "the maker's web site (OurWebsiteButton)", "about screen"));
    out.push_back(round_asset("buttons/privacy.png", 136, k_sound, glyph::shield,
                              "the privacy policy (PrivacyPolicyButton)", "about screen"));
    out.push_back(round_asset("buttons/author.png", 136, k_gear, glyph::author,
                              "the music author's page (Author)",
                              "about and photo effects screens"));
    out.push_back(round_asset("buttons/licence.png", 136, k_warm, glyph::licence,
                              "the music licence (MusicLicence, CCAtribution)",
                              "about and photo effects screens"));

    // Passed by value to each entry below, so every asset keeps its own copy and this string stays
    // usable for the row at the end.
    const std::string settings = "settings dialog";
    // Some file names repeat those under buttons/, such as rate, more_apps and music_on. The
    // folder alone keeps these smaller pictures from sharing a path with the larger ones.
    out.push_back(round_asset("settings/rate.png", 136, k_nav, glyph::star,
                              "rate the app (RateButton)", settings));
    out.push_back(round_asset("settings/more_apps.png", 136, k_history, glyph::app_grid,
                              "the maker's other apps (MoreGamesButton)", settings));
    out.push_back(round_asset("settings/credits.png", 136, k_gear, glyph::info,
                              "about the app (CreditsButton)", settings));
    // Like the paint screen's pair, these two must match in size and look, so that only the glyph
    // changes when the switch is flipped.
    out.push_back(round_asset("settings/music_on.png", 136, k_sound, glyph::music_on,
                              "music and sounds, on look (MusicButton)", settings));
    out.push_back(round_asset("settings/music_off.png", 136, k_sound, glyph::music_off,
                              "music and sounds, off look (MusicButton)", settings));
    out.push_back(round_asset("settings/tutorial.png", 136, k_warm, glyph::question,
                              "how to play (TutorialButton)", settings));
    out.push_back(round_asset("settings/language.png", 136, k_history, glyph::globe,
                              "choose the language (LanguageButton)", settings));
    out.push_back(round_asset("settings/usage_data.png", 136, k_soft, glyph::shield,
                              "usage data kept on the computer, on or off (UsageDataButton)",
                              settings));
    out.push_back(round_asset("settings/reminders.png", 136, k_warm, glyph::bell,
                              "reminders left on leaving, on or off (RemindersButton)", settings));
    out.push_back(round_asset("settings/subscribe.png", 136, k_nav, glyph::crown,
                              "subscribe panel (SubscribeButton)", settings));
    out.push_back(round_asset("settings/reset_colours.png", 136, k_soft, glyph::palette_clear,
                              "clear my palette (ResetColorsButton)", settings));
    {
        // Filled in by hand because pill() fixes the size at 440 x 150 and the folder at pills/.
        // The height stays 150, so the body is again 120 high and only the plain stretch for the
        // label grows.
        Asset row;
        row.path = "settings/row.png";
        row.width = 760;
        row.height = 150;
        row.purpose = "background of one settings entry: icon at the left, label over the rest";
        row.used_by = settings;
        // Captures nothing, since k_plain and no_glyph exist for the whole run. At 760 x 150 the
        // empty disc is centred at about (90, 69) with radius 48, which leaves the place for the
        // icon.
        row.draw = [](cairo_t* cr, int w, int h) { pill_button(cr, w, h, k_plain, no_glyph); };
        out.push_back(row);
    }

    // One yes and one no picture serve four dialogs, so neither may carry anything that fits only
    // one question.
    out.push_back(pill("yes", k_primary_pill, glyph::check, "yes (YesButton, YesButtonExit)",
                       "start-over, clear-palette, quit and rate dialogs"));
    out.push_back(pill("no", k_soft, glyph::cross, "no (NoButton, NoButtonExit)",
                       "start-over, clear-palette, quit and rate dialogs"));
    out.push_back(
        pill("ok", k_primary_pill, glyph::check, "understood (OkButton)", "low-storage dialog"));
    out.push_back(pill("continue", k_primary_pill, glyph::play,
                       "continue the picture from its progress (ContinueProgress)",
                       "continue-or-start-over dialog"));
    // Takes a quieter look than the continue pill, so that in the dialog they share the accent
    // marks going on with the picture.
    out.push_back(pill("start_over", k_history, glyph::restart,
                       "start the picture from its line art (StartOver)",
                       "continue-or-start-over dialog"));
    out.push_back(pill("start_coloring", k_primary_pill, glyph::brush,
                       "open the first picture (StartColoringButton)",
                       "my works screen, when there are no works"));
    out.push_back(pill("set_colour", k_primary_pill, glyph::check,
                       "store the mixed colour in my palette (ButtonSetColor)",
                       "colour picker dialog"));

    // The mood looks are written out in place. Happy has the same colours as k_sound and sad the
    // same as k_soft, yet changing those constants leaves the moods as they are.
    out.push_back(round_asset("moods/happy.png", 200, ButtonLook{k_mint, k_ink}, glyph::face_happy,
                              "I like the app (GreenButton)", "first rating question"));
    // The grey face is given as a hex value, unlike the other faces here, which come from the
    // named style colours.
    out.push_back(round_asset("moods/neutral.png", 200, ButtonLook{hex(0xe9e2dc), k_ink},
                              glyph::face_neutral, "it is all right (GrayButton)",
                              "first rating question"));
    out.push_back(round_asset("moods/sad.png", 200, ButtonLook{k_rose, k_ink}, glyph::face_sad,
                              "I do not like it (RedButton)", "first rating question"));
}

} // namespace tools::ui_art
