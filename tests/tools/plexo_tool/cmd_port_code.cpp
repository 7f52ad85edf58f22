// plexo-tool port-code port|access|iter [--toolchain FILE] KEY=VALUE...: the statements of the
// port configuration, port read or write and iteration modules.
//   port:   lang=b|c|p prefix=DDR port=B pins=8 ddr=0x07 pin=2 one=0|1 direct=0|1
//   access: lang read=1|0 mode=whole|and|or|bit var=x port=PortB prefix=PIN mask=0x05 pin=PB2 direct=0|1
//   iter:   lang begin=1|0 form=0|1|2 cond=0|1|2 text=" i <= 10"
// With --toolchain the prefixes and the bit access come from its [Ports] section. Prints
// the statement (and, for an iteration begin, the end module's title and text).

#include <map>
#include <memory>
#include <string>

#include "builders/port_loop_code.h"
#include "codegen/route_form.h"
#include "common/numbers.h"
#include "common/string_utils.h"
#include "platform/ini_file.h"
#include "plexo_tool/tool.h"

namespace {

// The fallback stands in only for an absent key. A value that is present but unreadable yields
// whatever TextToInt returns for it, so callers check ranges themselves.
int number(const std::map<std::string, std::string>& kv, const char* key, int fallback) {
  const auto it = kv.find(key);
  return it == kv.end() ? fallback : TextToInt(it->second, false);
}

// A key given with nothing after "=" returns the empty string, not the fallback.
std::string text(const std::map<std::string, std::string>& kv, const char* key, const std::string& fallback = {}) {
  const auto it = kv.find(key);
  return it == kv.end() ? fallback : it->second;
}

// Exits 0 once a statement is printed, 1 when the port has no direction register, and 2 for a
// value refused here with its own message. The options are read and the language checked before
// the kind is looked at.
int runPortCode(int argc, char** argv) {
  if (argc < 1) return usageError("port-code");
  const std::string kind = argText(argv[0]);
  std::unique_ptr<IniFile> ini;
  std::map<std::string, std::string> kv;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argText(argv[i]);
    // As the last argument, --toolchain has no file to take; it falls through to the "=" test and
    // ends as a usage error.
    if (arg == "--toolchain" && i + 1 < argc) {
      ini = std::make_unique<IniFile>(argv[++i]);
      continue;
    }
    // Splits at the first "=" only, so "text= i <= 10" gives the key "text" and the value " i <=
    // 10". A repeated key keeps its last value.
    const size_t eq = arg.find('=');
    if (eq == std::string::npos) return usageError("port-code");
    kv[arg.substr(0, eq)] = arg.substr(eq + 1);
  }
  const std::string lang = text(kv, "lang", "c");
  // The length test comes first so that lang[0] exists and "bc" is not accepted for its first
  // letter.
  if (lang.size() != 1 || std::string("bcp").find(lang[0]) == std::string::npos) {
    printError("langage inconnu : " + lang + " (b, c ou p)");
    return 2;
  }
  const char l = lang[0];
  // With a toolchain, the [Ports] entry replaces the prefix from the command line, even one typed
  // explicitly.
  auto ports = [&ini](const char* key, const std::string& given) {
    return ini ? TRouteForm::CleIni(ini.get(), "Ports", key, "") : given;
  };
  // With a toolchain, direct= is ignored and only an AccesBits entry that trims to "." turns
  // direct access on. Without one it is on unless direct=0.
  const bool direct = ini ? TrimAll(TRouteForm::CleIni(ini.get(), "Ports", "AccesBits", "")) == "."
                          : number(kv, "direct", 1) != 0;
  if (kind == "port") {
    const std::string port = text(kv, "port", "B");
    const int pins = number(kv, "pins", 8);
    const int pin = number(kv, "pin", 0);
    const int ddr = number(kv, "ddr", 0);
    // Pins count from 0, so pins=4 admits pin 0 to 3. The empty test protects port.back() below,
    // and the ddr range keeps the cast to a byte from wrapping 256 to 0.
    if (port.empty() || pins < 1 || pins > 8 || pin < 0 || pin >= pins || ddr < 0 || ddr > 255) {
      printError("port, broches (1 à 8), broche ou valeur de direction (0 à 255) incorrects");
      return 2;
    }
    // Only the last character of port is passed on, so "B" and "PortB" give the same statement.
    const std::string s = PinDirectionStatement(l, ports("Direction", text(kv, "prefix", "DDR")), port.back(), pins,
                                                static_cast<uint8_t>(ddr), pin, number(kv, "one", 0) != 0, direct);
    if (s.empty()) {
      printLine("(pas de registre de direction)");
      return 1;
    }
    printLine(s);
    return 0;
  }
  if (kind == "access") {
    TPortStatementInput in;
    in.language = l;
    in.read = number(kv, "read", 1) != 0;
    const std::string mode = text(kv, "mode", "whole");
    const std::map<std::string, TPortAccess> modes = {{"whole", paWhole}, {"and", paAnd}, {"or", paOr}, {"bit", paOneBit}};
    // Tested before the lookup because at() throws on an unknown mode.
    if (!modes.count(mode)) {
      printError("mode inconnu : " + mode + " (whole, and, or, bit)");
      return 2;
    }
    in.access = modes.at(mode);
    in.variable = text(kv, "var", "x");
    in.portWord = text(kv, "port", "PortB");
    // Depends on in.read, which must be set by now: reading and writing take their prefix from
    // different entries.
    in.prefix = ports(in.read ? "Lecture" : "Ecriture", text(kv, "prefix"));
    const int mask = number(kv, "mask", 0);
    if (mask < 0 || mask > 255) {
      printError("masque incorrect (0 à 255)");
      return 2;
    }
    in.mask = static_cast<uint8_t>(mask);
    in.singlePin = text(kv, "pin", "?");
    in.directBits = direct;
    printLine(shownLines(PortStatement(in)));
    if (PortStatementDeclares(in)) printLine("déclaration proposée : G char " + in.variable + ";");
    return 0;
  }
  if (kind == "iter") {
    const int form = number(kv, "form", 0), cond = number(kv, "cond", 0);
    // Both numbers are cast to enumerations below, so anything outside 0 to 2 must stop here.
    if (form < 0 || form > 2 || cond < 0 || cond > 2) {
      printError("forme ou condition incorrecte (0 à 2)");
      return 2;
    }
    const bool begin = number(kv, "begin", 1) != 0;
    const TIterationStatement s = IterationStatement(l, begin, static_cast<TIterationForm>(form),
                                                     static_cast<TIterationCond>(cond), text(kv, "text", " i <= 10"));
    printLine(shownLines(s.text));
    printLine("titre: " + s.label);
    if (begin) {
      printLine("fin: " + shownLines(s.endTitle));
      printLine("texte de fin: " + shownLines(s.endText));
    }
    return 0;
  }
  return usageError("port-code");
}

const ToolCommand kPortCode{"port-code",
                            "port-code port|access|iter [--toolchain FILE] KEY=VALUE... (lang= prefix= port= pins= ddr= "
                            "pin= one= direct= read= mode=whole|and|or|bit var= mask= begin= form= cond= text=)",
                            runPortCode};

}  // namespace
