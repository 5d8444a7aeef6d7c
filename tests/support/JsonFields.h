// The names of a JSON object's fields in the order they were written: the
// programs' JSON keeps its fields in an order that tools may rely on.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace korven::test {

inline std::vector<std::string> fieldsOf(const nlohmann::ordered_json& object) {
  std::vector<std::string> fields;
  for (const auto& field : object.items()) fields.push_back(field.key());
  return fields;
}

}  // namespace korven::test
