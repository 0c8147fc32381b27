/*
 * Reads and writes the desktop clipboard as UTF-8 text through QGuiApplication, which must exist
 * before either call.
 */
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "peer.h"

namespace vcl {

std::string TClipboard::AsText() const {
  return QGuiApplication::clipboard()->text().toStdString();
}

void TClipboard::setAsText(std::string_view text) {
  QGuiApplication::clipboard()->setText(qt::toQString(text));
}

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}

}  // namespace vcl
