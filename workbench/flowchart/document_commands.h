#pragma once

// Document commands on the model: zoom, moving and nudging with the page margins,
// proportional resizing, widening modules to fit a title, marking and finding modules,
// exchanging module texts, the picture export's area, the direct-edit mode's state, the
// read-only sub-structure view and the information texts about a module or a link.
// Painting, menus and the direct-edit editor widget belong to the drawing surface, which
// reaches the model through TOBox's seams (OnRepaint, OnFlashLink, VisibleArea, ...).

#include <cstdint>
#include <memory>
#include <string>

#include "flowchart/box.h"

// The margin test of a module's new page position: 2 refused (left of or above the margin,
// or past the page's right or bottom limit; the view steps back when it can), 1 accepted
// with the view stepped forward (the module reaches the visible part's edge), 0 accepted.
int ScrollCheck(TOBox& box, int32_t x, int32_t y);

// Changes the zoom (0 to 4; 5 for the print preview only): positions, sizes, link values and the insertion point are
// shifted by the difference. Refused in direct-edit mode, and when a value would not fit
// 16 bits (each with its message). True when the zoom is the one asked.
bool SetZoom(TOBox& box, uint8_t zoom);

// Moves the selected modules (every module with all) one step: direction 0 right, 1 left,
// 2 up, 3 down; a pixel, or with big a larger step. True when moved.
bool NudgeModules(TOBox& box, int direction, bool big, bool all);

// Saves the module size and every module's position and link values: the base of
// ScaleModules.
void SnapshotGeometry(TOBox& box);
// Resizes from the snapshot by factor: mode 0 horizontally (x values minus offset), 1
// vertically, 2 both. Refused (nothing changes, with a message) when a value would leave
// 0..65535. True when done (also for the factor 1, which changes nothing).
bool ScaleModules(TOBox& box, int mode, int32_t offset, double factor);

// When title is too wide for a module of type, asks whether to widen the modules and does
// so on Yes. True when they were widened.
bool FitTitle(TOBox& box, uint8_t type, const std::string& title);

// Marks module as the current one in colour (lime for 19 or less); marking the current
// module again (or none) only removes the previous mark.
void MarkModule(TOBox& box, TFigure* module, uint32_t colour, bool scroll, bool flash);

// The first module whose one-line trimmed title equals the trimmed title: deleted with
// re-routing (then nullptr) when asked, else shown and moved to the last placement point.
TFigure* FindModuleByTitle(TOBox& box, const std::string& title, bool remove);

// Exchanges titles, texts, symbols, files, structure codes, hints and looks.
void SwapModules(TFigure* module, TFigure* other);

// The area that the picture export copies: the selected modules without links when some
// are selected, else every module with its links.
TExtent ExportArea(const TOBox& box);

// Turns the direct-edit mode on or off (only at zoom 2, else false with the warning when
// warn is set). Returns the new state.
bool DirectEditMode(TOBox& box, bool on, bool warn);
// Top left corner (page coordinates) of a direct-edit editor of the given size centred on
// module, at least 3 pixels from the visible document's left and top.
TPagePoint CentreEditor(const TFigure& module, int32_t width, int32_t height);

// The read-only view of another flowchart and the document it was opened from.
extern std::unique_ptr<TOBox> SubStructureView;
extern TOBox* SavedBox;
// Opens the view on module's File (when it names a file) or on file; the view becomes
// CurrentBox. rect receives its place and size in the document. False when there is no
// file, it cannot be loaded, or box is the view itself. The view goes when box is destroyed.
bool ShowSubStructure(TOBox& box, TFigure* module, const std::string& file, TExtent& rect);
// The mouse left the view: CurrentBox returns to SavedBox.
void CloseSubStructure();

// The text ShowModuleLinks shows, and the command itself (kind 0).
std::string ModuleLinksText(const TFigure& module);
void ShowModuleLinks(const TFigure& module);
// The text ShowLinkPoints shows for the hit link (empty without one), and the command.
std::string LinkPointsText(const TOBox& box);
void ShowLinkPoints(const TOBox& box);
