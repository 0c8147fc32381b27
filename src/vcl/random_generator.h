// The run-time library's one generator, shared by both simulators: each window
// re-seeds it when shown and hands it to the engine.
#pragma once

#include "lcg_random.h"

namespace vcl {

quellstone::LcgRandom& RandomGenerator();

}  // namespace vcl
