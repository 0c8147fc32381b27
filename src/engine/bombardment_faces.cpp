/*
 * Tabulates a row's damage for each die face, as bytes; entries 10 .. 15 keep their zeros.
 */
#include "bombardment_faces.h"

namespace quellstone {

RowFaces rowFaces(const BombardmentTarget& target, bool allowFactoryDestruction) {
  RowFaces faces;
  for (std::size_t die = 0; die < kDieSides; ++die) {
    const BombingDamage damage =
        bombingDamage(static_cast<int>(die), target.SF, target.Intercepted, target.Fac);
    faces.points[die] = static_cast<std::uint8_t>(damage.points);
    // Only the factories are dropped; the face's points stay as they are.
    faces.factories[die] =
        static_cast<std::uint8_t>(allowFactoryDestruction ? damage.factories : 0);
  }
  return faces;
}

}  // namespace quellstone
