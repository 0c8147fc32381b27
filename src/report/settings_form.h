// The settings as the page's form lays them out, from the flag table: each
// setting's label, words, allowed values and default, in groups.
#pragma once

#include "settings_text.h"
#include "setup.h"

namespace quellstone::report {

// {"settings": [{"name", "label", "meaning", "allowed", "hint", "default",
// "kind", "choices", "group"}, ...], "groups": [{"name", "legend", "settings",
// "seed", "rows"}, ...]}: every setting flag in the command line's order, its
// hint telling its allowed values ("Allowed: whole numbers from -9 to 8.");
// the groups in the order a form shows them, "seed" true where the series'
// seed and run button belong, "rows" the target rows' table, else null.
Json settingsForm(Command command);

}  // namespace quellstone::report
