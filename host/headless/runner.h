#pragma once

// The headless runner: runs the whole app without a window at a fixed frame time of 1/60 s
// and reads one command per line from a script ('#' starts a comment). Coordinates are
// screenshot pixels with (0, 0) at the top-left.
//
//   frames N                  run N frames
//   wait S                    run frames for S seconds of host time
//   mouse down|move|up X Y    primary mouse button
//   tap X Y                   mouse down, one frame, mouse up, one frame
//   touch down|move|up ID X Y fingers; ID 0, 1 ...
//   click NAME                tap at the screen centre of the active node NAME's collider
//                             as the interface camera sees it
//   locate NAME               print "NAME X Y" (screen centre of its collider) or "NAME none"
//   wheel X Y N               pointer to X Y, then N mouse wheel notches (fractions and
//                             negative numbers too; positive is away from the user, which
//                             zooms in), then one frame
//   key back | key NAME       release of a key this frame: back, plus, minus, ctrl+z or a
//                             letter
//   pause | resume            the host's pause notices
//   open N                    show the paint screen with picture N
//   shot FILE                 write the current frame as PNG
//   state                     print one JSON line of the app's state
//   prefs                     print one JSON object of every settings key and its value
//   calls                     print every platform call recorded since the last `calls`,
//                             one JSON object a line: {"call":NAME, ARGUMENT:VALUE ...}
//   restart                   end this launch (as a quit) and start a new one, same data
//   quit                      end the run
//
// `frames` takes a whole number from 0 to 10000000 and `wait` a number of seconds from 0 to
// 86400 (one day); anything else is a bad argument.
//
// In the `prefs` object an int is a JSON number and a string a JSON string, with every
// invalid UTF-8 sequence (of keys too) replaced by U+FFFD so that the line is always valid
// JSON. Bytes stored as a BLOB (the app writes none, another program might) are an object
// {"blob":"<base64>"} of the bytes in standard base64 with "=" padding.
//
// An unknown command or bad arguments stop the run with the line number and exit code 2.

#include "host/app_definition.h"

#include <iosfwd>

namespace host {

// Runs a script against the app; returns the process exit code.
int run_script(const AppDefinition& app, const LaunchOptions& options, std::istream& script,
               std::ostream& out, std::ostream& err);

} // namespace host
