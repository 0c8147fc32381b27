/*
 * Turns the flag table into the JSON that a form is built from: a flat list of settings, and
 * groups that refer to those settings by name. Both halves go through settingFlags and
 * parameterName, so a name in a group matches an entry in the list. Defaults are shown by each
 * flag from a fresh default setup, not written down here.
 */
#include "settings_form.h"

#include "link.h"

namespace quellstone::report {
namespace {

std::string_view kindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::number: return "number";
    case ValueKind::choice: return "choice";
    case ValueKind::onOff: return "switch";
    case ValueKind::numberList: return "numbers";
    case ValueKind::noYesList: return "switches";
  }
  // Reached only by a value outside the enumeration. As the switch has no default case, a compiler
  // can warn when a new kind has no name here.
  return "";
}

Json wordsJson(std::span<const std::string_view> words) {
  Json list = Json::array();
  for (const std::string_view word : words) list.push_back(word);
  return list;
}

Json rowsJson(Command command) {
  Json columns = Json::array();
  for (const RowColumn& column : kTargetRowColumns) {
    // The lookup's result is dereferenced at once, so each column's flag must exist for this
    // command.
    columns.push_back(
        {{"name", parameterName(*valueFlag(command, column.flag))}, {"title", column.title}});
  }
  return {{"count", kTargetRows}, {"title", kRowTitle}, {"columns", columns}};
}

Json groupJson(Command command, const GroupInfo& group) {
  Json settings = Json::array();
  for (const ValueFlag* flag : settingFlags(command)) {
    if (flag->group == group.group) settings.push_back(parameterName(*flag));
  }
  // settingFlags leaves the seed out, so its group is looked up apart. A group that holds the seed
  // and no setting is still kept; one with neither gives null, which settingsForm skips.
  const bool seed = valueFlag(command, kSeedFlag)->group == group.group;
  if (settings.empty() && !seed) return nullptr;
  return {{"name", group.name},
          {"legend", group.legend},
          {"settings", settings},
          {"seed", seed},
          {"rows", group.group == FlagGroup::targetRows ? rowsJson(command) : Json(nullptr)}};
}

// Empty when no listed group matches, which settingsForm writes as a null group.
std::string_view groupName(FlagGroup group) {
  for (const GroupInfo& info : kFlagGroups) {
    if (info.group == group) return info.name;
  }
  return {};
}

}  // namespace

Json settingsForm(Command command) {
  const Setup defaults = defaultSetup(command);
  Json settings = Json::array();
  for (const ValueFlag* flag : settingFlags(command)) {
    const std::string_view group = groupName(flag->group);
    settings.push_back({{"name", parameterName(*flag)},
                        {"label", flag->label},
                        {"meaning", flag->meaning},
                        {"allowed", allowedValues(*flag)},
                        {"hint", "Allowed: " + allowedValues(*flag) + "."},
                        {"default", flag->show(defaults)},
                        {"kind", kindName(flag->kind)},
                        {"choices", wordsJson(flag->words)},
                        {"group", group.empty() ? Json(nullptr) : Json(group)}});
  }
  Json groups = Json::array();
  for (const GroupInfo& group : kFlagGroups) {
    if (Json json = groupJson(command, group); !json.is_null()) groups.push_back(json);
  }
  return {{"settings", settings}, {"groups", groups}};
}

}  // namespace quellstone::report
