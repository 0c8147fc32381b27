// The JSON that every answer is made of: objects keep their keys in the order
// they are written, as the answers' contracts list them.
#pragma once

#include <nlohmann/json.hpp>

namespace quellstone::report {

using Json = nlohmann::ordered_json;

}  // namespace quellstone::report
