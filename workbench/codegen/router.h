#pragma once

// The router: turns a flowchart document into program text of the toolchain's language.
// Headless: a context comes in (document, toolchain, folders, routing options, variant),
// a result goes out (program text, header text, messages, abort flag, block balance).
// Questions go through ShowMsg; the views (message list, test grid, program editor) are
// built on the result by the shell.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/path_resolver.h"

class IniFile;
class TOBox;
class TFigure;

// Routing variants (the menu item's tag).
enum TRouteVariant : int8_t {
  rvNormal = 0,
  rvStepByStep = 1,
  rvNoOptimisation = 2,
  rvSlowly = 3,
  rvTestGrid = -1,
};

// The routing options of the option record.
struct TRouteOptions {
  bool comModules = true;      // comments (module markers) kept and aligned
  bool optimBloc = true;       // empty and one-statement blocks removed
  bool gotoMode = false;       // loops may be written with labels and jumps
  bool sepFonct = false;       // comment line between C functions
  bool multiLineParam = false; // long parameter lists on several lines
  bool delimExt = false;       // outer block delimiters of shared processes
};

struct TRouteContext {
  TOBox* box = nullptr;               // the document to route
  const IniFile* toolchain = nullptr; // the current toolchain; null: none chosen
  std::string dataRoot;               // stored form, ending with "\"
  std::string pageCaption;            // the active page's caption (file base name)
  std::string pageFolder;             // stored form, ending with "\" (empty: untitled)
  std::string documentName;           // file base name shown in messages
  TRouteOptions options;
  bool simulation = false;            // the simulation mode: "return;" ends main
  // In simulation mode, the simulator's header (in the data root's "Sim" folder) that
  // declares the registers, bits and routines of the controller the flowchart is drawn for.
  std::string simHeader;
  int8_t variant = rvNormal;
  uint8_t frenchMode = 0;             // 1, 2: the flowchart is routed as French text
  bool batch = false;                 // self-test: only the block balance is checked
  std::string insertText;             // the options dialog's insert text
  // The text of a macrostructure (id); unset: RouteMacro (macro_route.h) writes it.
  std::function<std::string(TOBox&, char id)> macroRoute;
  // The flowchart name put in macrostructure members' markers (set when the file list
  // routes another flowchart file).
  std::string markerPart;
  // Writes the header file (real path resolved by the caller); unset: not written.
  std::function<bool(const std::string& storedPath, const std::string& text)> writeHeader;
};

// The folders a routing takes its stored paths against: placeholders from the data root and
// the page's folder, and a relative path (a sub-flowchart, a header) beside the page's own
// file, whatever folder the workbench was started from.
PathContext RoutePaths(const TRouteContext& context);

struct TRouteMessage {
  uint8_t kind = 0;  // 0 remark, 1 warning, 2 error
  std::string text;
  const TFigure* module = nullptr;
};

// A module marked during the step variants, in the order the walk met it.
struct TRouteStep {
  const TFigure* module = nullptr;
  uint32_t colour = 0;  // 0x00BBGGRR
};

// The test grid: headings, then two rows for every start module and every test.
inline constexpr const char* kRouteGridHeadings[7] = {
    "n", "Niveau", "Prop", "Destination", "Destination ELSE", "Fin de branche", "Fin branche ELSE"};
struct TRouteGridRow {
  const TFigure* module = nullptr;
  bool attributes = false;  // false: title and destinations (light blue); true: loop attributes (light yellow)
  std::string cells[7];
};

struct TRouteResult {
  bool refused = false;     // nothing routed (no document, too few modules, cancelled)
  bool aborted = false;     // an error occurred: program holds the invalid-text form
  bool blockOK = true;      // block delimiters balance
  // Every error met was a module that the toolchain cannot express (an assembler decision
  // where its assembler cannot reach the program's labels): the flowchart is sound, the
  // toolchain lacks the means.
  bool toolchainLimit = false;
  std::string program;      // CR LF line ends
  std::string header;       // the prototypes text (header file), CR LF
  std::string headerFile;   // stored path of the header file, empty when none
  std::vector<TRouteMessage> messages;  // in the order the message list shows them
  std::string sourceToLoad;  // stored path of a flowchart the user asked to open (its code is empty)
  std::vector<TRouteStep> steps;        // step-by-step and slow variants: the modules marked
  std::vector<TRouteGridRow> grid;      // test-grid variant: the structure grid's rows
};

// Routes the context's document. Also reachable as TRouteForm::Go.
TRouteResult RouteDocument(const TRouteContext& context);
