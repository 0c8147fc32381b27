// The settings of a setup as text, each form made from the flag table: as the
// quellstone-sim command that plays its series again, as label and value for
// people and the clipboard, and as JSON.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "asked.h"
#include "flags.h"
#include "json.h"
#include "setup.h"
#include "text_out.h"

namespace quellstone::report {

// ---- The command line

// Every flag of the setup with the value it shows, the seed only when there
// is one, then the request's sweep, run shown and setup B compared when asked
// for. Every value is a number, a list of numbers or a flag's own word, so
// nothing needs quoting but B's settings, joined by "&", in single quotes.
std::string commandLineText(const Request& request);

// ---- For people, the clipboard and JSON

// The settings that a report lists by name: the flags with a label, leaving
// out the CV where a sweep plays every one.
std::vector<const ValueFlag*> listedSettings(const Setup& setup, bool sweep = false);

// "--active-nf" becomes "active_nf".
std::string settingKey(const ValueFlag& flag);

// The settings as label and value, one line each, in aligned columns.
void printSettings(TextOut& out, const Setup& setup, bool sweep = false);
// The same after the bombardment's target rows, a list per column, for output
// that has no table of the rows.
void printTargetRowsAndSettings(TextOut& out, const Setup& setup);

// The clipboard's heading, "Quellstone Simulator: air combat" and then the
// runs, the seed and the settings as "label<tab>value" lines, and its closing
// line, the command that plays the series again. The setup holds the seed.
void printCopyHeading(TextOut& out, std::string_view simulator, const Setup& setup);
void printCopyCommand(TextOut& out, const Setup& setup);

// The settings as a JSON object: whole numbers as numbers, names as strings;
// those listed by name, the CV left out where every one is played.
Json settingsJson(const Setup& setup, bool sweep = false);

}  // namespace quellstone::report
