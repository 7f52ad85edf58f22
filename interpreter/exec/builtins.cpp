// The built-in functions of scripts that need the interpreter's own argument list: the
// printf family (formatted conversion by conversion, each one checked, so the script's
// format never reaches the C library as it stands), puts, putchar and exit.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "exec/functable.h"
#include "frontend/diagnostics.h"
#include "frontend/state.h"

namespace {

constexpr int kFormatBuffer = 1024;  // the formatter's buffers

void formatTooLong() {
  G__fprinterr(G__errstream, "Limitation: printf : chaine de format trop longue. jusqu'à %d. Utiliser fputs()",
               kFormatBuffer);
  G__genericerror(nullptr);
}

// Appends one host-formatted conversion.
template <typename T>
void appendFormatted(std::string* out, const std::string& format, T value) {
  char small[128];
  int n = std::snprintf(small, sizeof small, format.c_str(), value);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof small) {
    out->append(small, static_cast<size_t>(n));
    return;
  }
  std::vector<char> big(static_cast<size_t>(n) + 1);
  std::snprintf(big.data(), big.size(), format.c_str(), value);
  out->append(big.data(), static_cast<size_t>(n));
}

G__value argument(const G__param* args, int* next) {
  if (*next >= args->paran) return G__nullvalue;  // a missing value prints as 0
  return args->para[(*next)++];
}

// Formats like printf from the format at argument index k; false after a report.
bool charFormatter(int k, const G__param* args, std::string* out) {
  if (k >= args->paran || !G__isupperletter(args->para[k].type) || G__lowerletter(args->para[k].type) != 'c') {
    G__fprinterr(G__errstream, "Erreur: format de printf manquant ou de mauvais type");
    G__genericerror(nullptr);
    return false;
  }
  const char* format = reinterpret_cast<const char*>(args->para[k].obj.i);
  if (!format) {
    G__fprinterr(G__errstream, "Erreur: format de printf nul");
    G__genericerror(nullptr);
    return false;
  }
  if (std::strlen(format) >= static_cast<size_t>(kFormatBuffer)) {
    formatTooLong();
    return false;
  }
  int next = k + 1;
  for (const char* p = format; *p;) {
    if (*p != '%') {
      out->push_back(*p++);
      continue;
    }
    const char* start = p++;
    if (*p == '%') {
      out->push_back('%');
      ++p;
      continue;
    }
    std::string flags;
    while (*p && std::strchr("-+ #0", *p)) flags.push_back(*p++);
    long width = -1, precision = -1;
    bool widthstar = false, precstar = false;
    if (*p == '*') {
      widthstar = true;
      ++p;
    } else if (*p >= '1' && *p <= '9') {
      for (width = 0; *p >= '0' && *p <= '9' && width <= kFormatBuffer; ++p) width = width * 10 + (*p - '0');
    }
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        precstar = true;
        ++p;
      } else {
        for (precision = 0; *p >= '0' && *p <= '9' && precision <= kFormatBuffer; ++p)
          precision = precision * 10 + (*p - '0');
      }
    }
    std::string length;
    while (*p && std::strchr("hlLqjzt", *p)) length.push_back(*p++);
    const char conv = *p;
    if (!conv) {
      out->append(start);  // an unfinished conversion at the end is plain text
      break;
    }
    ++p;
    if (widthstar) width = G__int(argument(args, &next));
    if (precstar) precision = G__int(argument(args, &next));
    if (width > kFormatBuffer || width < -kFormatBuffer || precision > kFormatBuffer) {
      formatTooLong();
      return false;
    }
    std::string host = "%" + flags;
    if (width != -1) host += std::to_string(width);
    if (precision >= 0) host += "." + std::to_string(precision);
    const bool longform = length.find('l') != std::string::npos || length == "q" || length == "j" ||
                          length == "z" || length == "t";
    switch (conv) {
      case 'd':
      case 'i': {
        long v = G__int(argument(args, &next));
        if (longform) appendFormatted(out, host + "l" + conv, v);
        else if (length == "hh") appendFormatted(out, host + "hh" + conv, static_cast<int>(v));
        else if (length == "h") appendFormatted(out, host + "h" + conv, static_cast<int>(v));
        else appendFormatted(out, host + conv, static_cast<int>(v));
        break;
      }
      case 'o':
      case 'u':
      case 'x':
      case 'X': {
        unsigned long v = static_cast<unsigned long>(G__int(argument(args, &next)));
        if (longform) appendFormatted(out, host + "l" + conv, v);
        else if (length == "hh") appendFormatted(out, host + "hh" + conv, static_cast<unsigned int>(v));
        else if (length == "h") appendFormatted(out, host + "h" + conv, static_cast<unsigned int>(v));
        else appendFormatted(out, host + conv, static_cast<unsigned int>(v));
        break;
      }
      case 'c':
        appendFormatted(out, host + "c", static_cast<int>(G__int(argument(args, &next))));
        break;
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        appendFormatted(out, host + conv, G__double(argument(args, &next)));
        break;
      case 'p':
        appendFormatted(out, host + "p", reinterpret_cast<void*>(G__int(argument(args, &next))));
        break;
      case 's': {
        G__value v = argument(args, &next);
        const char* s = reinterpret_cast<const char*>(G__int(v));
        if (!s) break;  // a null string prints nothing
        size_t n = precision >= 0 ? strnlen(s, static_cast<size_t>(precision)) : std::strlen(s);
        if (out->size() + n + static_cast<size_t>(width > 0 ? width : 0) > static_cast<size_t>(kFormatBuffer - 1)) {
          formatTooLong();
          return true;  // the output so far is printed
        }
        appendFormatted(out, host + "s", s);
        break;
      }
      case 'n':
        G__fprinterr(G__errstream, "Erreur: printf : conversion %%n interdite");
        G__genericerror(nullptr);
        return false;
      default:
        out->append(start, static_cast<size_t>(p - start));  // not a conversion: plain text
        break;
    }
  }
  return true;
}

void writeOut(FILE* stream, const std::string& text) {
  G__fprintf(stream, "%s", "");  // the console rule of the wrappers
  std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

int G__callbuiltin(G__value* result, const char* funcname, G__param* args, int hash) {
  (void)hash;
  *result = G__nullvalue;
  if (std::strcmp(funcname, "printf") == 0) {
    std::string out;
    if (charFormatter(0, args, &out)) writeOut(G__outstream, out);
    *result = G__makeint('i', static_cast<long>(out.size()));
    return 1;
  }
  if (std::strcmp(funcname, "fprintf") == 0) {
    if (args->paran < 2 || G__checkpointerparam(0, 'E', args->para[0], result, "fprintf")) {
      if (args->paran < 2) G__paramcountwarning("fprintf", 2, args->paran);
      return 1;
    }
    std::string out;
    if (charFormatter(1, args, &out)) writeOut(reinterpret_cast<FILE*>(args->para[0].obj.i), out);
    *result = G__makeint('i', static_cast<long>(out.size()));
    return 1;
  }
  if (std::strcmp(funcname, "puts") == 0) {
    if (args->paran != 1 || G__checkpointerparam(0, 'C', args->para[0], result, "puts")) {
      if (args->paran != 1) G__paramcountwarning("puts", 1, args->paran);
      return 1;
    }
    std::string out = reinterpret_cast<const char*>(args->para[0].obj.i);
    out.push_back('\n');
    writeOut(G__outstream, out);
    *result = G__makeint('i', 0);
    return 1;
  }
  if (std::strcmp(funcname, "putchar") == 0) {
    if (args->paran != 1) {
      G__paramcountwarning("putchar", 1, args->paran);
      return 1;
    }
    const int c = static_cast<unsigned char>(G__int(args->para[0]));
    writeOut(G__outstream, std::string(1, static_cast<char>(c)));
    *result = G__makeint('i', c);
    return 1;
  }
  if (std::strcmp(funcname, "exit") == 0) {
    if (args->paran != 1) {
      G__paramcountwarning("exit", 1, args->paran);
      return 1;
    }
    const long code = G__int(args->para[0]);
    G__exitcode = static_cast<int>(code);
    G__returnstate = 5;
    *result = G__makeint('i', code);
    return 1;
  }
  return 0;
}
