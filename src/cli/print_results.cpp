/*
 * Formats one request's answer in memory, then streams it in one write.
 */
#include "print_results.h"

#include "answering.h"
#include "text_out.h"

namespace quellstone::cli {

// Write failures surface at runSimulator's later flush.
void printResults(const report::Request& request, std::ostream& out) {
  report::TextOut text;
  report::printAnswer(text, request.format, *report::answerTo(request));
  out << text.str();
}

}  // namespace quellstone::cli
