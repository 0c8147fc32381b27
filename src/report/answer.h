// An answer in each form quellstone-sim prints it: for people, as JSON and as
// CSV. A series' answer may carry more answers beside its figures, each a
// section after the series for people and a key of the series' JSON object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "request.h"
#include "settings_text.h"
#include "text_out.h"

namespace quellstone::report {

class Answer {
 public:
  virtual ~Answer() = default;
  virtual void printForPeople(TextOut& out) const = 0;
  virtual Json json() const = 0;
  virtual void printCsv(TextOut& out) const = 0;
};

// Something told beside a series, after it for people and under its key in the
// series' JSON object; not in CSV, whose lines hold one table.
class Attachment {
 public:
  virtual ~Attachment() = default;
  virtual std::string key() const = 0;
  virtual void printForPeople(TextOut& out) const = 0;  // its heading included
  virtual Json json() const = 0;
};

using Attachments = std::vector<std::unique_ptr<Attachment>>;

// For the series' answers: what the attachments add to a form.
void printAttachmentsForPeople(TextOut& out, const Attachments& attachments);
void addAttachmentsToJson(Json& object, const Attachments& attachments);

// The answer in the request's form, each JSON document ended by a line feed.
void printAnswer(TextOut& out, OutputFormat format, const Answer& answer);

}  // namespace quellstone::report
