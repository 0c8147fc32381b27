/*
 * Prints an answer in the requested form and supplies the parts that answers share. Attachments
 * are added after a series' own output, while setupAnswer joins sections into an answer that
 * stands without a series. Either way a section supplies its own body, key and JSON.
 */
#include "answer.h"

namespace quellstone::report {

void printAttachmentsForPeople(TextOut& out, const Attachments& attachments) {
  for (const auto& attachment : attachments) {
    out << '\n';
    attachment->printForPeople(out);
  }
}

void addAttachmentsToJson(Json& object, const Attachments& attachments) {
  // An attachment whose key is already in the object replaces that value, so keys must differ from
  // each other and from the series' own, such as "runs" or "exact".
  for (const auto& attachment : attachments) object[attachment->key()] = attachment->json();
}

void SetupSection::printForPeople(TextOut& out) const {
  // Titles are written to fit mid-sentence, so "exact distribution per run" gets its capital only
  // here, as a heading.
  out << capitalized(title()) << '\n';
  printBody(out);
}

namespace {

// The target rows as a series' JSON starts each of its own.
Json targetRowsJson(const BombardmentSettings& settings) {
  Json rows = Json::array();
  // Rows are numbered from 1 for the reader, so row 1 is targets[0].
  for (std::size_t row = 1; row <= kTargetRows; ++row) {
    const BombardmentTarget& target = settings.targets[row - 1];
    rows.push_back({{"row", row},
                    {"SF", target.SF},
                    {"Fac", target.Fac},
                    {"Intercepted", target.Intercepted}});
  }
  return rows;
}

class SetupAnswer : public Answer {
 public:
  SetupAnswer(const Setup& setup, SetupSections sections)
      : m_setup(setup), m_sections(std::move(sections)) {}

  void printForPeople(TextOut& out) const override {
    out << commandTitle(m_setup.command) << ": ";
    for (const auto& section : m_sections) {
      // Comparing addresses finds the first section, which gets no " and " before it.
      out << (&section == &m_sections.front() ? "" : " and ") << section->title();
    }
    out << '\n';
    if (m_setup.command == Command::bomb) {
      printTargetRowsAndSettings(out, m_setup);
    } else {
      printSettings(out, m_setup);
    }
    for (const auto& section : m_sections) section->printBody(out);
  }

  Json json() const override {
    Json object{{"settings", settingsJson(m_setup)}};
    if (m_setup.command == Command::bomb) object["rows"] = targetRowsJson(m_setup.bomb);
    for (const auto& section : m_sections) object[section->key()] = section->json();
    return object;
  }

  // Needs at least one section, as the list is not checked for being empty.
  void printCsv(TextOut& out) const override { m_sections.front()->printCsv(out); }

 private:
  Setup m_setup;
  SetupSections m_sections;
};

}  // namespace

std::unique_ptr<Answer> setupAnswer(const Setup& setup, SetupSections sections) {
  return std::make_unique<SetupAnswer>(setup, std::move(sections));
}

void printAnswer(TextOut& out, OutputFormat format, const Answer& answer) {
  switch (format) {
    case OutputFormat::people: return answer.printForPeople(out);
    case OutputFormat::json: out << answer.json().dump(2) << '\n'; return;
    case OutputFormat::csv: return answer.printCsv(out);
  }
}

}  // namespace quellstone::report
