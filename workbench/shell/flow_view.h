#pragma once

// The view a flowchart page shows its document in.

class QWidget;
class TOBox;

// A new view of box, child of parent; it repaints when the document asks (OnRepaint).
QWidget* MakeFlowView(TOBox& box, QWidget* parent);
