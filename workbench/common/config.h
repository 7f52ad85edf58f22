#pragma once

// The workbench's option record, kept between runs as one binary value of 6608 bytes
// ("Config" under "Software\Dunor\PlexoDesk" in the settings registry). The in-memory
// record is the stored value byte for byte: little-endian numbers, one-byte booleans (any
// non-zero is true) and counted short strings. Reserved bytes are kept as read.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class Registry;

// A counted short string of capacity N: one length byte, then the characters. A longer
// text is cut to N; a stored length above N reads as N.
template <std::size_t N>
struct ShortString {
  uint8_t len;
  char chars[N];

  std::string str() const { return std::string(chars, len <= N ? len : N); }
  void assign(std::string_view text) {
    len = static_cast<uint8_t>(text.size() < N ? text.size() : N);
    for (std::size_t i = 0; i < len; ++i) chars[i] = text[i];
  }
  bool empty() const { return len == 0; }
};

struct TConfig {
  uint8_t AutoVolet;                 // collapse the text pane automatically
  uint8_t Son;                       // sound (stored and shown only)
  uint8_t Bulles;                    // hints on in every window
  uint8_t TraitGras;                 // bold drawing, restored into the bold tool button
  uint8_t Msg;                       // one-time explanatory messages
  uint8_t Dernier;                   // reopen the last flowchart at start-up
  uint8_t ForceSim;                  // simulation mode
  uint8_t AutoDebut;                 // start module placed in an automatic flowchart
  uint8_t DelimExt;                  // outer block delimiters in generated text
  uint8_t Transpar;                  // translucent debugger follower
  uint8_t TextMode;                  // also save flowcharts in the text form
  uint8_t SepFonct;                  // comment lines between C functions
  uint8_t MultiLineParam;            // long parameter lists on several lines
  uint8_t Expert;                    // expert mode available
  uint8_t Dedies;                    // dedicated modules available
  uint8_t Previsu;                   // macrostructure preview on the tool buttons
  ShortString<255> RecentFiles[10];  // newest first; "-" marks an empty entry
  uint8_t Reserved2576[8];
  ShortString<255> LastFile;  // the last flowchart used
  ShortString<255> Html;      // page shown behind the pages
  ShortString<255> DedFile;   // the DED editor's current file
  uint8_t Toolbars;           // visible toolbars, bits 0..3
  uint8_t DebugZoom;          // follower zoom: 0 normal, 1 reduced
  uint8_t EntreEDI;           // on entering the IDE: 0 nothing .. 3 compile and run
  uint8_t Reserved3355;
  ShortString<20> Quartz;        // last crystal frequency typed
  ShortString<40> CaptionText1;  // caption texts, never written by the workbench
  ShortString<45> CaptionText2;
  uint8_t Reserved3464[257];
  ShortString<128> Compiler;      // current compiler or IDE program
  ShortString<128> ToolchainIni;  // current toolchain ini file
  ShortString<128> Compilers[8];  // remembered compiler paths
  uint8_t NoSuperp;               // tolerate link-over-module overlap
  uint8_t Bak;                    // binary backup file when saving
  uint8_t TraitGrasDef;           // bold drawing for new flowcharts
  uint8_t Grille;                 // use a grid
  uint8_t AutoLink;               // start in automatic-links mode
  uint8_t DebugButtons;           // follower window with buttons
  uint8_t Bulle;                  // help bubble: 0 none, 1 fixed, 2 moving
  uint8_t MaintientAspect;        // sequence dialog opens on 0 general page, 1 previous aspect
  uint8_t Reserved5019;
  uint8_t ComModules;   // module comments in generated text
  uint8_t Marge;        // line-number gutter in the program editor
  uint8_t Goto;         // generated text may use "goto"
  uint8_t OptimBloc;    // optimise blocks
  uint8_t UseCourant;   // "Courant" as output file name
  char LangChar;        // target language letter "b", "c", "p"; 0 until a toolchain is read
  uint8_t ApresRoutag;  // after routing: 0 nothing .. 3 file in DossierCible
  uint8_t Reserved5027;
  uint16_t PanelWidth;  // width of the text pane in pixels
  uint8_t Reserved5030[2];
  uint32_t Colours[8];            // 0x00BBGGRR
  ShortString<255> DossierCible;  // target folder for generated text, ending with "\"
  ShortString<255> Folders[5];  // sources, toolchains, components, user buttons, dedicated modules
  uint16_t Version;             // program version that last wrote the record
  uint16_t Format;              // layout identifier
  uint8_t Reserved6604[4];
};

static_assert(std::endian::native == std::endian::little, "the record is stored little-endian");
static_assert(sizeof(TConfig) == 6608);
static_assert(offsetof(TConfig, RecentFiles) == 16);
static_assert(offsetof(TConfig, LastFile) == 2584);
static_assert(offsetof(TConfig, Html) == 2840);
static_assert(offsetof(TConfig, Toolbars) == 3352);
static_assert(offsetof(TConfig, Quartz) == 3356);
static_assert(offsetof(TConfig, CaptionText1) == 3377);
static_assert(offsetof(TConfig, CaptionText2) == 3418);
static_assert(offsetof(TConfig, Compiler) == 3721);
static_assert(offsetof(TConfig, ToolchainIni) == 3850);
static_assert(offsetof(TConfig, Compilers) == 3979);
static_assert(offsetof(TConfig, NoSuperp) == 5011);
static_assert(offsetof(TConfig, LangChar) == 5025);
static_assert(offsetof(TConfig, PanelWidth) == 5028);
static_assert(offsetof(TConfig, Colours) == 5032);
static_assert(offsetof(TConfig, DossierCible) == 5064);
static_assert(offsetof(TConfig, Folders) == 5320);
static_assert(offsetof(TConfig, Version) == 6600);
static_assert(offsetof(TConfig, Format) == 6602);

inline constexpr uint16_t kConfigVersion = 1306;
inline constexpr uint16_t kConfigFormat = 1012;
inline constexpr std::size_t kConfigSize = sizeof(TConfig);
// Where the record is kept in the settings registry.
inline constexpr const char* kConfigKey = "Software\\Dunor\\PlexoDesk";
inline constexpr const char* kConfigValue = "Config";
// Screen width assumed for the text pane's default when no screen is known.
inline constexpr int kHeadlessScreenWidth = 1024;

// The program's one option record; zero until VerifieConfig fills it.
extern TConfig Config;

// The record's bytes, and the record from bytes (a shorter value fills the leading bytes,
// the rest zero; a longer one is cut).
std::string ConfigBytes(const TConfig& config);
void ConfigFromBytes(TConfig& config, std::string_view bytes);

// Sets every field that has a default; the toolchain, compilers, language letter, target
// folder, sources folder, caption texts, crystal and reserved bytes are left as they are.
// The resource folders lie under the data root; the text pane takes a third of screenWidth.
void ConfigParDefaut(TConfig& config, int screenWidth = kHeadlessScreenWidth);

// Reads the stored record into config. 0 when a value was read, 2 when the key or the value
// is missing or empty (config untouched), 1 when the value is unusable (longer than the
// record, or not binary): config is then zero, so that the check resets it.
int LitConfig(TConfig& config, const Registry& registry);
// Stores the whole record; a registry that cannot be written is skipped silently.
void EcritConfig(const TConfig& config, Registry& registry);

// The start-up check: reads the record, writes the defaults at first use, announces a new
// version, and resets a record of another layout (or an unusable one) to the defaults.
// True when no record was stored (first use).
bool VerifieConfig(TConfig& config, Registry& registry, int screenWidth = kHeadlessScreenWidth);

// The same on the program's record and the user's settings registry.
int LitConfig();
void EcritConfig();
void ConfigParDefaut(int screenWidth = kHeadlessScreenWidth);
bool VerifieConfig(int screenWidth = kHeadlessScreenWidth);
