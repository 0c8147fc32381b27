/*
 * Creates the copy action disabled and stores the text source, which runs afresh whenever the
 * action executes.
 */
#include "copy_results.h"

#include <utility>

vcl::TAction* addCopyResults(vcl::TForm* form, std::function<std::string()> text) {
  auto* action = new vcl::TAction(form, "CopyResultsAction", "Copy results", vcl::ShortCut::Copy);
  action->setEnabled(false);
  action->OnExecute = [text = std::move(text)] { vcl::Clipboard()->setAsText(text()); };
  return action;
}
