/*
 * Splits a duration in microseconds into calls of the toolchain's delay routines.
 * ReadDelayToolchain collects the limits and names, then GenerateDelay scales the duration for the
 * crystal and sends the count through unitPass for seconds, milliseconds and microseconds in that
 * order. Each pass appends its code to the shared result and leaves in n what the next, smaller
 * unit must cover. The other functions format the duration, add a comment to the code and parse
 * the crystal field.
 */
#include "assistants/delay_generator.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "codegen/route_form.h"
#include "common/common_services.h"
#include "common/string_utils.h"
#include "platform/codec.h"
#include "platform/ini_file.h"

namespace {

std::string firstWord(const IniFile* ini, const char* key) {
  return NthWord(1, TRouteForm::CleIni(ini, "Fonctions", key), 0);
}

// A whole, positive maximum; 0 when the text is not one.
uint64_t maximum(const std::string& text) {
  if (text.empty()) return 0;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // Checked before multiplying, so a number too large for 64 bits is rejected instead of
    // wrapping to a small limit.
    if (v > (std::numeric_limits<uint64_t>::max() - digit) / 10) return 0;
    v = v * 10 + digit;
  }
  return v;
}

std::string call(char lang, const std::string& name, uint64_t n) {
  const std::string count = std::to_string(n);
  switch (lang) {
    case 'b': return "Pause " + count + "\r\n";
    case 'p': return "Delay(" + count + ") ;\r\n";
    default: return name + "(" + count + ") ;\r\n";
  }
}

// One unit of the split: full calls with the maximum, then one call with the rest.
void unitPass(const std::string& maxText, const std::string& name, const char* unitName, uint64_t unit, char lang,
              int64_t& n, TDelayResult& out) {
  if (maxText.empty()) return;
  const uint64_t m = maximum(maxText);
  if (m == 0) {
    out.warnings.push_back(std::string("Maximum de la temporisation en ") + unitName + " non utilisable (\"" + maxText +
                           "\") : unité ignorée");
    return;
  }
  // Only the C call contains the routine's name; call() writes a fixed word for Basic and Pascal.
  if (name.empty() && lang == 'c') {
    out.warnings.push_back(std::string("Aucun nom de fonction de temporisation en ") + unitName + " : unité ignorée");
    return;
  }
  // n can be -1 here, when the lk87x adjustment was applied to a rest of 0. The sign is tested
  // before the cast, which would otherwise turn it into a huge count.
  if (n < 0 || static_cast<uint64_t>(n) < unit) return;
  uint64_t remaining = static_cast<uint64_t>(n);
  // A product that would not fit is larger than any count.
  const uint64_t full = m > std::numeric_limits<uint64_t>::max() / unit ? std::numeric_limits<uint64_t>::max() : unit * m;
  // Full calls while more than one full call remains; the rest (at most one full call)
  // goes in one last call, so a rest below the unit never repeats the maximum.
  uint64_t k = 0, r = 0;
  // With a limit of 255 ms, 600000 us gives k = 599999 / 255000 = 2 and a rest of 90 ms. The -1
  // matters for exact multiples: 510000 us gives k = 1 and a last call of 255, not k = 2 with
  // nothing left.
  if (remaining > full) {
    k = (remaining - 1) / full;
    remaining -= k * full;
  }
  r = remaining / unit;
  remaining -= r * unit;
  n = static_cast<int64_t>(remaining);
  // The loop text uses _dly without declaring it; the type it needs is handed back in loopType.
  // One or two full calls are written out, as they are in the other languages for any k.
  if (lang == 'c' && k > 2) {
    out.loopType = k > 255 ? "unsigned int" : "char";
    out.code += "for(_dly=0;_dly<" + std::to_string(k) + ";_dly++)\r\n{\r\n  " + call(lang, name, m) + "}\r\n";
  } else {
    for (uint64_t i = 0; i < k; ++i) out.code += call(lang, name, m);
  }
  if (r > 0) out.code += call(lang, name, r);
}

}  // namespace

TDelayToolchain ReadDelayToolchain(const IniFile* ini) {
  TDelayToolchain t;
  const std::string xtal = firstWord(ini, "DelayXTAL");
  if (!xtal.empty()) t.xtal = xtal;
  const std::string correction = firstWord(ini, "XtalCorrection");
  // A missing key counts as "1", so the correction is on unless the toolchain gives another value.
  t.correction = (correction.empty() ? std::string("1") : correction) == "1";
  t.maxS = firstWord(ini, "DelayMax_s");
  t.maxMs = firstWord(ini, "DelayMax_ms");
  t.maxUs = firstWord(ini, "DelayMax_us");
  t.nameS = firstWord(ini, "delayName_s");
  t.nameMs = firstWord(ini, "delayName_ms");
  t.nameUs = firstWord(ini, "delayName_us");
  return t;
}

TDelayResult GenerateDelay(const TDelayToolchain& t, const TDelayRequest& q) {
  TDelayResult out;
  // Written as negated comparisons so that a NaN crystal is refused along with zero and negative
  // ones.
  if (!(q.crystalAtOpening > 0) || !(q.crystalTyped > 0)) return out;
  if (t.maxS.empty() && t.maxMs.empty() && t.maxUs.empty()) {
    out.warnings.push_back(
        "La filière ne définit aucune routine de temporisation (clés DelayMax_s, DelayMax_ms, DelayMax_us)");
    return out;
  }
  out.produced = true;
  const long double d = static_cast<long double>(q.durationUs);
  // A delay counted in cycles needs more of them on a faster crystal: 1000 us with 8000 kHz at
  // opening and 16000 kHz typed becomes 2000.
  const long double scaled = t.correction ? d / q.crystalAtOpening * q.crystalTyped : d;
  // Keeps the later cast to int64_t within range; the negated form also catches NaN.
  if (!(scaled < 9.0e18L)) {
    out.warnings.push_back("Durée trop longue pour ce quartz");
    out.produced = false;
    return out;
  }
  int64_t n = static_cast<int64_t>(std::nearbyint(static_cast<double>(scaled)));
  // Largest unit first: 2003004 us gives 2 s, 3 ms and 4 us. A unit that is skipped leaves n
  // untouched, so the next one takes over the whole amount.
  unitPass(t.maxS, t.nameS, "secondes", 1000000, q.lang, n, out);
  unitPass(t.maxMs, t.nameMs, "millisecondes", 1000, q.lang, n, out);
  // The adjustment touches only the rest left for the microsecond routine: 100 becomes 33 for
  // lk84c and 99 for lk87x.
  const std::string compiler = cp1252Lower(q.compilerBase);
  if (compiler == "lk84c")
    n = (n - 1) / 3;
  else if (compiler == "lk87x")
    n = n - 1;
  unitPass(t.maxUs, t.nameUs, "microsecondes", 1, q.lang, n, out);
  return out;
}

std::string DelayDurationText(uint64_t us) {
  std::string text;
  const uint64_t parts[4] = {us / 60000000, (us / 1000000) % 60, (us / 1000) % 1000, us % 1000};
  const char* units[4] = {"mn ", "s ", "ms ", "us "};
  for (int i = 0; i < 4; ++i)
    if (parts[i] != 0) text += std::to_string(parts[i]) + units[i];
  return text;
}

// The comment goes in before the first CR, so the LF after it stays in place. Code without a CR,
// such as an empty text, comes back unchanged.
std::string DelayCommentedCode(const std::string& code, char lang, const std::string& durationText,
                               const std::string& crystalText) {
  const std::string mark = lang == 'b' ? "''" : "//";
  const size_t cr = code.find('\r');
  if (cr == std::string::npos) return code;
  return code.substr(0, cr) + " " + mark + " " + durationText + "avec quartz " + crystalText + " kHz\r" +
         code.substr(cr + 1);
}

// The whole trimmed text must be a plain decimal number: "32,768" gives 32.768, while "8000 kHz"
// and "8e3" give 0. GenerateDelay produces no code for a crystal of 0.
double DelayCrystal(const std::string& text) {
  std::string t = TrimAll(text);
  for (char& c : t)
    if (c == ',') c = '.';
  double v = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
  if (t.empty() || error != std::errc() || end != t.data() + t.size()) return 0;
  return std::isfinite(v) && v > 0 ? v : 0;
}
