// Plays the quellstone-sim command at the end of a copied text through the
// command-line library, as a shell would split and run it.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "simulator.h"

namespace windowtest {

// The copied text's last line, which a shell splits at its spaces alone as
// long as it holds no quote, dollar, glob or other character a shell reads.
inline QString copiedCommand(const QString& copied) {
  return copied.trimmed().split(QLatin1Char('\n')).last();
}

inline bool shellReadsAsWords(const QString& command) {
  return QRegularExpression(QStringLiteral("^[A-Za-z0-9 ,.=-]+$")).match(command).hasMatch();
}

// The command's JSON output, or null with the error in `error`.
inline nlohmann::json replayAsJson(const QString& copied, std::string& error) {
  QStringList words = copiedCommand(copied).split(QLatin1Char(' '));
  if (words.takeFirst() != QStringLiteral("quellstone-sim")) {
    error = "the last line is no quellstone-sim command";
    return nullptr;
  }
  std::vector<std::string> args;
  for (const QString& word : words) args.push_back(word.toStdString());
  args.push_back("--json");
  std::ostringstream out, err;
  if (quellstone::cli::runSimulator(args, out, err) != 0) {
    error = err.str();
    return nullptr;
  }
  return nlohmann::json::parse(out.str());
}

}  // namespace windowtest
