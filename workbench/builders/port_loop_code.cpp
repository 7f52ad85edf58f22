/*
 * Composes statement text for one target language at a time from plain values, with no state kept
 * between calls. byLanguage picks the dialect, and letters other than 'b' and 'p' fall back to C.
 * Masks and port values pass through HexByte, and the callers add the language's own hexadecimal
 * sign. PortStatementDeclares reads the same input as PortStatement, so the two must agree on
 * which accesses use the variable.
 */
#include "builders/port_loop_code.h"

#include <cstdio>

#include "common/common_services.h"
#include "common/string_utils.h"
#include "platform/codec.h"

namespace {

std::string upper(std::string text) {
  for (char& c : text) c = UpperChar(c);
  return text;
}

std::string byLanguage(char language, const std::string& b, const std::string& c, const std::string& p) {
  return language == 'b' ? b : language == 'p' ? p : c;
}

}  // namespace

// The mask keeps the text at two digits plus the terminator, which is all buf holds. It also lets
// callers pass a complement: ~0x0F arrives as 0xFFFFFFF0 and gives "F0".
std::string HexByte(unsigned value) {
  char buf[3];
  std::snprintf(buf, sizeof buf, "%02X", value & 0xFFu);
  return buf;
}

TIterationStatement IterationStatement(char language, bool begin, TIterationForm form, TIterationCond test,
                                       const std::string& cond) {
  const std::string& C = cond;
  TIterationStatement s;
  if (!begin) {
    if (form == itDecisionFirst) {
      s.text = byLanguage(language, "EndWhile", "}", "End;");
      s.label = "0..N";
    } else if (form == itDecisionLast) {
      // Until names the condition for leaving and the C while the one for staying, so each test is
      // negated in one of them. With icStayIf and "a<5", Basic gives "Until NOT a<5" and C gives
      // "while(a<5);".
      if (test == icStayIf)
        s.text = byLanguage(language, "Until NOT " + C, "}\r\nwhile(" + C + ");", "Until Not (" + C + ");");
      else if (test == icLeaveIf)
        s.text = byLanguage(language, "Until " + C, "}\r\nwhile(!(" + C + "));", "Until " + C + ";");
      else
        s.text = byLanguage(language, "Until FALSE", "}\r\nwhile(1);", "Until FALSE;");
      s.label = test == icForever ? "perpétuelle" : "1..N";
    } else {
      s.text = byLanguage(language, "Next", "}", "End;");
      s.label = "For";
    }
    return s;
  }
  s.endText = "}";
  if (form == itDecisionFirst) {
    if (test == icStayIf)
      s.text = byLanguage(language, "While " + C + " Do", "while(" + C + ")\r\n{", "While " + C + " Do\r\nBegin");
    else if (test == icLeaveIf)
      s.text = byLanguage(language, "While NOT " + C + " Do", "while(!(" + C + "))\r\n{",
                          "While NOT " + C + " Do\r\nBegin");
    else
      s.text = byLanguage(language, "Do", "do\r\n{", "Repeat");
    s.label = test == icForever ? "perpétuelle" : "0..N";
    s.endTitle = test == icForever ? "Fin de boucle\rinfinie" : "Fin while..";
  } else if (form == itDecisionLast) {
    s.text = byLanguage(language, "Repeat", "do\r\n{", "Repeat");
    s.label = "Répéter..";
    s.endTitle = "Fin de do..while";
    s.endText = test == icStayIf    ? "}\r\nwhile(" + C + ");"
                : test == icLeaveIf ? "}\r\nwhile(!(" + C + "));"
                                    : "}\r\nwhile(1);";
    if (language == 'p') s.endText.clear();
  } else {
    // The counter is the condition's first word, its bound the third ("i <= 10").
    const std::string w1 = NthWord(1, C, 2), w3 = NthWord(3, C, 2);
    // With "i <= 10" C gives "for(i=0;i <= 10;i++)" and Basic "For i = 0 To 10". C repeats the
    // whole condition, so its operator counts; Basic and Pascal take the bound alone.
    std::string c = "for(;;)\r\n{";
    if (test != icForever) c = "for(" + w1 + "=0;" + (test == icLeaveIf ? "!(" + C + ")" : C) + ";" + w1 + "++)\r\n{";
    s.text = byLanguage(language, "For " + w1 + " = 0 To " + w3, c, "For " + w1 + " := 0 To " + w3 + "\r\nBegin");
    s.label = "For..";
    if (language == 'c') s.endTitle = "Fin de la\r\nboucle for(..)";
  }
  return s;
}

std::string PinDirectionStatement(char language, const std::string& prefix, char letter, int pins, uint8_t ddr,
                                  int pin, bool onePin, bool directBits) {
  if (prefix.empty() || pins < 1 || pins > 8 || pin < 0 || pin > 7) return {};
  const bool setIsInput = prefix[0] == 't';
  const bool bitSet = (ddr >> pin) & 1;
  const std::string digit = (bitSet != setIsInput) ? "1" : "0";
  // In ddr a set bit is an output, so a register where a set bit is an input needs the complement,
  // cut to the pins the port has: ddr 0x03 on 5 pins gives 0x1C.
  const unsigned value = setIsInput ? (~unsigned{ddr}) & ((1u << pins) - 1) : ddr;
  std::string reg = prefix + letter;
  if (prefix[0] >= 'a' && prefix[0] <= 'z') reg = cp1252Lower(reg);
  if (onePin) {
    if (language == 'c' && !directBits)
      return digit == "1" ? reg + " |= 0x" + HexByte(1u << pin) + ";" : reg + " &= 0x" + HexByte(~(1u << pin)) + ";";
    const std::string bit = reg + "." + std::to_string(pin);
    return byLanguage(language, bit + " = " + digit, bit + " = " + digit + ";", bit + " := " + digit + ";");
  }
  return byLanguage(language, reg + " = $" + HexByte(value), reg + " = 0x" + HexByte(value) + ";",
                    reg + " := $" + HexByte(value) + ";");
}

std::string PortStatement(const TPortStatementInput& in) {
  const char lang = in.language;
  std::string w = in.portWord;
  if (lang == 'c') w = cp1252Lower(w);
  const std::string last = w.empty() ? std::string() : upper(w.substr(w.size() - 1));
  std::string port = w;
  // The port letter is the last character of portWord: "PortB" read with prefix "pin" gives
  // "pinB", written with prefix "port" gives "PORTB". Without a prefix the port word itself is
  // used, in lower case for C.
  if (!in.prefix.empty()) port = (in.read ? in.prefix : upper(in.prefix)) + last;
  const std::string& dest = in.read ? in.variable : port;
  const std::string& source = in.read ? port : in.variable;
  const std::string assign = lang == 'p' ? " := " : " = ";
  // Basic takes no statement end.
  const std::string end = lang == 'b' ? "" : ";";
  const std::string m = HexByte(in.mask), notM = HexByte(~unsigned{in.mask});
  switch (in.access) {
    case paWhole:
      return dest + assign + source + end;
    case paAnd:
    // The mask is combined with the port itself. A read stores the outcome in the variable, "v =
    // pinB & 0x0F;", while a write changes the port in place and does not use the variable.
    case paOr: {
      const bool c = lang == 'c';
      const std::string op = in.access == paAnd ? (c ? "& 0x" : "And $") : (c ? "| 0x" : "Or $");
      return dest + assign + port + " " + op + m + end;
    }
    case paOneBit: {
      const std::string b = in.singlePin.empty() ? std::string("0") : in.singlePin.substr(in.singlePin.size() - 1);
      if (lang == 'b') return dest + " = " + dest + " And $" + notM + " Or (" + source + " And $" + m + ")";
      if (lang == 'p')
        return dest + " := (" + dest + " And $" + notM + ") Or (" + source + " and (1 shl " + b + "));";
      // The bit keeps its position and the other bits of dest survive: for PB3 with mask 0x08 this
      // is "v = (v & 0xF7) | (pinB & 0x08);".
      if (!in.directBits) return dest + " = (" + dest + " & 0x" + notM + ") | (" + source + " & 0x" + m + ");";
      return dest + "." + b + " = " + source + "." + b + ";";
    }
  }
  return {};
}

bool PortStatementDeclares(const TPortStatementInput& in) {
  // Only a name can be declared: a constant written to the port ("0x55", "$55", "85") is not
  // a variable.
  const std::string name = TrimAll(in.variable);
  if (!IsIdentifier(name) || name.rfind("Variable", 0) == 0) return false;
  // A masked write is left out because its statement does not mention the variable.
  return in.access == paWhole || in.access == paOneBit || in.read;
}
