#pragma once

#include <functional>

// Told after each undo step recorded on any page, so the window's undo and redo commands
// follow at once rather than at its next tick. An empty listener stops the telling.
void SetUndoStepListener(std::function<void()> listener);
void NotifyUndoStep();
