/*
 * Sends a multiple-choice question to a replacement hook kept in one function-local static or,
 * while that hook is empty, to a TChoixForm whose chosen index becomes the result.
 */
#include "flowchart/forms/choix_question.h"

#include "common/forms/choix_form.h"

namespace {

TChoiceHook& hook() {
  static TChoiceHook h;
  return h;
}

}  // namespace

int ChooseAnswer(const std::string& explanation, const std::string& choices, const std::string& caption,
                 QWidget* parent) {
  if (hook()) return hook()(explanation, choices, caption);
  TChoixForm form;
  if (parent) form.setParent(parent, form.windowFlags());
  form.Choisir(explanation, choices, caption);
  return form.ChosenIndex();
}

void SetChoiceHook(TChoiceHook h) { hook() = std::move(h); }
