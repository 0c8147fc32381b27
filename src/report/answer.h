// An answer in each form quellstone-sim prints it: for people, as JSON and as
// CSV. A series' answer may carry more answers beside its figures, each a
// section after the series for people and a key of the series' JSON object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "asked.h"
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

// An answer about the setup itself, told without a series or beside one: the
// exact distribution, what would change the odds. Beside a series it is its
// body headed by its title.
class SetupSection : public Attachment {
 public:
  void printForPeople(TextOut& out) const final;
  virtual std::string title() const = 0;           // "exact distribution per run"
  virtual void printBody(TextOut& out) const = 0;  // for people, under the title
  virtual void printCsv(TextOut& out) const = 0;
};

using SetupSections = std::vector<std::unique_ptr<SetupSection>>;

// Sections without a series: for people "Strategic bombardment: <title> and
// <title>", the settings, then each body; as JSON {"settings", "rows" (the
// bombardment's target rows, as a series lists them), then each section under
// its key}; as CSV the first section's, as the command line asks for one alone.
std::unique_ptr<Answer> setupAnswer(const Setup& setup, SetupSections sections);

// For the series' answers: what the attachments add to a form.
void printAttachmentsForPeople(TextOut& out, const Attachments& attachments);
void addAttachmentsToJson(Json& object, const Attachments& attachments);

// The answer in the request's form, each JSON document ended by a line feed.
void printAnswer(TextOut& out, OutputFormat format, const Answer& answer);

}  // namespace quellstone::report
