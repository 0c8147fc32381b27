/*
 * Hands out one generator, created on the first call, so its callers draw from a single sequence.
 */
#include "random_generator.h"

namespace vcl {

quellstone::LcgRandom& RandomGenerator() {
  static quellstone::LcgRandom generator;
  return generator;
}

}  // namespace vcl
