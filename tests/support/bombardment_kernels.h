// Every bombardment kernel a native build may have, by name, for tests that
// compare each one available with the series played by the rules.
#pragma once

#include "bombardment_fast.h"

namespace quellstone::testing {

struct NamedKernel {
  BombardmentKernel kernel;
  const char* name;
};

inline constexpr NamedKernel kNativeKernels[] = {
    {BombardmentKernel::Lanes, "lanes"},
    {BombardmentKernel::Steps, "steps"},
    {BombardmentKernel::Avx2, "avx2"},
};

}  // namespace quellstone::testing
