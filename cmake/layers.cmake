# Which folder may include what. cmake/check_layers.cmake reads this table and checks every
# #include of every source and header under the folders below; the build runs that check,
# and so does ctest (the test "include_layers").
#
# A file belongs to the layer whose folder is the longest prefix of the file's folder, and so
# does a project header it includes ("host/log.h" is host, "host/sdl/text_engine.h" is
# host_sdl, "app/scenes/scenes.h" is app). The C and C++ standard library headers are
# allowed everywhere; any other header has to be in one of the groups below, or the check
# fails, so a new outside library is a deliberate change to this file.

# Groups of outside headers, by include path ("*" matches anything). A header belongs to the
# first group that matches it, so the SDL satellite libraries come before SDL itself.
vintaro_header_group(sdl_ttf    "SDL_ttf.h" "SDL2/SDL_ttf.h")
vintaro_header_group(sdl_mixer  "SDL_mixer.h" "SDL2/SDL_mixer.h")
vintaro_header_group(sdl        "SDL.h" "SDL_*.h" "SDL2/*")
vintaro_header_group(fontconfig "fontconfig/*")
vintaro_header_group(sqlite3    "sqlite3.h")
vintaro_header_group(spng       "spng.h")
vintaro_header_group(libdeflate "libdeflate.h")
vintaro_header_group(pugixml    "pugixml.hpp" "pugiconfig.hpp")
vintaro_header_group(fribidi    "fribidi.h" "fribidi/*")
vintaro_header_group(x11        "X11/*")
vintaro_header_group(gio        "gio/*" "glib.h" "glib/*" "glib-object.h")
vintaro_header_group(libportal  "libportal/*")
vintaro_header_group(cairo      "cairo.h")
vintaro_header_group(vorbis     "vorbis/*")
vintaro_header_group(posix      "unistd.h" "fcntl.h" "sys/*" "spawn.h" "poll.h" "dirent.h"
                                "pthread.h" "sched.h" "malloc.h")

# The layers, from the bottom up: name, folder, then the layers and header groups its files
# may include (ALL: every layer and every group). A folder that does not exist yet is skipped.
#
#             layer          folder          may include
vintaro_layer(host           host            host posix spng libdeflate sqlite3 pugixml fribidi)
vintaro_layer(host_sdl       host/sdl        host host_sdl sdl sdl_ttf sdl_mixer fontconfig)
vintaro_layer(host_headless  host/headless   host host_sdl host_headless sdl)
vintaro_layer(host_desktop   host/desktop    host host_sdl host_desktop sdl posix gio libportal)
vintaro_layer(session        session         session)
vintaro_layer(engine         engine          host session engine)
vintaro_layer(localisation   localisation    host session localisation)
vintaro_layer(shell          shell           host session engine localisation shell)
vintaro_layer(screens        screens         host session engine localisation shell screens)
vintaro_layer(dialogs        dialogs         host session engine localisation shell screens dialogs)
vintaro_layer(paint_screen   paint_screen    host session engine localisation shell screens dialogs paint_screen)
vintaro_layer(finishing      finishing       host session engine localisation shell screens dialogs finishing)
vintaro_layer(fitting        fitting         host session engine localisation fitting)
vintaro_layer(app            app             ALL)
# The generators of the built-in resources use the host core and the effect composer and
# table of the photo-effects screen; they never reach into the app's scene builders.
vintaro_layer(tools          tools           host session finishing tools cairo vorbis libdeflate)

# Folders whose files also find headers by paths relative to them (the generators include
# each other as "pictures/catalogue.h").
vintaro_include_root(tools)
