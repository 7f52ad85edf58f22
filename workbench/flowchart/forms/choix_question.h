#pragma once

// A question with a few answers for the module dialogs (TChoixForm), behind one function
// that tests can replace.

#include <functional>
#include <string>

class QWidget;

using TChoiceHook = std::function<int(const std::string& explanation, const std::string& choices,
                                      const std::string& caption)>;

// Asks the question (choices each ended by "|") and gives the index of the answer.
int ChooseAnswer(const std::string& explanation, const std::string& choices, const std::string& caption,
                 QWidget* parent);
// Replaces the question (an empty hook restores the dialog).
void SetChoiceHook(TChoiceHook hook);
