// Where one run of a series begins: what playing it again alone needs.
#pragma once

#include <cstdint>

namespace quellstone {

struct RunStart {
  std::int32_t number = 0;  // from 1
  std::uint32_t seed = 0;   // the generator's when the run began
};

}  // namespace quellstone
