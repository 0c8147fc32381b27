#include "answer.h"

namespace quellstone::report {

void printAttachmentsForPeople(TextOut& out, const Attachments& attachments) {
  for (const auto& attachment : attachments) {
    out << '\n';
    attachment->printForPeople(out);
  }
}

void addAttachmentsToJson(Json& object, const Attachments& attachments) {
  for (const auto& attachment : attachments) object[attachment->key()] = attachment->json();
}

void printAnswer(TextOut& out, OutputFormat format, const Answer& answer) {
  switch (format) {
    case OutputFormat::people: return answer.printForPeople(out);
    case OutputFormat::json: out << answer.json().dump(2) << '\n'; return;
    case OutputFormat::csv: return answer.printCsv(out);
  }
}

}  // namespace quellstone::report
